// Glyph and colour pictures of the in-memory terminal.
#include "tests/e2e/pictures.h"

#include "forms/terminal/cp437.h"

namespace e2e {
namespace {

// What a character shows as, by way of its code-page-437 byte.
std::string Shown(char32_t code) {
  int byte = forms::cp437::FromUnicode(code);
  if (byte < 0) return "\uFFFD";
  return Utf8(forms::cp437::ToUnicode(static_cast<std::uint8_t>(byte)));
}

}  // namespace

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += code;
    i += 1 + extra;
  }
  return out;
}

std::string GlyphPicture(const VirtualScreen& screen) {
  return GlyphPicture(screen, {0, 0, screen.cols(), screen.rows()});
}

std::string GlyphPicture(const VirtualScreen& screen, Area area) {
  std::string out;
  for (int row = area.row; row < area.row + area.height; ++row) {
    if (row > area.row) out += '\n';
    for (int col = area.col; col < area.col + area.width; ++col)
      out += Shown(screen.cell(col, row).code);
  }
  return out;
}

std::string Normalized(const std::vector<std::u32string>& rows) {
  std::string out;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (row > 0) out += '\n';
    for (char32_t code : rows[row]) out += Shown(code);
  }
  return out;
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
      for (const auto& [key, value] : legend)
        if (value == colours) letter = key;
      out += letter;
    }
  }
  return out;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (std::size_t row = 0; row < rows.size(); ++row) out += (row ? "\n" : "") + rows[row];
  return out;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  for (char32_t code : Decode(utf8)) {
    int byte = forms::cp437::FromUnicode(code);
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  return out;
}

std::string FromCp437(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) out += Utf8(forms::cp437::ToUnicode(static_cast<std::uint8_t>(byte)));
  return out;
}

void Put(std::vector<std::u32string>& rows, int col, int row, std::string_view text) {
  std::u32string codes = Decode(text);
  auto& line = rows.at(static_cast<std::size_t>(row));
  for (std::size_t i = 0; i < codes.size() && col + i < line.size(); ++i) line[col + i] = codes[i];
}

}  // namespace e2e
