// The screen's rows on a terminal, and the notice of a terminal too small.
#include "forms/terminal/screen_size.h"

#include <algorithm>

#include "forms/terminal/terminfo.h"

namespace forms::terminal {
namespace {

// Works out how the screen model fits a terminal's size and builds the notice shown when it does
// not. Two threshold tests choose between picture and notice and set the row count. SizeNotice
// takes its text from SizeNoticeLines, which fills lines greedily from a fixed list of words, then
// clears the terminal and places each line with its own cursor move. No state is kept between
// calls.
std::string Size(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

}  // namespace

bool TooSmall(int columns, int rows) { return columns < kLeastColumns || rows < kLeastRows; }

int ScreenRowsFor(int terminal_rows) {
  return terminal_rows >= Grid::kRows ? Grid::kRows : Grid::kShortRows;
}

std::vector<std::string> SizeNoticeLines(int columns, int rows) {
  // Writing the last column could wrap, and in the bottom row scroll.
  const auto width = static_cast<std::size_t>(std::max(columns - 1, 0));
  // Each size is a single word, inner blanks included, so wrapping cannot part it.
  const std::vector<std::string> words = {
      "Terminal",
      "too",
      "small:",
      Size(columns, rows) + ".",
      "Make",
      "it",
      "at",
      "least",
      Size(kLeastColumns, kLeastRows) + ".",
  };
  std::vector<std::string> lines;
  if (width == 0) return lines;
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word.substr(0, width);
  }
  lines.push_back(line);
  // Lines are dropped from the end: 20 x 2 wraps to three lines and loses "least 80 x 24.".
  if (static_cast<int>(lines.size()) > rows) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

std::string SizeNotice(const Capabilities& caps, int columns, int rows) {
  std::string out = caps.hide_cursor + caps.attributes_off;
  if (!caps.erase_all.empty()) {
    out += caps.erase_all;
  } else {
    out += Expand(caps.move, 0, 0);
    out += caps.erase_rest;
  }
  const std::vector<std::string> lines = SizeNoticeLines(columns, rows);
  const int top = (rows - static_cast<int>(lines.size())) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line has at most columns - 1 characters, so left never goes negative.
    const int left = (columns - static_cast<int>(lines[i].size())) / 2;
    out += Expand(caps.move, top + static_cast<int>(i), left);
    out += lines[i];
  }
  return out;
}

}  // namespace forms::terminal
