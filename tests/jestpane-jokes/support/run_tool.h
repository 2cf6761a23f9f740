// Runs the built jestpane-jokes command: its arguments, folder and standard
// input, and what it wrote and how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ToolRun {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string out;
  std::string err;
};

// Runs the command in `dir` with `input` on its standard input (a pipe).
// A run that takes longer than a generous deadline is killed and shows -1.
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir,
                std::string_view input = {});
