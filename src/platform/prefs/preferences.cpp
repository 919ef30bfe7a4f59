#include "platform/prefs/preferences.h"

#include <bit>
#include <system_error>

#include "platform/log/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/prefs_codec.h"

namespace cf::prefs {

std::string_view ValueTypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
    }
    return "?";
}

ValueType TypeOf(const Value& value) {
    // Relies on Value listing its alternatives in the order of ValueType: a float sits at index 1,
    // which is ValueType::Float.
    return static_cast<ValueType>(value.index());
}

Preferences::Preferences() = default;

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Preferences::~Preferences() {
    Flush();
}

void Preferences::Load() {
    if (file_.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::path temp = file_;
    temp += ".tmp";
    // Left by a writer killed before its rename; the store itself is intact.
    if (std::filesystem::remove(temp, ec); ec && ec != std::errc::not_a_directory) {
        log::Error("preferences " + temp.string() +
                   ": cannot remove a stale temporary file: " + ec.message());
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
        return;
    }
    std::string text;
    std::string reason;
    if (ReadWholeFile(file_, text, reason)) {
        Decoded decoded = Decode(text);
        if (decoded.error.empty()) {
            values_ = std::move(decoded.values);
            if (!decoded.repairs.empty()) {
                KeepGoodValues(decoded.repairs);
            }
            return;
        }
        reason = decoded.error;
    }
    std::string moveError;
    std::filesystem::path aside = MoveAside(file_, moveError);
    std::string line = "preferences " + file_.string() + ": " + reason + "; ";
    line += aside.empty() ? "could not keep it (" + moveError + ")" : "kept as " + aside.string();
    log::Error(line + "; starting with fresh preferences");
    // The damaged file may still be in place; the fresh store replaces it at the first flush.
    dirty_ = aside.empty();
}

void Preferences::KeepGoodValues(const std::vector<std::string>& repairs) {
    std::string moveError;
    const std::filesystem::path aside = MoveAside(file_, moveError);
    const std::string kept = aside.empty() ? "could not keep a copy (" + moveError + ")"
                                           : "copy kept as " + aside.string();
    for (const std::string& repair : repairs) {
        log::Error("preferences " + file_.string() + ": " + repair);
    }
    log::Error("preferences " + file_.string() + ": " + std::to_string(repairs.size()) +
               " damaged part(s) left out, " + std::to_string(values_.size()) + " value(s) kept; " +
               kept);
    // Rewritten without the damage at the first flush.
    dirty_ = true;
}

bool Preferences::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void Preferences::DeleteAll() {
    // Clearing an empty store changes nothing, so it causes no write.
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

namespace {

// Bitwise for floats, so that -0 replaces 0 and a NaN rewrite is not a change.
bool SameValue(const Value& a, const Value& b) {
    const auto* fa = std::get_if<float>(&a);
    const auto* fb = std::get_if<float>(&b);
    if (fa != nullptr && fb != nullptr) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    }
    // Variants holding different types compare unequal, so replacing int 1 with float 1.0 counts
    // as a change and updates the stored type.
    return a == b;
}

template <typename T>
const T* Find(const ValueMap& values, std::string_view key) {
    auto it = values.find(key);
    // Gives null both for a missing key and for a value of another type, which is how the getters
    // fall back to their default in either case.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(values_, key);
    return value != nullptr ? *value : defaultValue;
}

std::int32_t Preferences::GetIntInRange(std::string_view key, std::int32_t lowest,
                                        std::int32_t highest, std::int32_t defaultValue) const {
    const std::int32_t value = GetInt(key, defaultValue);
    if (value >= lowest && value <= highest) {
        return value;
    }
    const std::int32_t clamped = value < lowest ? lowest : highest;
    auto [it, first] = reportedOutOfRange_.try_emplace(std::string(key), value);
    if (first || it->second != value) {
        it->second = value;
        log::Error("preferences: \"" + std::string(key) + "\" is " + std::to_string(value) +
                   ", outside " + std::to_string(lowest) + " to " + std::to_string(highest) +
                   "; read as " + std::to_string(clamped));
    }
    return clamped;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(values_, key);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(values_, key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// All typed setters end here, so this is the one place that decides whether a set makes the store
// dirty.
void Preferences::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
        return;
    }
    // Rewriting the same value (the game does this often) is not a change worth a write.
    if (!SameValue(it->second, value)) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

std::vector<Entry> Preferences::Keys() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, value});
    }
    return entries;
}

bool Preferences::Flush() {
    // An in-memory store has no path, so it reports success here and its dirty flag stays set
    // after a change.
    if (!dirty_ || file_.empty()) {
        return true;
    }
    std::error_code ec;
    if (file_.has_parent_path()) {
        // The error code is not checked here: if the folder is still missing, creating the
        // temporary file fails and that reason is logged.
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    std::string error;
    if (!WriteFileAtomically(file_, Encode(values_), error)) {
        // Only the first failure in a row is logged; the flag is reset by the next successful
        // write, which logs the recovery.
        if (!writeFailing_) {
            log::Error("preferences " + file_.string() + ": not saved: " + error +
                       "; retrying every frame");
        }
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_) {
        log::Info("preferences " + file_.string() + ": saved again");
    }
    writeFailing_ = false;
    // Reached only after a successful write, so a failed one leaves the changes pending for the
    // next call.
    dirty_ = false;
    return true;
}

}  // namespace cf::prefs
