// The in-memory terminal's quirks: repeats it ignores, erasing without the
// pen's colours. The program's bytes are taken apart into text and escape
// sequences as a terminal takes them, across Feed calls.
#include <vterm.h>

#include <utility>

#include "tests/support/virtual_screen.h"

namespace test_support {
namespace {

// An SGR parameter that sets a colour as libvterm holds it.
std::string Sgr(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return foreground ? "39" : "49";
  std::string lead = foreground ? "38;" : "48;";
  if (VTERM_COLOR_IS_INDEXED(&colour)) return lead + "5;" + std::to_string(colour.indexed.idx);
  return lead + "2;" + std::to_string(colour.rgb.red) + ";" + std::to_string(colour.rgb.green) +
         ";" + std::to_string(colour.rgb.blue);
}

bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

// The pen's colours now, as the SGR sequence that sets them again.
std::string VirtualScreen::PenColours() const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue fg{}, bg{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
  return "\033[" + Sgr(fg.color, true) + ";" + Sgr(bg.color, false) + "m";
}

void VirtualScreen::FeedWithQuirks(std::string_view bytes) {
  std::string in = std::exchange(held_, {});
  in.append(bytes);
  std::string out;
  auto flush = [&] {
    vterm_input_write(vt_, out.data(), out.size());
    out.clear();
  };
  for (std::size_t i = 0; i < in.size();) {
    auto b = static_cast<unsigned char>(in[i]);
    if (b != 0x1B) {
      // A glyph's first byte says what a repeat would repeat: ASCII, or a
      // UTF-8 lead byte. Control bytes and continuation bytes change nothing.
      if (b >= 0x20 && b < 0x7F) last_glyph_ascii_ = true;
      if (b >= 0xC0) last_glyph_ascii_ = false;
      out += in[i++];
      continue;
    }
    if (i + 1 == in.size()) {
      held_ = in.substr(i);
      break;
    }
    if (in[i + 1] != '[') {  // ESC ( B and the like, or a two-byte one
      std::size_t length = in[i + 1] == '(' || in[i + 1] == ')' ? 3 : 2;
      if (i + length > in.size()) {
        held_ = in.substr(i);
        break;
      }
      out.append(in, i, length);
      i += length;
      continue;
    }
    std::size_t end = i + 2;
    while (end < in.size() && !IsFinal(static_cast<unsigned char>(in[end]))) ++end;
    if (end == in.size()) {
      held_ = in.substr(i);
      break;
    }
    const std::string sequence = in.substr(i, end + 1 - i);
    const char final = in[end];
    const bool marked = sequence.size() > 3 && (sequence[2] < '0' || sequence[2] > ';');
    i = end + 1;
    if (final == 'b' && !marked) {
      bool carried_out = quirks_.repeat == TerminalQuirks::Repeat::All ||
                         (quirks_.repeat == TerminalQuirks::Repeat::Ascii && last_glyph_ascii_);
      if (carried_out) out += sequence;
      continue;
    }
    if (!quirks_.erase_in_colour && !marked && (final == 'X' || final == 'K' || final == 'J')) {
      flush();  // the pen as the bytes before have left it
      out += "\033[39;49m" + sequence + PenColours();
      continue;
    }
    out += sequence;
  }
  flush();
}

}  // namespace test_support
