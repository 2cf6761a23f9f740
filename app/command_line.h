// The command line: the program takes no arguments. --help and --version
// answer on standard output and end, before the terminal is touched; any
// other argument is refused, so that no one believes it was used.
#pragma once

#include <optional>

// What the command line asks for: nullopt when it is empty, and the program
// runs; else the exit status, once the answer or the refusal is written.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);
