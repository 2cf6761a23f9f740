// The modal message box: a text and an OK button, centred on the screen.
#pragma once

#include <string_view>
#include <vector>

#include "forms/grid.h"

namespace forms {

struct MessageBoxLayout {
  Rect box;                             // the frame
  std::vector<std::string_view> lines;  // the text's lines
  Point text;                           // where the first line starts
  Rect ok;                              // the OK button
};

// On a screen of `screen_rows` rows: width: the longest line + 4, at least
// 14 (and at most the screen); height: lines + 7 (no more lines than fit);
// left: 40 - width / 2; top: (screen rows - 7 - lines) / 2.
MessageBoxLayout LayOutMessageBox(std::string_view text, int screen_rows);

}  // namespace forms
