// The command line of the benchmark's programs: the options they share
// (--dir DIR, --env NAME=VALUE ...), their own, each with a value, then --
// and the program to run with its arguments.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct CommandLine {
  std::string dir;                   // where the program runs
  std::vector<std::string> env;      // NAME=value, for its environment
  std::vector<std::string> program;  // the program and its arguments
};

// Takes one of a program's own options; false when it is not one.
using OwnOption = std::function<bool(std::string_view name, const std::string& value)>;

// Reads argv into `line`, handing each option it does not know to `own`.
// False when an option has no value, no one knows it, or no program follows.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, const OwnOption& own);

}  // namespace bench
