// The start-up questions: a repeat tried out where the first frame draws.
#include "forms/terminal/terminal_probe.h"

#include "cp437/cp437.h"
#include "forms/terminal/sequence.h"
#include "forms/terminal/terminfo.h"

namespace forms::terminal {
namespace {

// Where each repeat is tried: a glyph and one repeat of it from the start
// column, so a repeat carried out leaves the cursor two columns on.
constexpr int kProbeRow = 1;
constexpr int kAsciiColumn = 0;
constexpr int kOtherColumn = 4;
constexpr int kLeastColumns = kOtherColumn + 4;  // room for both, and no wrap

constexpr const char* kWhereIsTheCursor = "\033[6n";
constexpr const char* kWhatAreYou = "\033[>c";
constexpr const char* kAttributes = "\033[c";

}  // namespace

TerminalProbe::TerminalProbe(const Capabilities& caps, bool utf8, bool identify)
    : move_(caps.move), utf8_(utf8), identify_(identify) {
  // As the renderer writes a run: the character, then the part behind it.
  if (!Sequence(caps.repeat).AfterCharacter().empty()) repeat_ = caps.repeat;
}

std::string TerminalProbe::Questions(int columns, int rows) const {
  std::string out;
  if (!repeat_.empty() && columns >= kLeastColumns && rows > kProbeRow) {
    const Sequence after = Sequence(repeat_).AfterCharacter();
    auto probe = [&](int col, const std::string& glyph) {
      out += Expand(move_, kProbeRow, col);
      out += glyph;
      after.AppendTo(out, 2);
      out += kWhereIsTheCursor;
    };
    probe(kAsciiColumn, " ");
    if (utf8_) probe(kOtherColumn, cp437::Utf8(cp437::ToUnicode(0xFF)));  // U+00A0
  }
  if (identify_) out += kWhatAreYou;
  if (!out.empty()) out += kAttributes;
  return out;
}

bool TerminalProbe::Take(const CursorReport& report) {
  if (report.row != kProbeRow) return false;
  RepeatProof was = proof_;
  if (report.col == kAsciiColumn + 2) proof_.ascii = true;
  if (report.col == kOtherColumn + 2 && utf8_) proof_.other = true;
  return proof_.ascii != was.ascii || proof_.other != was.other;
}

}  // namespace forms::terminal
