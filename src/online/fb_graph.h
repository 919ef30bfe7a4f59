#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/http_types.h"

namespace cf::online::fb {

// What a Graph answer says went wrong: its error envelope, or the HTTP status or transport
// failure when there is none.
struct GraphError {
    std::string type;  // "OAuthException"; empty for a transport failure
    int code = 0;
    int subcode = 0;  // error_subcode; the device flow branches on it
    std::string message;
};

// Device-flow subcodes (the official clients' constants).
inline constexpr int kAuthorizationPending = 1349174;
inline constexpr int kSlowDown = 1349172;
inline constexpr int kCodeExpired = 1349152;
inline constexpr int kDeclined = 1349173;

// Nothing when the answer is a 2xx without an "error" object.
std::optional<GraphError> ErrorOf(const http::Response& response);
// "OAuthException 190/460: Error validating access token", without `secret` anywhere in it.
std::string Describe(const GraphError& error, std::string_view secret = {});

// RFC 3986 unreserved characters kept, everything else %XX.
std::string PercentEncode(std::string_view text);
// "a=1&b=x%20y".
std::string Query(const std::vector<std::pair<std::string, std::string>>& fields);
// `text` with every occurrence of `secret` replaced by "***": log lines never carry a token.
std::string Scrub(std::string text, std::string_view secret);

}  // namespace cf::online::fb
