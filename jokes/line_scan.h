// The line rules run over a buffer. A scan finds the control bytes, 64 at a
// time, and runs the rules' own steps (line_rules.h) on each of them; the
// bytes between, which are text whatever comes, it passes over. Where many
// lines are still to be passed, a way of scanning may also pass over whole
// stretches in which it proves that every carriage return ends a line,
// counting them in bulk (line_scan_engine.h says how); runs of NULs, which
// change nothing, are passed in bulk as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jokes/line_rules.h"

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

// Reads on in the line that `state` stands in, up to its end, appending its
// characters to `text` while `text` holds fewer than `keep`.
ScanStop ScanLineText(const char* from, const char* end, LineState& state, std::string& text,
                      std::size_t keep);

// The first byte in [from, end) that is not NUL, or `end`.
const char* SkipNulBytes(const char* from, const char* end);

// The ways of scanning, for tests that check each one the processor can run;
// Best, the default, takes the fastest. Portable is plain C++ on 64-bit
// words, and counts no stretch in bulk.
enum class LineScan { Best, Portable, Sse2, Avx2 };
std::vector<LineScan> AvailableLineScans();
void UseLineScan(LineScan scan);
