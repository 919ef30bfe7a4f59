#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Typed key-value preferences: the player's progress and switches.
//
// Types: a key holds one int, float or string. Setting a key replaces its value and its type. A
// getter whose type differs from the stored one returns its default (GetFloat on a stored int
// does not convert), so a key that changed type in an update reads as absent rather than as a
// reinterpreted number.
//
// Saving: setters change memory and mark the store dirty; Flush() writes the whole store as one
// file when dirty. The frame driver flushes once per frame and at exit, so a frame with any
// number of sets costs one write, and a value is on disk by the end of the frame that set it.
// The destructor flushes as well.
//
// Crash safety: a flush writes a temporary file, syncs it, renames it over the store and syncs the
// folder; a process killed at any moment leaves the previous or the new store, never a mix.
//
// One game's store: the game that owns it reads and writes it on the thread that runs it.
namespace cf::prefs {

enum class ValueType : std::uint8_t { Int, Float, String };

// "int", "float", "string": the names the file and the simulator's dumps use.
std::string_view ValueTypeName(ValueType type);

using Value = std::variant<std::int32_t, float, std::string>;

ValueType TypeOf(const Value& value);

using ValueMap = std::map<std::string, Value, std::less<>>;

struct Entry {
    std::string key;
    Value value;
};

inline constexpr std::string_view FileName = "prefs.json";

class Preferences {
public:
    // In memory only: tests, the bot and the simulator without a data folder.
    Preferences();
    // Loads the file if present. A file that cannot be read at all is moved aside (kept for
    // inspection), logged as an error, and the store starts empty. A file with some damaged
    // values (wrong type, repeated key, unknown section) keeps every good value: each damaged
    // part is logged once, a copy of the file is kept aside, and the store is rewritten clean.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // The stored int clamped into [lowest, highest]; a value outside is logged once per key and
    // value (an edited or damaged file), and the clamped value is what the game then stores.
    std::int32_t GetIntInRange(std::string_view key, std::int32_t lowest, std::int32_t highest,
                               std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Every key with its value, sorted by key.
    std::vector<Entry> Keys() const;

    // Writes the store if it changed since the last successful write. False when a write failed
    // (logged); the changes stay pending and the next Flush tries again.
    bool Flush();
    bool HasUnsavedChanges() const { return dirty_; }

    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

private:
    void Set(std::string_view key, Value value);
    void Load();
    void KeepGoodValues(const std::vector<std::string>& repairs);

    ValueMap values_;
    std::filesystem::path file_;
    bool dirty_ = false;
    bool writeFailing_ = false;  // so a failing disk logs once, not every frame
    mutable std::map<std::string, std::int32_t, std::less<>> reportedOutOfRange_;
};

}  // namespace cf::prefs
