#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cf::http {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without the brackets of an IPv6 literal
    std::string rest;    // ":port/path?query", possibly empty
};

// Nothing unless `url` is an absolute URI with a scheme, "://" and a host.
std::optional<UrlParts> ParseUrl(std::string_view url);

// "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackHost(std::string_view host);

// Empty when the transport may fetch `url`: https anywhere, http only on a loopback host. Else the
// reason it may not.
std::string RefusalReason(std::string_view url);

// A well-formed absolute http(s) URI (what an avatar address must be to be fetched).
bool IsAbsoluteHttpUrl(std::string_view url);

}  // namespace cf::http
