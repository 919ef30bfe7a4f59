#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cf::http {

enum class Method : std::uint8_t { Get, Post, Put };

std::string_view MethodName(Method method);

struct Header {
    std::string name;
    std::string value;
};

struct Request {
    Method method = Method::Get;
    std::string url;
    std::vector<Header> headers;
    std::string body;
    // The whole exchange, connection included; past it the request ends with a timeout error.
    double timeoutSeconds = 10.0;
};

struct Response {
    // 0 when no answer came (see error).
    int status = 0;
    std::vector<Header> headers;
    std::string body;
    // Why no answer came (refused URL, connection failure, timeout); empty when one came, whatever
    // its status.
    std::string error;
    bool timedOut = false;

    bool HasAnswer() const { return error.empty() && status != 0; }
    bool IsSuccess() const { return HasAnswer() && status >= 200 && status < 300; }
    // The first header of that name, compared without case; empty when absent.
    std::string_view HeaderValue(std::string_view name) const;
};

}  // namespace cf::http
