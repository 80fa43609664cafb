/*
 * Runs the registered command named by the first argument and returns its result; a missing or
 * unknown name gives 2, a standard exception 1.
 */
#include "Commands.h"

#include <cstdio>
#include <exception>

namespace tw::bench {

std::vector<Command>& Registry() {
    // Built on the first call, so static objects in other source files can add to it whatever
    // their initialization order.
    static std::vector<Command> commands;
    return commands;
}

} // namespace tw::bench

static void PrintUsage() {
    std::fprintf(stderr, "usage: trickworth-bench COMMAND [ARGS]\n");
    for (const auto& c : tw::bench::Registry())
        std::fprintf(stderr, "  %s\n", c.usage.c_str());
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    std::string name = argv[1];
    // "play 1 8" leaves "1" and "8" here; a bare command gets an empty list.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : tw::bench::Registry()) {
        if (c.name == name) {
            try {
                return c.run(args);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "trickworth-bench %s: %s\n", name.c_str(), e.what());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "unknown command: %s\n", name.c_str());
    PrintUsage();
    return 2;
}
