// A simulator script: every line either parses or is refused with a ScriptError.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/sim/sim_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const cf::sim::Command& command : cf::sim::ParseScript(in, "fuzz.txt")) {
            cf::fuzz::Touch(command.name);
        }
    } catch (const cf::sim::ScriptError& error) {
        cf::fuzz::Touch(error.what());
    }
    return 0;
}
