#pragma once

#include <string>
#include <string_view>

namespace cf::cli {

// "<program> <version>", the version being the one the build's project declares.
std::string VersionLine(std::string_view program);

}  // namespace cf::cli
