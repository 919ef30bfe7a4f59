#include "online/settings_file.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/json/bounded_json.h"
#include "platform/log/log.h"

namespace cf::online {
namespace {

// The parser's messages end with the characters it last read, which may be part of a token.
std::string WithoutQuotedInput(std::string reason) {
    if (const auto at = reason.find("; last read:"); at != std::string::npos) {
        reason.erase(at);
        reason += ")";
    }
    return reason;
}

// Why `text` is no JSON object, or empty when it is one (then `out` holds it). What the log shows
// never quotes the text: a settings file holds secrets.
std::string ParseSettingsText(std::string_view text, const std::string& file, nlohmann::json& out) {
    try {
        const json::Json parsed = json::ParseJsonText(text, file);
        if (!parsed.is_object()) {
            return "not a JSON object";
        }
        out = parsed;
        return {};
    } catch (const json::DataError& error) {
        const std::string where = error.Field().empty() ? "" : error.Field() + " ";
        return "not a JSON object: " + where + WithoutQuotedInput(error.Reason());
    }
}

}  // namespace

std::optional<nlohmann::json> ReadSettingsObject(const std::filesystem::path& file,
                                                 std::string_view consequence) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    nlohmann::json json;
    const std::string problem = !in || in.bad()
                                    ? std::string("cannot be read")
                                    : ParseSettingsText(text.str(), file.string(), json);
    if (!problem.empty()) {
        log::Error(file.string() + ": " + problem + "; " + std::string(consequence));
        return std::nullopt;
    }
    return json;
}

}  // namespace cf::online
