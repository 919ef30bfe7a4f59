#include <iostream>
#include <string>
#include <vector>

#include "app/sim/run_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cf::sim::RunCommand(args, std::cin, std::cout, std::cerr);
}
