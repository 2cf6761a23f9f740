// Glyph and colour pictures of the in-memory terminal.
#include "tests/e2e/pictures.h"

#include "cp437/cp437.h"

namespace e2e {

using cp437::Utf8;

// Turns the cells of a screen into text that tests can compare with expected pictures, and
// converts text to and from code page 437. The whole-screen forms pass the full area on to the
// forms that take one, which walk it row by row. An area is not clipped, so it must lie within the
// screen.
std::string GlyphPicture(const VirtualScreen& screen) {
  return GlyphPicture(screen, {0, 0, screen.cols(), screen.rows()});
}

std::string GlyphPicture(const VirtualScreen& screen, Area area) {
  std::vector<std::u32string> rows;
  for (int row = area.row; row < area.row + area.height; ++row) {
    rows.emplace_back();
    for (int col = area.col; col < area.col + area.width; ++col)
      rows.back() += screen.cell(col, row).code;
  }
  // Expected pictures go through the same Normalized, so both sides compare by glyph.
  return Normalized(rows);
}

std::string ColourPicture(const VirtualScreen& screen, const Legend& legend) {
  return ColourPicture(screen, legend, {0, 0, screen.cols(), screen.rows()});
}

std::string ColourPicture(const VirtualScreen& screen, const Legend& legend, Area area) {
  std::string out;
  for (int row = area.row; row < area.row + area.height; ++row) {
    if (row > area.row) out += '\n';
    for (int col = area.col; col < area.col + area.width; ++col) {
      Colours colours = screen.cell(col, row).colours;
      char letter = '?';
      // The search does not stop at a match: if two letters stand for the same pair, the later key
      // in the map's order wins.
      for (const auto& [key, value] : legend)
        if (value == colours) letter = key;
      out += letter;
    }
  }
  return out;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  // A newline goes before each row but the first, as in ColourPicture, so the two results compare
  // directly.
  for (std::size_t row = 0; row < rows.size(); ++row) out += (row ? "\n" : "") + rows[row];
  return out;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  for (char32_t code : Decode(utf8)) {
    // A negative result means that the code page has no such character.
    int byte = cp437::FromUnicode(code);
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  return out;
}

std::string FromCp437(std::string_view bytes) {
  std::string out;
  // Where char is signed, bytes from 0x80 up are negative; the cast brings them back to 128 to
  // 255.
  for (char byte : bytes) out += Utf8(cp437::ToUnicode(static_cast<std::uint8_t>(byte)));
  return out;
}

}  // namespace e2e
