#include "platform/random/random.h"

#include <chrono>
#include <string>

#include "platform/log/log.h"

namespace cf::random {
namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;

}  // namespace

void Generator::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the sequence to reach its full period.
    increment_ = (stream << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

void Generator::Restore(GeneratorState state) {
    if ((state.increment & 1u) == 0) {
        log::Error("random: restored increment " + std::to_string(state.increment) +
                   " is even; using it with its low bit set");
        state.increment |= 1u;
    }
    state_ = state.state;
    increment_ = state.increment;
}

std::uint32_t Generator::NextU32() {
    std::uint64_t old = state_;
    state_ = old * Multiplier + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined when the rotation is 0, into 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::int32_t Generator::Int(std::int32_t n) {
    if (n <= 0) {
        if (n < 0) {
            log::Error("random: Int(" + std::to_string(n) + ") has no values; returning 0");
        }
        return 0;
    }
    // Rejection keeps every value equally likely: draws below 2^32 mod n would favour the low
    // values.
    auto bound = static_cast<std::uint32_t>(n);
    // For n = 10 this is 6, so draws 0 to 5 are rejected.
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t draw = NextU32();
        if (draw >= threshold) {
            return static_cast<std::int32_t>(draw % bound);
        }
    }
}

float Generator::Float() {
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(NextU32() >> 8u) * 0x1.0p-24f;
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace cf::random
