// Glyph pictures: screens as UTF-8 text, one line per row and one character
// per cell, compared by the code-page-437 glyph each character stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/grid.h"

namespace test_support {

// The characters of UTF-8 text.
std::u32string Decode(std::string_view utf8);

// Writes `text` (UTF-8) into a picture row from `col` on, as far as the row goes.
void Put(std::vector<std::u32string>& rows, int col, int row, std::string_view text);

// A picture as text, rows joined by '\n', every character replaced by the
// glyph of its code-page-437 byte (U+FFFD for one that code page 437 lacks),
// so that look-alikes compare equal.
std::string Normalized(const std::vector<std::u32string>& rows);

// The screen model's glyphs in the same form.
std::string GlyphPicture(const forms::Grid& grid);

}  // namespace test_support
