// The questions put to the terminal at start, and what its answers prove:
// a description is a claim, an answer is proof.
#pragma once

#include <chrono>
#include <string>

#include "forms/terminal/input_decoder.h"
#include "forms/terminal/renderer.h"

namespace forms::terminal {

// How long the answers are waited for, as parts of an answer over a slow
// link; after that the questions count as unanswered.
inline constexpr std::chrono::seconds kAnswerWait{3};

// At start, in the first write and before the first frame, the terminal is
// asked, each question only where its answer matters:
// - whether it repeats (rep): on the second row, in cells the first frame
//   clears anyway, a blank and a repeat of it, the cursor's place (CSI 6n);
//   then a no-break space (a glyph beyond ASCII, as the renderer writes it)
//   and a repeat of it, the place again. Each answer (CSI row ; col R) says
//   whether that repeat moved the cursor. Asked where the description offers
//   rep; the second only when glyphs go out as UTF-8, for otherwise every
//   glyph is ASCII. Not on the first row: CSI 1 ; m R is F3 with modifiers.
// - what it is (CSI > c), when asked for: the backend knows GNU screen by it.
// - the primary device attributes (CSI c), last: every terminal answers
//   them, so once that answer is in, each question before it has been
//   answered or ignored.
// Nothing is ever waited for: the first frame goes out with what is certain.
class TerminalProbe {
 public:
  TerminalProbe(const Capabilities& caps, bool utf8, bool identify);

  // The questions for a terminal of this size; empty when there is none to ask.
  std::string Questions(int columns, int rows) const;

  // Takes a cursor report; whether it proved a repeat.
  bool Take(const CursorReport& report);

  RepeatProof proof() const { return proof_; }

 private:
  std::string move_;    // cup
  std::string repeat_;  // rep
  bool utf8_;
  bool identify_;
  RepeatProof proof_;
};

}  // namespace forms::terminal
