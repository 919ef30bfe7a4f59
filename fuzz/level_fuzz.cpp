// A level file as `--level` reads it: the reader, then the checks a file gets before it is played.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/level_data.h"
#include "board/level_validation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const cf::board::LevelData level = cf::board::ReadLevelText(text, "fuzz.json");
        for (const auto& problem : cf::board::ValidateLevel(level, "fuzz.json")) {
            cf::fuzz::Touch(problem.ToString());
        }
    } catch (const cf::board::DataError& error) {
        cf::fuzz::Touch(error.what());
    }
    return 0;
}
