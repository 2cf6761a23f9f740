// The code page 437 glyph table: known glyphs, the round trip, ASCII look-alikes.
#include "cp437/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

using cp437::FromUnicode;
using cp437::ToAscii;
using cp437::ToUnicode;

TEST(Cp437, KnownGlyphs) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
    char ascii;
  };
  const Case cases[] = {
      {0x00, U' ', ' '},      {0x01, U'\u263A', 'o'}, {0x07, U'\u2022', '*'},
      {0x10, U'\u25BA', '>'}, {0x11, U'\u25C4', '<'}, {0x12, U'\u2195', '|'},
      {0x18, U'\u2191', '^'}, {0x19, U'\u2193', 'v'}, {0x1B, U'\u2190', '<'},
      {'A', U'A', 'A'},       {'~', U'~', '~'},       {0x7F, U'\u2302', '^'},
      {0x80, U'\u00C7', 'C'}, {0x9B, U'\u00A2', 'c'}, {0xB0, U'\u2591', ':'},
      {0xB3, U'\u2502', '|'}, {0xBF, U'\u2510', '+'}, {0xC0, U'\u2514', '+'},
      {0xC4, U'\u2500', '-'}, {0xD9, U'\u2518', '+'}, {0xDA, U'\u250C', '+'},
      {0xDB, U'\u2588', '#'}, {0xE1, U'\u00DF', 'B'}, {0xF0, U'\u2261', '='},
      {0xFE, U'\u25A0', '#'}, {0xFF, U'\u00A0', ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{c.byte});
    EXPECT_EQ(ToUnicode(c.byte), c.glyph);
    EXPECT_EQ(ToAscii(c.byte), c.ascii);
  }
}

// Every byte has its own printable glyph, so data can never act as a control
// character, and reading a glyph back gives the byte (0x00 reads as a blank).
TEST(Cp437, EveryByteHasAPrintableGlyphThatReadsBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
    char32_t glyph = ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "a control character";
    EXPECT_EQ(FromUnicode(glyph), b == 0 ? 0x20 : b);
    if (b != 0) {
      EXPECT_TRUE(seen.insert(glyph).second) << "glyph used twice";
    }
    char ascii = ToAscii(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F);
  }
}

TEST(Cp437, CharactersWithoutAGlyph) {
  for (char32_t code : {U'\0', U'\x1B', U'\x7F', U'\x9B', U'\u20AC', U'\U0001F600', U'\uFFFD'})
    EXPECT_EQ(FromUnicode(code), -1) << "U+" << std::hex << static_cast<unsigned>(code);
  EXPECT_EQ(FromUnicode(U'\u03B2'), 0xE1);  // beta typed for the PC's sharp s
}

}  // namespace
