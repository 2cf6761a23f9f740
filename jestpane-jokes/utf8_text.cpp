// Strict UTF-8 decoding (no overlong forms, surrogates or values past
// U+10FFFF), with the accented letters of code page 437 put together from a
// letter and a combining accent.
#include "jestpane-jokes/utf8_text.h"

#include <cstdint>
#include <cstdio>

#include "cp437/cp437.h"

namespace jestpane_jokes {
namespace {

// The letters of code page 437 that a letter and a combining accent make.
struct Composition {
  char32_t base;
  char32_t accent;
  char32_t letter;
};
constexpr char32_t kGrave = 0x300, kAcute = 0x301, kCircumflex = 0x302, kTilde = 0x303,
                   kDiaeresis = 0x308, kRing = 0x30A, kCedilla = 0x327;
// Composed takes the first match, so each pair of base and accent may stand here only once; the
// order is otherwise free. A pair that is not listed, such as "e" + U+030A, stays two characters.
constexpr Composition kCompositions[] = {
    {U'a', kGrave, U'à'},      {U'e', kGrave, U'è'},      {U'i', kGrave, U'ì'},
    {U'o', kGrave, U'ò'},      {U'u', kGrave, U'ù'},      {U'a', kAcute, U'á'},
    {U'e', kAcute, U'é'},      {U'i', kAcute, U'í'},      {U'o', kAcute, U'ó'},
    {U'u', kAcute, U'ú'},      {U'E', kAcute, U'É'},      {U'a', kCircumflex, U'â'},
    {U'e', kCircumflex, U'ê'}, {U'i', kCircumflex, U'î'}, {U'o', kCircumflex, U'ô'},
    {U'u', kCircumflex, U'û'}, {U'n', kTilde, U'ñ'},      {U'N', kTilde, U'Ñ'},
    {U'a', kDiaeresis, U'ä'},  {U'e', kDiaeresis, U'ë'},  {U'i', kDiaeresis, U'ï'},
    {U'o', kDiaeresis, U'ö'},  {U'u', kDiaeresis, U'ü'},  {U'y', kDiaeresis, U'ÿ'},
    {U'A', kDiaeresis, U'Ä'},  {U'O', kDiaeresis, U'Ö'},  {U'U', kDiaeresis, U'Ü'},
    {U'a', kRing, U'å'},       {U'A', kRing, U'Å'},       {U'c', kCedilla, U'ç'},
    {U'C', kCedilla, U'Ç'},
};

std::optional<char32_t> Composed(char32_t base, char32_t accent) {
  for (const Composition& c : kCompositions)
    if (c.base == base && c.accent == accent) return c.letter;
  return std::nullopt;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the sequence at `bytes[0]`: its value and length, or length 0.
std::size_t Decode(std::string_view bytes, char32_t& code) {
  // Plain char may be signed, so without the cast a byte such as 0xC3 could turn negative and fail
  // every range test below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms. A stray continuation
  // byte (0x80 to 0xBF) matches no branch either and ends in length 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The size test must come first: it keeps byte(1), and the later bytes in the loop, from being
  // read past the end of a cut-off sequence.
  if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  // The mask keeps the lead byte's value bits, and each further byte adds six. For C3 A9 the
  // length is 2, the mask 0x1F: 0x03 shifted by six gives 0xC0, and 0x29 makes it 0xE9.
  code = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
  return length;
}

}  // namespace

DecodedLine DecodeUtf8(std::string_view bytes) {
  DecodedLine line;
  std::size_t at = 0;
  while (at < bytes.size()) {
    char32_t code = 0;
    std::size_t length = Decode(bytes.substr(at), code);
    // Length 0 would never move `at` on, so the loop has to end here. The text decoded so far is
    // kept.
    if (length == 0) {
      line.bad_offset = at;
      line.bad_column = line.text.size() + 1;
      break;
    }
    at += length;
    std::optional<char32_t> letter;
    // back() needs a non-empty text, so an accent at the start of the line stays a character of
    // its own. A composed letter is no base in the table, so a second accent behind it stays
    // separate too.
    if (!line.text.empty()) letter = Composed(line.text.back(), code);
    if (letter) {
      line.text.back() = *letter;
    } else {
      line.text.push_back(code);
    }
  }
  return line;
}

std::size_t Utf8SequenceAt(std::string_view bytes) {
  if (bytes.empty()) return 0;
  char32_t code = 0;
  std::size_t length = Decode(bytes, code);
  // A single ASCII byte decodes with length 1 but counts as no sequence here.
  return length >= 2 ? length : 0;
}

std::string GlyphsOf(std::string_view cp437_bytes) {
  std::string out;
  out.reserve(cp437_bytes.size());
  for (char c : cp437_bytes) out += cp437::Utf8(cp437::ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string CodePointName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

}  // namespace jestpane_jokes
