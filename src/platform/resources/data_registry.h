#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// Named data resources ("Levels/12", "Config/GameConfiguration"). A name resolves to an explicit
// registration if there is one, else to a file under the asset root by convention: every segment
// goes from capitalised words to snake_case and ".json" is added when the last segment has no
// extension, so "Levels/12" is levels/12.json and "Config/GameConfiguration" is
// config/game_configuration.json.
namespace cf::resources {

// "Levels/12" → "levels/12.json"; empty for a name that is not a valid resource name (empty, an
// empty, "." or ".." segment, a leading '/', a backslash), with the reason in `error`.
std::filesystem::path ConventionalPath(std::string_view name, std::string& error);

struct DataText {
    std::string text;
    std::string origin;  // the file read, or "<name> (registered text)"; for error messages
    std::string error;   // empty on success; names the resource and, for a file, its path
    bool Ok() const { return error.empty(); }
};

class DataRegistry {
public:
    explicit DataRegistry(std::filesystem::path assetRoot);

    const std::filesystem::path& AssetRoot() const { return assetRoot_; }

    // Registrations shadow the asset folder; registering a name again replaces the earlier one.
    void RegisterPath(std::string name, std::filesystem::path path);
    void RegisterText(std::string name, std::string text);

    // Registered as text, or the file it reads from exists.
    bool Exists(std::string_view name) const;

    // The file a name reads from: the registered path, else the conventional one. Empty for
    // registered text and for invalid names.
    std::filesystem::path PathFor(std::string_view name) const;

    DataText Read(std::string_view name) const;

private:
    using Source = std::variant<std::filesystem::path, std::string>;  // a file, or the text itself

    std::filesystem::path assetRoot_;
    std::map<std::string, Source, std::less<>> registered_;
};

}  // namespace cf::resources
