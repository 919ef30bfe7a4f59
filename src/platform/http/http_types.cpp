#include "platform/http/http_types.h"

#include <algorithm>
#include <cctype>

namespace cf::http {

std::string_view MethodName(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Post:
            return "POST";
        case Method::Put:
            return "PUT";
    }
    return "GET";
}

std::string_view Response::HeaderValue(std::string_view name) const {
    const auto same = [name](const Header& header) {
        return header.name.size() == name.size() &&
               std::equal(name.begin(), name.end(), header.name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    const auto it = std::find_if(headers.begin(), headers.end(), same);
    return it == headers.end() ? std::string_view{} : std::string_view{it->value};
}

}  // namespace cf::http
