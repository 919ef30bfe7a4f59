#include "app/game/window_placement.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/prefs/atomic_file.h"

namespace cf::app {
namespace {

constexpr int kMinimumSide = 64;
constexpr int kLargestCoordinate = 1 << 16;

struct PlacementError {
    std::string field;
    std::string reason;
};

int IntField(const nlohmann::json& json, const char* field, int low, int high) {
    const auto it = json.find(field);
    if (it == json.end()) {
        throw PlacementError{field, "is missing"};
    }
    if (!it->is_number_integer()) {
        throw PlacementError{field, "is not a whole number"};
    }
    const auto value = it->get<long long>();
    if (value < low || value > high) {
        throw PlacementError{field, std::to_string(value) + " is outside " + std::to_string(low) +
                                        ".." + std::to_string(high)};
    }
    return static_cast<int>(value);
}

bool BoolField(const nlohmann::json& json, const char* field) {
    const auto it = json.find(field);
    if (it == json.end()) {
        return false;
    }
    if (!it->is_boolean()) {
        throw PlacementError{field, "is not true or false"};
    }
    return it->get<bool>();
}

}  // namespace

std::optional<render::WindowPlacement> LoadWindowPlacement(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    std::string text;
    std::string error;
    if (!prefs::ReadWholeFile(file, text, error)) {
        log::Error(file.string() + ": cannot read it (" + error + "); the window opens centred");
        return std::nullopt;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object()) {
            throw PlacementError{"(file)", "is not a JSON object"};
        }
        render::WindowPlacement placement;
        placement.x = IntField(json, "x", -kLargestCoordinate, kLargestCoordinate);
        placement.y = IntField(json, "y", -kLargestCoordinate, kLargestCoordinate);
        placement.width = IntField(json, "width", kMinimumSide, kLargestCoordinate);
        placement.height = IntField(json, "height", kMinimumSide, kLargestCoordinate);
        placement.maximized = BoolField(json, "maximized");
        placement.fullscreen = BoolField(json, "fullscreen");
        return placement;
    } catch (const nlohmann::json::exception& bad) {
        log::Error(file.string() + ": not JSON (" + bad.what() + "); the window opens centred");
    } catch (const PlacementError& bad) {
        log::Error(file.string() + ": " + bad.field + " " + bad.reason +
                   "; the window opens centred");
    }
    return std::nullopt;
}

bool SaveWindowPlacement(const std::filesystem::path& file,
                         const render::WindowPlacement& placement) {
    const nlohmann::ordered_json json{{"x", placement.x},
                                      {"y", placement.y},
                                      {"width", placement.width},
                                      {"height", placement.height},
                                      {"maximized", placement.maximized},
                                      {"fullscreen", placement.fullscreen}};
    std::string error;
    if (!prefs::WriteFileAtomically(file, json.dump() + "\n", error)) {
        log::Error(file.string() + ": cannot keep the window's place (" + error + ")");
        return false;
    }
    return true;
}

}  // namespace cf::app
