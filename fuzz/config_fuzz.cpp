// The game configuration: the reader and the content checks `validate` runs on it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/game_configuration.h"
#include "board/level_validation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto config = cf::board::ReadGameConfigurationText(text, "config.json");
        for (const auto& problem : cf::board::ValidateGameConfiguration(config, "config.json")) {
            cf::fuzz::Touch(problem.ToString());
        }
    } catch (const cf::board::DataError& error) {
        cf::fuzz::Touch(error.what());
    }
    return 0;
}
