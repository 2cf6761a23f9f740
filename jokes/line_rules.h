// The line rules of the joke file, stated once: what each byte does to the
// lines, where the rules stand when it comes. Every decision about lines is
// made by Step; the scans (line_scan.h) only find the bytes it must be run on
// and pass over stretches that they prove need none.
//
// The file is 8-bit text. Bytes 0 are dropped before any other rule sees them,
// and a Ctrl-Z (26) ends the file: neither it nor anything behind it is read.
// A line ends at a carriage return; a line feed right after that carriage
// return belongs to the line end. A line feed anywhere else is text, and so is
// a carriage return right after such a line feed, so a file of bare line feeds
// is one line. The end of the file ends the last line.
#pragma once

#include <cstdint>

// Where the line rules stand between two bytes.
enum class LineState : std::uint8_t {
  Start,    // at a line's start
  Pending,  // right behind a line-ending carriage return: a line feed next belongs to it
  Text,     // inside a line whose last character is no line feed
  AfterLf,  // inside a line whose last character is a line feed: a carriage return next is text
};

// What one byte is to the lines.
enum class ByteIs : std::uint8_t {
  Text,     // a character of the line
  Dropped,  // a NUL, or the line feed that belongs to the line end before it
  LineEnd,  // the carriage return that ends the line
  FileEnd,  // a Ctrl-Z: neither it nor anything behind it is read
};

inline constexpr char kCtrlZ = 26;

// The rules: the byte read where they stand at `state`, which becomes where
// they stand behind it.
constexpr ByteIs Step(LineState& state, char byte) {
  switch (byte) {
    case 0:  // dropped wherever it stands, before any other rule sees it
      return ByteIs::Dropped;
    case kCtrlZ:
      return ByteIs::FileEnd;
    case '\n':
      if (state == LineState::Pending) {  // right behind the carriage return of a line end
        state = LineState::Start;
        return ByteIs::Dropped;
      }
      state = LineState::AfterLf;  // anywhere else it is text
      return ByteIs::Text;
    case '\r':
      if (state == LineState::AfterLf) {  // right behind a line feed that is text
        state = LineState::Text;
        return ByteIs::Text;
      }
      state = LineState::Pending;
      return ByteIs::LineEnd;
    default:
      state = LineState::Text;
      return ByteIs::Text;
  }
}

// Whether a line has begun: the end of the file then ends it.
constexpr bool LineBegun(LineState state) {
  return state == LineState::Text || state == LineState::AfterLf;
}
