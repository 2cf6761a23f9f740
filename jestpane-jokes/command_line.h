// The command line of jestpane-jokes: a command (make, check or list), its
// options and at most one file. Options may stand anywhere; "--" ends them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace jestpane_jokes {

enum class Command { Help, Version, Make, Check, List };

struct CommandLine {
  Command command = Command::Help;
  std::optional<std::string> file;    // the operand; "-" is standard input for make
  std::optional<std::string> output;  // make's -o
  std::string error;                  // a usage error, or ""
};

// `args` without the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

}  // namespace jestpane_jokes
