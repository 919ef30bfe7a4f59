#include "online/fb_graph.h"

#include "online/answer_json.h"

namespace cf::online::fb {

std::optional<GraphError> ErrorOf(const http::Response& response) {
    if (!response.HasAnswer()) {
        return GraphError{{}, 0, 0, response.error.empty() ? "no answer" : response.error};
    }
    const Json body = ParseAnswer(response.body);
    if (body.is_object()) {
        const auto it = body.find("error");
        if (it != body.end() && it->is_object()) {
            GraphError error;
            // Field by field and lenient: a field of another type reads as empty, never throws.
            error.type = json_fields::Text(*it, "type");
            error.code = json_fields::Int(*it, "code");
            error.subcode = json_fields::Int(*it, "error_subcode");
            error.message = json_fields::Text(*it, "message");
            return error;
        }
    }
    if (!response.IsSuccess()) {
        return GraphError{{}, 0, 0, "HTTP " + std::to_string(response.status)};
    }
    return std::nullopt;
}

std::string Describe(const GraphError& error, std::string_view secret) {
    std::string text;
    if (!error.type.empty() || error.code != 0) {
        text = (error.type.empty() ? "error" : error.type) + " " + std::to_string(error.code);
        if (error.subcode != 0) {
            text += "/" + std::to_string(error.subcode);
        }
        text += ": ";
    }
    return Scrub(text + error.message, secret);
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string Query(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out.push_back('&');
        }
        out += PercentEncode(name) + "=" + PercentEncode(value);
    }
    return out;
}

std::string Scrub(std::string text, std::string_view secret) {
    if (secret.empty()) {
        return text;
    }
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
    return text;
}

}  // namespace cf::online::fb
