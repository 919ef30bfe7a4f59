#include "platform/prefs/prefs_codec.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace cf::prefs {
namespace {

using nlohmann::json;

// JSON has no literal for NaN or infinity, and the library would write them as null, which
// DecodeFloat refuses; strings let them survive a round trip.
json EncodeFloat(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // Through double, which holds every float exactly and prints back to the same bits.
    return static_cast<double>(value);
}

// Whole numbers are accepted too, so 3 in the float section reads as 3.0. On failure the output is
// left untouched.
bool DecodeFloat(const json& item, float& out) {
    if (item.is_number()) {
        out = static_cast<float>(item.get<double>());
        return true;
    }
    if (item.is_string()) {
        const auto& text = item.get_ref<const std::string&>();
        if (text == "nan") {
            out = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (text == "inf" || text == "-inf") {
            out = text == "inf" ? std::numeric_limits<float>::infinity()
                                : -std::numeric_limits<float>::infinity();
            return true;
        }
    }
    return false;
}

bool DecodeInt(const json& item, std::int32_t& out) {
    // The unsigned test must come first, because the integer test below is also true for unsigned
    // numbers. Read as signed 64-bit, 18446744073709551615 would become -1 and pass the range
    // check.
    if (item.is_number_unsigned()) {
        auto value = item.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }
    // The parser stores non-negative integers as unsigned, so parsed text reaches this branch with
    // negative numbers: -2147483648 passes and -2147483649 is refused. A number written 12.0 is
    // floating point and matches neither branch.
    if (item.is_number_integer()) {
        auto value = item.get<std::int64_t>();
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }
    return false;
}

bool DecodeValue(ValueType type, const json& item, Value& out) {
    switch (type) {
        case ValueType::Int: {
            std::int32_t value = 0;
            if (!DecodeInt(item, value)) {
                return false;
            }
            out = value;
            return true;
        }
        case ValueType::Float: {
            float value = 0.0f;
            if (!DecodeFloat(item, value)) {
                return false;
            }
            out = value;
            return true;
        }
        case ValueType::String:
            if (!item.is_string()) {
                return false;
            }
            out = item.get<std::string>();
            return true;
    }
    return false;
}

constexpr ValueType AllTypes[] = {ValueType::Int, ValueType::Float, ValueType::String};

std::string Expected(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "a 32-bit integer";
        case ValueType::Float:
            return "a number";
        case ValueType::String:
            return "a string";
    }
    return {};
}

// A value as a log line shows it: short, and with control bytes escaped by the JSON writer.
std::string Shown(const json& item) {
    std::string shown = item.dump(-1, ' ', true, json::error_handler_t::replace);
    constexpr std::size_t kLongest = 40;
    if (shown.size() > kLongest) {
        shown = shown.substr(0, kLongest) + "...";
    }
    return shown;
}

}  // namespace

std::string Encode(const ValueMap& values) {
    json doc = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (const auto& [name, value] : values) {
        json& section = doc[std::string(ValueTypeName(TypeOf(value)))];
        const std::string& key = name;
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                    section[key] = EncodeFloat(v);
                } else {
                    section[key] = v;
                }
            },
            value);
    }
    // Replacement characters rather than an exception: a string that is not UTF-8 must not stop
    // every later save.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

Decoded Decode(std::string_view text) {
    Decoded result;
    // Builds only the two levels a store has: a list or object deeper down is left out as it is
    // parsed, so no nesting reaches anything recursive. Keys repeated in a section keep their
    // first value.
    std::string currentSection;
    std::set<std::string> sectionNames;
    std::set<std::string> keysInSection;
    std::string currentKey;
    const auto keep = [&](int depth, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
        if (event == Event::key) {
            const auto name = parsed.get<std::string>();
            if (depth == 1) {
                currentSection = name;
                keysInSection.clear();
                if (!sectionNames.insert(name).second) {
                    result.repairs.push_back("section \"" + name +
                                             "\" appears twice; keeping the first");
                    return false;
                }
            } else if (depth == 2) {
                currentKey = name;
                if (!keysInSection.insert(name).second) {
                    result.repairs.push_back(currentSection + " \"" + name +
                                             "\" appears twice; keeping the first value");
                    return false;
                }
            }
            return true;
        }
        if ((event == Event::object_start || event == Event::array_start) && depth >= 2) {
            if (depth == 2) {
                result.repairs.push_back(currentSection + " \"" + currentKey +
                                         "\" is a list or object; left out");
            }
            return false;
        }
        return true;
    };
    json doc = json::parse(text, keep, false);
    if (doc.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    if (!doc.is_object()) {
        result.error = "top level is not an object";
        return result;
    }
    for (const auto& [name, section] : doc.items()) {
        const ValueType* type = nullptr;
        for (const ValueType& candidate : AllTypes) {
            if (name == ValueTypeName(candidate)) {
                type = &candidate;
            }
        }
        if (type == nullptr) {
            result.repairs.push_back("unknown section \"" + name + "\" left out");
            continue;
        }
        if (!section.is_object()) {
            result.repairs.push_back("section \"" + name + "\" is not an object");
            continue;
        }
        for (const auto& [key, item] : section.items()) {
            if (item.is_discarded()) {
                continue;  // reported while parsing
            }
            Value value;
            if (!DecodeValue(*type, item, value)) {
                result.repairs.push_back(name + " \"" + key + "\" is " + Shown(item) + ", not " +
                                         Expected(*type) + "; left out");
                continue;
            }
            if (!result.values.emplace(key, std::move(value)).second) {
                result.repairs.push_back("key \"" + key +
                                         "\" appears in more than one section; "
                                         "keeping the first");
            }
        }
    }
    return result;
}

}  // namespace cf::prefs
