// The line rules run over a buffer in one pass: line ends, NULs and Ctrl-Z
// are found together, 64 bytes at a time.
//
// Where a stretch holds nothing unusual (no NUL, no Ctrl-Z, no carriage return
// right behind a line feed) every carriage return in it ends a line, so its
// line ends are counted in bulk; the exact rules run only in the blocks that
// hold something unusual. Runs of NULs are passed over in bulk as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where the line rules stand between two bytes.
enum class LineState : std::uint8_t {
  Start,    // at a line's start
  Pending,  // right behind a line-ending carriage return: a line feed next belongs to it
  Text,     // inside a line whose last character is no line feed
  AfterLf,  // inside a line whose last character is a line feed: a carriage return next is text
};

// Whether a line has begun: the end of the file then ends it.
inline bool LineBegun(LineState state) {
  return state == LineState::Text || state == LineState::AfterLf;
}

// Where a scan stopped and why: the stretch ran out, a line ended (`at` is
// right behind its carriage return), or a Ctrl-Z ends the file (`at` is the Ctrl-Z).
struct ScanStop {
  enum class Why : std::uint8_t { More, LineEnd, CtrlZ };
  Why why;
  const char* at;
};

// The scans read up to kScanPadding bytes past `end` (their values do not
// matter) and the byte before `from`, which must be a real byte of the file
// or any other readable byte.
inline constexpr std::size_t kScanPadding = 64;

// Passes over [from, end) until `left` line ends have been passed, counting
// `left` down; `state` is where the rules stand at `from` and becomes where
// they stand at the stop. `left` must be above 0.
ScanStop SkipLineEnds(const char* from, const char* end, LineState& state, std::size_t& left);

// Reads on in the line that `state` stands in, appending its characters to
// `text` until `text` holds `keep`; may stop early (Why::More) once it does.
ScanStop ScanLineText(const char* from, const char* end, LineState& state, std::string& text,
                      std::size_t keep);

// The first byte in [from, end) that is not NUL, or `end`.
const char* SkipNulBytes(const char* from, const char* end);

// The ways of scanning, for tests that check each one the processor can run;
// Best, the default, takes the fastest. Portable is plain C++ on 64-bit words.
enum class LineScan { Best, Portable, Sse2, Avx2 };
std::vector<LineScan> AvailableLineScans();
void UseLineScan(LineScan scan);
