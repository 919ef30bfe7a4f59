#include "platform/http/url.h"

#include <algorithm>
#include <cctype>

namespace cf::http {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

bool IsDottedQuadIn127(std::string_view host) {
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            return false;
        }
        const int value = std::stoi(std::string(part));
        if (value > 255 || (parts == 0 && value != 127)) {
            return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + static_cast<long>(colon), IsSchemeChar)) {
        return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, colon));
    std::string_view after = url.substr(colon + 3);
    // Credentials in the address are refused rather than parsed: they would end up in logs.
    const std::size_t end = after.find_first_of("/?#");
    const std::string_view authority = after.substr(0, end);
    if (authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host;
    std::string_view portAndMore;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        portAndMore = authority.substr(close + 1);
    } else {
        const std::size_t portColon = authority.find(':');
        host = authority.substr(0, portColon);
        portAndMore =
            portColon == std::string_view::npos ? std::string_view{} : authority.substr(portColon);
        if (!std::all_of(host.begin(), host.end(), IsHostChar)) {
            return std::nullopt;
        }
    }
    if (host.empty()) {
        return std::nullopt;
    }
    if (!portAndMore.empty()) {
        if (portAndMore.front() != ':' || portAndMore.size() == 1 ||
            !std::all_of(portAndMore.begin() + 1, portAndMore.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            return std::nullopt;
        }
    }
    if (std::any_of(after.begin(), after.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) || c == '\0';
        })) {
        return std::nullopt;
    }
    parts.host = Lower(host);
    parts.rest =
        std::string(portAndMore) +
        std::string(end == std::string_view::npos ? std::string_view{} : after.substr(end));
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host == "::1" || IsDottedQuadIn127(host);
}

std::string RefusalReason(std::string_view url) {
    const auto parts = ParseUrl(url);
    if (!parts) {
        return "not an absolute URL";
    }
    if (parts->scheme == "https") {
        return {};
    }
    if (parts->scheme == "http") {
        return IsLoopbackHost(parts->host) ? std::string{}
                                           : "plain http is accepted only for a loopback host";
    }
    return "scheme " + parts->scheme + " is not http or https";
}

bool IsAbsoluteHttpUrl(std::string_view url) {
    const auto parts = ParseUrl(url);
    return parts && (parts->scheme == "http" || parts->scheme == "https");
}

}  // namespace cf::http
