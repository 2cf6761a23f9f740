// A terminfo string with numeric parameters, worked out once.
//
// The forms that cursor moves, erases and repeats take in practice (plain
// text, %i, %p1 and %p2, %d, a constant added or taken away, %c) are turned
// into pieces here and formatted straight into the output; any other string
// goes through tiparm at each use, as before.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace forms::terminal {

class Sequence {
 public:
  Sequence() = default;
  explicit Sequence(std::string pattern);

  bool empty() const { return pattern_.empty(); }
  bool compiled() const { return compiled_; }

  // Appends the string with parameters `a` and `b` put in.
  void AppendTo(std::string& out, int a, int b = 0) const;
  std::string operator()(int a, int b = 0) const;

  // For rep (%p1 the character, %p2 the count): the part that follows the
  // character, as a sequence of the count alone. Empty unless the string
  // writes the character first and nothing after that depends on it.
  Sequence AfterCharacter() const;

 private:
  struct Piece {
    std::string text;      // written as it is
    int param = 0;         // then parameter 1 or 2 (0: none) ...
    int offset = 0;        // ... plus this, in decimal
    bool as_char = false;  // ... or as one byte
  };
  bool Compile();

  std::string pattern_;
  std::vector<Piece> pieces_;
  bool compiled_ = false;
};

// Appends `n` in decimal.
void AppendNumber(std::string& out, int n);

}  // namespace forms::terminal
