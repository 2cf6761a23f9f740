// A joke file read the way the viewer reads it, through the viewer's own
// steps: found by its letter-case rule, the count read as at start-up, and
// the lines read from the start by the line rules, as every pick reads them.
// On the way it notes what the reading hides (NULs, a Ctrl-Z, a last line
// without a line end), for the report of `check`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "failure/failure.h"

namespace jestpane_jokes {

// The file cannot be read at all.
struct Unreadable {
  std::string why;     // for the message: "no such file", "Permission denied", ...
  std::string viewer;  // what the viewer shows in its place
};

// What the bytes hold that the line rules drop without a trace.
struct ByteFacts {
  std::uint64_t nuls = 0;
  bool ctrl_z = false;
  std::uint64_t after_ctrl_z = 0;  // bytes behind the first Ctrl-Z
  bool text_after_ctrl_z = false;  // any of them other than blanks, NULs and line ends
  bool last_line_ended = true;     // the last line has a line end of its own
};

// How many characters of a line are handed on: the 141 the viewer uses, and
// enough more to show what it leaves out.
inline constexpr std::size_t kKeptCharacters = 141 + 64;

class SurveyedFile {
 public:
  // Finds the file and reads its count. Throws Unreadable.
  explicit SurveyedFile(std::string_view name);

  const std::string& asked() const { return asked_; }  // the name asked for
  const std::string& name() const { return name_; }    // the name found
  const std::optional<forms::Failure>& count_failure() const { return count_failure_; }
  std::int16_t count() const { return count_; }
  // The count item's first 64 characters (the viewer uses four).
  const std::string& count_item() const { return count_item_; }

  // Reads every line from the start and hands `visit` its number (from 1),
  // its first kKeptCharacters characters, and whether it went on past them.
  // Returns the number of lines. Throws Unreadable.
  using Visit = std::function<void(std::size_t number, std::string_view text, bool cut)>;
  std::size_t ReadLines(const Visit& visit);
  const ByteFacts& facts() const { return facts_; }  // once ReadLines has run

  // The failure that a pick of line index `index` ends with, found by
  // making that pick on the file; nullopt when it shows a joke.
  std::optional<forms::Failure> PickFailure(std::int16_t index) const;

 private:
  std::string asked_;
  std::string name_;
  std::optional<forms::Failure> count_failure_;
  std::int16_t count_ = 0;
  std::string count_item_;
  ByteFacts facts_;
};

// The report line the viewer writes for a failure.
std::string ViewerReport(const forms::Failure& failure);

}  // namespace jestpane_jokes
