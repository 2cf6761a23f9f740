// The three commands as the program runs them: their input, their output
// and their messages, each returning the exit status.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jestpane_jokes {

// Exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kFaults = 1;   // make: the input cannot be carried over, or not written;
                                    // check, list: some joke cannot be shown;
                                    // any command: its output cannot be written
inline constexpr int kTrouble = 2;  // a usage error, or a file that cannot be read at all

int RunMake(const std::optional<std::string>& input, const std::optional<std::string>& output);
int RunCheck(const std::optional<std::string>& file);
int RunList(const std::optional<std::string>& file);

// "jestpane-jokes: " + text + "\n" on standard error.
void Say(std::string_view text);

// Writes `bytes` to standard output whole; when that fails, says that `what`
// cannot be written, and why, and returns false. Every command's output goes
// this way, so that a full disk or a closed pipe is said alike, status kFaults.
bool WriteOrSay(std::string_view bytes, std::string_view what);

}  // namespace jestpane_jokes
