// UTF-8 text and the bytes of code page 437: decoding a line of UTF-8, and
// showing joke file bytes as UTF-8 by their glyphs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jestpane_jokes {

// The byte order mark that some editors write at the start of UTF-8 text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of UTF-8, decoded. A letter followed by a combining accent is put
// together into one character where code page 437 has the accented letter
// (so "e" + U+0301 becomes "é", as text from some systems writes it).
struct DecodedLine {
  std::u32string text;
  // Where the first byte that is not UTF-8 stands: its offset in the bytes and
  // the column (characters before it, plus 1). Decoding stops there.
  std::optional<std::size_t> bad_offset;
  std::size_t bad_column = 0;
};
DecodedLine DecodeUtf8(std::string_view bytes);

// A valid UTF-8 sequence of two to four bytes at the start of `bytes`: its
// length, or 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view bytes);

// The UTF-8 text of joke file bytes by their code page 437 glyphs (each byte
// one character; NUL shows as a blank).
std::string GlyphsOf(std::string_view cp437_bytes);

// "U+00E9".
std::string CodePointName(char32_t code);

}  // namespace jestpane_jokes
