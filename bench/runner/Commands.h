#pragma once
// The board runner's command registry. Each command's file defines one
// registration object; Main.cpp dispatches on the first argument.
#include <functional>
#include <string>
#include <vector>

namespace tw::bench {

using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct Command {
    std::string name;
    std::string usage;
    CommandFn run;
};

std::vector<Command>& Registry();

struct RegisterCommand {
    RegisterCommand(std::string name, std::string usage, CommandFn run) {
        Registry().push_back({std::move(name), std::move(usage), std::move(run)});
    }
};

} // namespace tw::bench
