// Code page 437: the glyph of every byte, for showing cells and reading typed
// characters, and for converting joke text without any terminal.
#pragma once

#include <cstdint>
#include <string>

namespace cp437 {

// The glyph that the byte shows on a PC screen. Every byte has one, control
// bytes included (0x01 a smiling face, 0x1B a left arrow, 0x7F a house), so
// no byte of data ever reaches a terminal as a control character. 0x00 shows
// as a blank (U+0020); 0xFF is the no-break space (U+00A0).
char32_t ToUnicode(std::uint8_t byte);

// The byte whose glyph is `code`, or -1 when code page 437 has none.
// FromUnicode(ToUnicode(b)) == b for every byte except 0x00, which shows as a
// blank and so reads back as 0x20. A few look-alike characters that people
// type for a glyph map to it too (Greek beta for 0xE1, micro sign for 0xE6,
// ohm sign for 0xEA); U+0000 and the C0/C1 control characters have no byte.
int FromUnicode(char32_t code);

// A plain ASCII character (0x20..0x7E) that looks like the byte's glyph,
// for terminals whose locale is not UTF-8: box lines become + - |, the
// shades : % #, arrows > < ^ v, accented letters their base letter.
char ToAscii(std::uint8_t byte);

// The UTF-8 bytes of one character (a glyph from ToUnicode, or any other).
std::string Utf8(char32_t code);

}  // namespace cp437
