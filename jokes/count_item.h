// The count item on the joke file's first line, and the number rule that turns
// its first four characters into the joke count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "jokes/line_reader.h"

// How many characters of the count item make the count.
inline constexpr std::size_t kCountCharacters = 4;

// Reads one item from where `in` stands and returns its first `keep`
// characters. The whole item is read through, however long, but only those
// characters are kept. nullopt when nothing but spaces is left before the end
// of the file: the caller's "Input past end of file".
//
// Spaces in front are skipped. A double quote opens a quoted item that runs to
// the next double quote or the end of the file, commas and line ends included.
// Otherwise the item runs to the first comma or the end of the line, line feeds
// (and carriage returns right after them) left out; tabs and spaces at its
// start are removed, then either a double quote opens a quoted item that ends
// with the next quote or with the item, or spaces at the item's end are cut.
std::optional<std::string> ReadCountItem(LineReader& in, std::size_t keep = kCountCharacters);

// The number rule: a decimal number with blanks (space, tab, LF, CR) ignored
// anywhere, an optional sign, a point and an E or D exponent; or hexadecimal
// behind &H, octal behind &O or a lone & (blanks before the prefix skipped,
// blanks inside ending it). Letters in either case. Reading stops at the first
// character that cannot go on, so a type character (% & ! # @) behind the
// number ends it; no number gives 0. The value is rounded toward minus
// infinity. nullopt when it lies outside -32768..32767: the caller's "Overflow".
std::optional<std::int16_t> NumberValue(std::string_view text);
