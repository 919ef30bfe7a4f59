#include "platform/ecs/type_id.h"

namespace cf::ecs::detail {

std::string_view ParseTypeName(std::string_view prettyFunction) {
    // GCC: "... [with T = X; ...]", Clang: "... [T = X]".
    constexpr std::string_view marker = "T = ";
    const auto start = prettyFunction.find(marker);
    if (start == std::string_view::npos) {
        return prettyFunction;
    }
    const auto from = start + marker.size();
    const auto end = prettyFunction.find_first_of(";]", from);
    return prettyFunction.substr(from, end == std::string_view::npos ? end : end - from);
}

std::uint32_t NextComponentId() {
    static std::uint32_t next = 0;
    return next++;
}

std::uint32_t NextSystemTypeId() {
    static std::uint32_t next = 0;
    return next++;
}

}  // namespace cf::ecs::detail
