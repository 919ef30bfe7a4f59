#include "economy/countdown_text.h"

#include <cstdlib>

namespace cf::economy {
namespace {

// Two digits at least; a negative part keeps its sign ("-01").
std::string TwoDigits(long long value) {
    const long long magnitude = std::llabs(value);
    std::string digits = (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string CountdownText(std::chrono::seconds remaining) {
    // Parts truncate toward zero, so the second a countdown overshoots reads "00:-01".
    const long long total = remaining.count();
    return TwoDigits(total / 60 % 60) + ":" + TwoDigits(total % 60);
}

}  // namespace cf::economy
