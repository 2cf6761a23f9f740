// Compiling the common terminfo string forms; tiparm for the rest.
#include "forms/terminal/sequence.h"

#include <cstdlib>
#include <utility>

#include "forms/terminal/terminfo.h"

namespace forms::terminal {

// Parses a terminfo pattern once, at construction, into pieces of text that each end in at most
// one parameter, so that AppendTo only has to fill in numbers. When Compile meets a form it does
// not take, the pattern goes through Expand at each use instead. AfterCharacter derives a shorter
// sequence from the compiled pieces. JoinedSgr works apart from these: it holds back the strings
// that SgrParameters recognises and writes them as one when flushed.
void AppendNumber(std::string& out, int n) {
  if (n < 0) {
    out += '-';
    n = -n;
  }
  char digits[12];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (k > 0) out += digits[--k];
}

Sequence::Sequence(std::string pattern) : pattern_(std::move(pattern)) {
  compiled_ = Compile();
  // Compile can fail after pushing some pieces; dropping them leaves no half-built sequence.
  if (!compiled_) pieces_.clear();
}

// The parameter stack of terminfo's language, for the forms taken here: a
// parameter plus a constant, or a constant.
bool Sequence::Compile() {
  struct Value {
    int param;  // 0: a constant
    int number;
  };
  std::vector<Value> stack;
  bool increment = false;
  Piece piece;
  auto pop = [&stack](Value& v) {
    if (stack.empty()) return false;
    v = stack.back();
    stack.pop_back();
    return true;
  };
  const std::string& s = pattern_;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      piece.text += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    Value a{}, b{};
    switch (s[i]) {
      case '%':
        piece.text += '%';
        break;
      case 'i':
        increment = true;
        break;
      case 'p':
        if (i + 1 == s.size() || (s[i + 1] != '1' && s[i + 1] != '2')) return false;
        // %i is kept as an offset of 1 on the parameters pushed after it: with ESC [ %i %p1 %d ;
        // %p2 %d H, the values 4 and 9 give ESC [ 5 ; 10 H.
        stack.push_back({s[++i] - '0', increment ? 1 : 0});
        break;
      case '{': {
        std::size_t close = s.find('}', i);
        if (close == std::string::npos || close == i + 1) return false;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (s[k] < '0' || s[k] > '9') return false;
        }
        stack.push_back({0, std::atoi(s.c_str() + i + 1)});
        i = close;
        break;
      }
      case '+':
      case '-':
        // The right operand is on top of the stack, so b is popped first. It must be a constant,
        // because a piece has room for one parameter and one offset.
        if (!pop(b) || !pop(a) || b.param != 0) return false;
        a.number += s[i] == '+' ? b.number : -b.number;
        stack.push_back(a);
        break;
      case 'd':
      case 'c':
        if (!pop(a)) return false;
        // A constant's value is known already, so it joins the text and needs no piece of its own.
        if (a.param == 0) {
          if (s[i] == 'd') {
            AppendNumber(piece.text, a.number);
          } else {
            piece.text += static_cast<char>(a.number);
          }
          break;
        }
        piece.param = a.param;
        piece.offset = a.number;
        piece.as_char = s[i] == 'c';
        pieces_.push_back(std::move(piece));
        piece = Piece{};
        break;
      default:  // conditions, arithmetic of parameters, widths, strings: tiparm's
        return false;
    }
  }
  // Text behind the last parameter, such as the final H of a cursor move, becomes a piece with
  // param 0.
  if (!piece.text.empty()) pieces_.push_back(std::move(piece));
  return true;
}

void Sequence::AppendTo(std::string& out, int a, int b) const {
  if (!compiled_) {
    out += Expand(pattern_, a, b);
    return;
  }
  for (const Piece& piece : pieces_) {
    out += piece.text;
    if (piece.param == 0) continue;
    int value = (piece.param == 1 ? a : b) + piece.offset;
    if (piece.as_char) {
      out += static_cast<char>(value);
    } else {
      AppendNumber(out, value);
    }
  }
}

std::string Sequence::operator()(int a, int b) const {
  std::string out;
  AppendTo(out, a, b);
  return out;
}

Sequence Sequence::AfterCharacter() const {
  Sequence rest;
  if (!compiled_ || pieces_.empty()) return rest;
  const Piece& first = pieces_.front();
  if (!first.text.empty() || first.param != 1 || !first.as_char || first.offset != 0) return rest;
  for (std::size_t k = 1; k < pieces_.size(); ++k) {
    Piece piece = pieces_[k];
    if (piece.param == 1) return Sequence();  // the character is written again
    // The count becomes the first argument: from %p1 %c ESC [ %p2 %{1} %- %d b, a call with 5
    // gives ESC [ 4 b.
    if (piece.param == 2) piece.param = 1;
    rest.pieces_.push_back(std::move(piece));
  }
  // The pattern is kept so that empty() is false; output comes from the pieces, as compiled_ is
  // set.
  rest.pattern_ = pattern_;
  rest.compiled_ = true;
  return rest;
}

std::optional<std::string_view> SgrParameters(std::string_view s) {
  // ESC [ m is the shortest match and gives an empty view, which is not the same as nullopt.
  if (s.size() < 3 || s[0] != '\033' || s[1] != '[' || s.back() != 'm') return std::nullopt;
  std::string_view parameters = s.substr(2, s.size() - 3);
  if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return std::nullopt;
  return parameters;
}

void JoinedSgr::Add(std::string_view s) {
  std::size_t tail = s.rfind("\033[");
  std::optional<std::string_view> parameters;
  if (tail != std::string_view::npos) parameters = SgrParameters(s.substr(tail));
  if (!parameters) {
    // What is held must go out first, or the pen changes would reach the terminal out of order.
    Flush();
    out_ += s;
    return;
  }
  if (tail > 0) {  // what comes before the SGR goes before everything joined to it
    Flush();
    out_ += s.substr(0, tail);
  }
  if (held_ > 0) parameters_ += ';';
  parameters_ += parameters->empty() ? "0" : *parameters;
  alone_ = s.substr(tail);
  ++held_;
}

void JoinedSgr::Flush() {
  if (held_ == 1) {
    out_ += alone_;  // as the description has it: ESC [ m stays so
  } else if (held_ > 1) {
    out_ += "\033[";
    out_ += parameters_;
    out_ += 'm';
  }
  parameters_.clear();
  // With nothing held, another Flush writes nothing, so the destructor may follow an explicit
  // call.
  held_ = 0;
}

}  // namespace forms::terminal
