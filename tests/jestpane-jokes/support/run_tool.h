// Runs the built jestpane-jokes command: its arguments, folder and standard
// input, and what it wrote and how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ToolRun {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// Where the command's standard streams lead, past the usual pipes.
struct ToolStreams {
  std::string_view input;            // written to standard input, a pipe
  std::filesystem::path input_file;  // standard input from this file instead (/dev/zero)
  std::filesystem::path out_file;    // standard output into this file (/dev/full)
  std::vector<std::string> env;      // NAME=value, added to the environment
};

// Runs the command in `dir` with `input` on its standard input (a pipe).
// A run that takes longer than a generous deadline is killed and shows -1.
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir,
                std::string_view input = {});
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir,
                const ToolStreams& streams);
