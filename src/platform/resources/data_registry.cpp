/*
 * Turns resource names into files or registered text and reads them. ConventionalPath checks a
 * name and converts it segment by segment through SnakeCase. PathFor, Exists and Read look in
 * registered_ first and fall back to that convention under assetRoot_, so all three agree on where
 * a name leads. Failures come back as an error string or an empty path, and it is Read that hands
 * the reason on to the caller.
 */
#include "platform/resources/data_registry.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cf::resources {
namespace {

// The cast matters because char may be signed: the bytes of a UTF-8 letter would be negative, and
// passing those to the cctype functions is undefined.
bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool IsLowerOrDigit(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0 ||
           std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "GameConfiguration" → "game_configuration", "HTTPCache" → "http_cache".
std::string SnakeCase(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        // An underscore goes before a capital that starts a word. In "HTTPCache" the C at index 4
        // follows a capital and precedes 'a', so the acronym ends there; the final P of "HTTP" has
        // no successor and gets none. Digits count as lower case, so "Level12Boss" gives
        // "level12_boss".
        if (IsUpper(c) && i > 0) {
            bool afterLower = IsLowerOrDigit(word[i - 1]);
            bool endsAcronym =
                IsUpper(word[i - 1]) && i + 1 < word.size() && IsLowerOrDigit(word[i + 1]);
            if (afterLower || endsAcronym) {
                out += '_';
            }
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

std::filesystem::path ConventionalPath(std::string_view name, std::string& error) {
    auto invalid = [&](const std::string& why) {
        error = "resource name \"" + std::string(name) + "\" is not valid: " + why;
        return std::filesystem::path();
    };
    if (name.empty()) {
        return invalid("it is empty");
    }
    // The segment loop would refuse this name too, as its first segment is empty; testing here
    // gives the more exact reason.
    if (name.front() == '/') {
        return invalid("it starts with '/'");
    }
    if (name.find('\\') != std::string_view::npos) {
        return invalid("it contains '\\'; segments are separated by '/'");
    }
    std::filesystem::path path;
    std::string_view rest = name;
    std::string last;
    // When no slash is left, find gives npos and substr takes the whole remainder as the last
    // segment. A trailing slash, as in "Levels/", leaves an empty remainder, which the next pass
    // rejects.
    for (;;) {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") {
            return invalid("it has an empty, \".\" or \"..\" segment");
        }
        last = SnakeCase(segment);
        path /= last;
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    // The dot is looked for in the last segment alone: "Config/table.csv" keeps its extension,
    // while "v1.2/Foo" still becomes v1.2/foo.json.
    if (last.find('.') == std::string::npos) {
        path += ".json";
    }
    return path;
}

DataRegistry::DataRegistry(std::filesystem::path assetRoot) : assetRoot_(std::move(assetRoot)) {}

// The path is later used as given, not joined to assetRoot_, so a relative one resolves against
// the working directory. It also replaces text registered under the same name.
void DataRegistry::RegisterPath(std::string name, std::filesystem::path path) {
    registered_.insert_or_assign(std::move(name), Source(std::move(path)));
}

void DataRegistry::RegisterText(std::string name, std::string text) {
    registered_.insert_or_assign(std::move(name), Source(std::move(text)));
}

// Registered text has to be tested first, because PathFor returns an empty path for it. The
// error_code overload turns a file system failure into false instead of an exception.
bool DataRegistry::Exists(std::string_view name) const {
    auto it = registered_.find(name);
    if (it != registered_.end() && std::holds_alternative<std::string>(it->second)) {
        return true;
    }
    std::filesystem::path path = PathFor(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::filesystem::path DataRegistry::PathFor(std::string_view name) const {
    auto it = registered_.find(name);
    if (it != registered_.end()) {
        const auto* path = std::get_if<std::filesystem::path>(&it->second);
        return path != nullptr ? *path : std::filesystem::path();
    }
    std::string error;
    std::filesystem::path relative = ConventionalPath(name, error);
    return relative.empty() ? relative : assetRoot_ / relative;
}

DataText DataRegistry::Read(std::string_view name) const {
    DataText result;
    std::filesystem::path path;
    auto it = registered_.find(name);
    if (it != registered_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            result.text = *text;
            result.origin = std::string(name) + " (registered text)";
            return result;
        }
        path = std::get<std::filesystem::path>(it->second);
    } else {
        // The reason for a bad name is written straight into result.error, so the early return
        // already carries it; origin stays empty.
        std::filesystem::path relative = ConventionalPath(name, result.error);
        if (relative.empty()) {
            return result;
        }
        path = assetRoot_ / relative;
    }
    // Set before the file is checked, so that a failed read still tells where it looked.
    result.origin = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.error = "resource \"" + std::string(name) + "\": no file " + path.string();
        return result;
    }
    // Binary mode keeps the bytes as they are on disk, with no line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (in.is_open()) {
        result.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!in.is_open() || in.bad()) {
        result.text.clear();
        result.error = "resource \"" + std::string(name) + "\": cannot read " + path.string();
    }
    return result;
}

}  // namespace cf::resources
