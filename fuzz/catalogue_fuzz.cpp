// The village catalogue (buildings, decorations, cake recipes): the reader and its checks, with
// the sprite names the shipped atlases hold.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "village/catalogue_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    static const std::set<std::string, std::less<>> sprites =
        cf::village::KnownSprites(CRUMBFOLD_FUZZ_ASSETS);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto catalogue = cf::village::ReadCakeGameDataText(text, "catalogue.json", sprites);
        cf::fuzz::Outcome(true);
        for (const auto& building : catalogue.buildingsData) {
            cf::fuzz::Touch(std::to_string(building.MaxLevel()));
        }
        for (const auto& item : catalogue.exteriorsData.Items) {
            cf::fuzz::Touch(cf::village::DecorationTypeName(item.Type));
        }
    } catch (const cf::board::DataError& error) {
        cf::fuzz::Outcome(false);
        cf::fuzz::Touch(error.what());
    }
    return 0;
}
