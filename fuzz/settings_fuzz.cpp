// The three service settings files in the data folder. The first byte picks the file (Facebook,
// collector, back end); the rest is its content, written where the game would read it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fuzz_support.h"
#include "online/facebook_settings.h"
#include "online/measurement_settings.h"
#include "online/playfab_settings.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // Memory-backed where there is one: a file is written for every input.
        std::error_code error;
        const bool shm = std::filesystem::is_directory("/dev/shm", error);
        auto path =
            (shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
            ("crumbfold_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A service that reads as configured must pass its own checks.
template <class Settings, class Address>
void Use(const Settings& settings, Address address) {
    cf::fuzz::Outcome(settings.IsConfigured());
    if (!settings.IsConfigured()) {
        return;
    }
    if (!settings.Problem().empty()) {
        std::abort();
    }
    cf::fuzz::Touch(address(settings));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    if (size == 0) {
        return 0;
    }
    const auto file = Folder() / "settings.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    switch (data[0] % 3) {
        case 0:
            Use(cf::online::LoadFacebookSettings(file),
                [](const auto& s) { return s.GraphUrl("me"); });
            break;
        case 1:
            Use(cf::online::LoadMeasurementSettings(file),
                [](const auto& s) { return s.RequestUrl(); });
            break;
        default:
            Use(cf::online::LoadPlayFabSettings(file),
                [](const auto& s) { return s.CallUrl("/Client/GetLeaderboard"); });
            break;
    }
    return 0;
}
