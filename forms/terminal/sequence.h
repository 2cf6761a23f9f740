// A terminfo string with numeric parameters, worked out once.
//
// The forms that cursor moves, erases and repeats take in practice (plain
// text, %i, %p1 and %p2, %d, a constant added or taken away, %c) are turned
// into pieces here and formatted straight into the output; any other string
// goes through tiparm at each use, as before.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// The parameters of `s` when it is one SGR sequence and nothing else: ESC [,
// digits and semicolons, m ("" for ESC [ m). nullopt for any other string.
std::optional<std::string_view> SgrParameters(std::string_view s);

// Pen strings (sgr0, bold, setaf, setab, ...) written one after another, with
// those that are SGR sequences joined into one: SGR takes its parameters in
// order, so ESC [ 3 0 m ESC [ 4 7 m and ESC [ 3 0 ; 4 7 m set the same pen.
// A string that ends in an SGR after something else (xterm's sgr0,
// ESC ( B ESC [ m) has its something else written first, in its place. Any
// other string goes out as it is, between the joined ones.
class JoinedSgr {
 public:
  explicit JoinedSgr(std::string& out) : out_(out) {}
  JoinedSgr(const JoinedSgr&) = delete;
  JoinedSgr& operator=(const JoinedSgr&) = delete;
  ~JoinedSgr() { Flush(); }

  void Add(std::string_view s);
  // Writes what is held; the destructor does it too.
  void Flush();

 private:
  std::string& out_;
  std::string parameters_;  // those held, each empty one as 0
  std::string alone_;       // the one string held, while there is only one
  int held_ = 0;
};

}  // namespace forms::terminal
