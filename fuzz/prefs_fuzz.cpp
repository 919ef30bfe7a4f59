// The preferences file. Whatever survives decoding must come back unchanged through a save and a
// load: a store the game wrote must never read back as damaged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/prefs/prefs_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const cf::prefs::Decoded decoded = cf::prefs::Decode(text);
    if (!decoded.error.empty()) {
        return 0;
    }
    const std::string saved = cf::prefs::Encode(decoded.values);
    const cf::prefs::Decoded again = cf::prefs::Decode(saved);
    if (!again.error.empty() || !again.repairs.empty() ||
        cf::prefs::Encode(again.values) != saved) {
        std::fprintf(stderr, "a saved store does not read back: %s\n", saved.c_str());
        std::abort();
    }
    return 0;
}
