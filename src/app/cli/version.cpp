#include "app/cli/version.h"

#ifndef CRUMBFOLD_VERSION
#error "CRUMBFOLD_VERSION comes from the build's project version"
#endif

namespace cf::cli {

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + CRUMBFOLD_VERSION;
}

}  // namespace cf::cli
