// UTF-8 glyph pictures by way of code page 437.
#include "tests/support/glyphs.h"

#include "cp437/cp437.h"

namespace test_support {
namespace {

// The way to a byte and back gives characters that share a code-page-437 byte the same output.
std::string Shown(char32_t code) {
  int byte = cp437::FromUnicode(code);
  if (byte < 0) return "\uFFFD";
  return cp437::Utf8(cp437::ToUnicode(static_cast<std::uint8_t>(byte)));
}

}  // namespace

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many bytes follow, and the mask below strips its length bits. E2 96
    // BA has two more: 2, then 0x96, then 0x25BA, which is '►'.
    int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    // A sequence cut off by the end of the text yields the bits read so far.
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += code;
    i += 1 + extra;
  }
  return out;
}

void Put(std::vector<std::u32string>& rows, int col, int row, std::string_view text) {
  std::u32string codes = Decode(text);
  auto& line = rows.at(static_cast<std::size_t>(row));
  // Text past the end of the row is dropped, while a row outside the picture throws from at()
  // above.
  for (std::size_t i = 0; i < codes.size() && col + i < line.size(); ++i) line[col + i] = codes[i];
}

std::string Normalized(const std::vector<std::u32string>& rows) {
  std::string out;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (row > 0) out += '\n';
    for (char32_t code : rows[row]) out += Shown(code);
  }
  return out;
}

std::string GlyphPicture(const forms::Grid& grid) {
  std::string out;
  for (int row = 0; row < grid.rows(); ++row) {
    if (row > 0) out += '\n';
    // The grid takes column before row, the reverse of the picture rows.
    for (int col = 0; col < forms::Grid::kColumns; ++col)
      out += Shown(cp437::ToUnicode(grid.at(col, row).ch));
  }
  return out;
}

}  // namespace test_support
