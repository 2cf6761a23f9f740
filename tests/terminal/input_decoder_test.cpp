// The input decoder: a table of byte strings and the events they mean, fed
// whole and split at every position, and the Esc wait with times passed in.
#include "forms/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_inputs.h"

namespace {

using forms::Event;
using forms::Key;
using forms::KeyEvent;
using forms::MouseButton;
using namespace forms::terminal;
using namespace forms::terminal::decoder_inputs;
using namespace std::chrono_literals;
using Clock = InputDecoder::Clock;

Input P(unsigned char ch) { return Event{KeyEvent{Key::Pasted, ch}}; }
constexpr auto Left = MouseButton::Left;
constexpr auto Right = MouseButton::Right;

InputDecoder::Options XtermOptions() {
  InputDecoder::Options options;
  // As the terminal's description would give them: one wins over a built-in form.
  options.key_strings = {{"\033[1;5S", Key::CtrlF4}, {"\033[[Z", Key::CtrlF9}, {"x", Key::Tab}};
  return options;
}

// Feeds the pieces one after another, taking events after each, and then
// lets the Esc wait run out.
std::vector<Input> Decode(const std::vector<std::string>& pieces,
                          InputDecoder::Options options = XtermOptions()) {
  InputDecoder decoder(std::move(options));
  std::vector<Input> events = DecodePieces(decoder, pieces);
  EXPECT_EQ(decoder.held(), 0u);
  return events;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<Input> events;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"plain keys", "a Z~", {C('a'), C(' '), C('Z'), C('~')}},
      {"controls",
       "\t\r\n\x7f\x08\x03",
       {K(Key::Tab), K(Key::Enter), K(Key::Enter), K(Key::Backspace), K(Key::Backspace),
        K(Key::CtrlC)}},
      {"other controls mean nothing", std::string("\x01\x00\x13", 3), {}},
      {"Ctrl+Z", "\x1a", {SuspendKey{}}},
      {"UTF-8 to code page 437",
       "\xc3\xa9\xe2\x96\x91\xe2\x98\xba\xc2\xa0",
       {C(0x82), C(0xB0), C(0x01), C(0xFF)}},
      {"characters without a glyph are dropped", "\xe2\x82\xac\xf0\x9f\x98\x80!", {C('!')}},
      {"broken UTF-8 is dropped", "\xc3(\xe2\x96\xff\xed\xa0\x80\xc0\xaf.", {C('('), C('.')}},
      {"lone Esc", "\033", {K(Key::Escape)}},
      {"two Escapes", "\033\033", {K(Key::Escape), K(Key::Escape)}},
      {"four Escapes",
       "\033\033\033\033",
       {K(Key::Escape), K(Key::Escape), K(Key::Escape), K(Key::Escape)}},
      {"Esc before a control key", "\033\r", {K(Key::Escape), K(Key::Enter)}},
      {"Shift+Tab", "\033[Z", {K(Key::BackTab)}},
      {"arrows, normal and application mode",
       "\033[A\033[B\033[C\033[D\033OA\033OB\033OC\033OD",
       {K(Key::Up), K(Key::Down), K(Key::Right), K(Key::Left), K(Key::Up), K(Key::Down),
        K(Key::Right), K(Key::Left)}},
      {"modified arrows are not arrows", "\033[1;5A\033[1;2D", {}},
      {"Home and End in their forms",
       "\033[H\033[F\033OH\033OF\033[1~\033[4~\033[7~\033[8~\033[1;1H",
       {K(Key::Home), K(Key::End), K(Key::Home), K(Key::End), K(Key::Home), K(Key::End),
        K(Key::Home), K(Key::End), K(Key::Home)}},
      {"Delete", "\033[3~", {K(Key::Delete)}},
      {"keypad in application mode",
       "\033OM\033Op\033Oy\033Ok\033On",
       {K(Key::Enter), C('0'), C('9'), C('+'), C('.')}},
      {"xterm Ctrl+F keys",
       "\033[15;5~\033[18;5~\033[19;5~\033[20;5~\033[21;5~",
       {K(Key::CtrlF5), K(Key::CtrlF7), K(Key::CtrlF8), K(Key::CtrlF9), K(Key::CtrlF10)}},
      {"xterm F4 with Ctrl and Alt",
       "\033[1;3S\033[14;5~\033[14;3~\033O5S",
       {K(Key::AltF4), K(Key::CtrlF4), K(Key::AltF4), K(Key::CtrlF4)}},
      {"the terminal's own key string", "\033[1;5S\033[[Z", {K(Key::CtrlF4), K(Key::CtrlF9)}},
      {"a printable key string is ignored", "x", {C('x')}},
      {"rxvt Ctrl+F keys",
       "\033[14^\033[15^\033[18^\033[19^\033[20^\033[21^",
       {K(Key::CtrlF4), K(Key::CtrlF5), K(Key::CtrlF7), K(Key::CtrlF8), K(Key::CtrlF9),
        K(Key::CtrlF10)}},
      {"Alt+F4 as Esc and F4", "\033\033[14~\033\033OS", {K(Key::AltF4), K(Key::AltF4)}},
      {"Alt with a character", "\033a\033\xc3\xa9", {}},
      {"Esc and at once another key",
       "\033\033[21;5~\033\033[B\033\033OA\033\033[<0;5;5M",
       {K(Key::Escape), K(Key::CtrlF10), K(Key::Escape), K(Key::Down), K(Key::Escape), K(Key::Up),
        K(Key::Escape), M(Press, Left, 4, 4)}},
      {"Esc and at once a string",
       "\033\033]0;title\007a\033\033 ",
       {K(Key::Escape), C('a'), K(Key::Escape), K(Key::AltSpace)}},
      {"Alt+Space and Alt+-", "\033 \033-", {K(Key::AltSpace), K(Key::AltMinus)}},
      {"plain function keys", "\033OP\033OS\033[15~\033[24~\033[[A\033[[D", {}},
      {"rxvt Shift forms", "\033[7$\033[2$", {}},
      {"SGR mouse click",
       "\033[<0;10;5M\033[<0;10;5m",
       {M(Press, Left, 9, 4), M(Release, Left, 9, 4)}},
      {"SGR mouse drag and right button",
       "\033[<0;1;1M\033[<32;2;1M\033[<34;3;1M\033[<2;3;1m",
       {M(Press, Left, 0, 0), M(Drag, Left, 1, 0), M(Drag, Right, 2, 0), M(Release, Right, 2, 0)}},
      {"SGR wheel",
       "\033[<64;5;5M\033[<65;5;5M\033[<64;5;5m",
       {M(Press, MouseButton::WheelUp, 4, 4), M(Press, MouseButton::WheelDown, 4, 4)}},
      {"SGR with modifier bits",
       "\033[<16;4;4M\033[<8;4;4m",
       {M(Press, Left, 3, 3), M(Release, Left, 3, 3)}},
      {"SGR reports that mean nothing",
       "\033[<35;4;4M\033[<0;0;4M\033[<128;4;4M\033[<0;4M\033[<0;9999999;4M",
       {}},
      {"X10 mouse",
       "\033[M !!\033[M@\"!\033[M#\"!\033[Ma%&",
       {M(Press, Left, 0, 0), M(Drag, Left, 1, 0), M(Release, Left, 1, 0),
        M(Press, MouseButton::WheelDown, 4, 5)}},
      {"X10 release after the right button",
       "\033[M\"++\033[M#++",
       {M(Press, Right, 10, 10), M(Release, Right, 10, 10)}},
      {"unknown sequences are swallowed whole",
       "\033[?1;2c\033[201~a\033[I\033[38;5;1m\033O9z\033[1 q\033[>1c",
       {C('a')}},
      {"the terminal's kind and version",
       "\033[>83;40900;0c\033[>84;0;0c",
       {TerminalId{83, 40900}, TerminalId{84, 0}}},
      {"a paste types, whatever it holds",
       "\033[200~a \r\nb\tc\rd\x01\x7f\033[A\xc3\xa9\033[201~e\r",
       {P('a'), P(' '), P(' '), P('b'), P(' '), P('c'), P(' '), P('d'), P('['), P('A'), P(0x82),
        C('e'), K(Key::Enter)}},
      {"a paste ending in a line end", "\033[200~a\r\033[201~", {P('a'), P(' ')}},
      {"Esc before a paste", "\033\033[200~\033\033[201~", {K(Key::Escape)}},
      {"a start mark inside a paste",
       "\033[200~a\033[200~b\033[200\033[201~c",
       {P('a'), P('b'), P('['), P('2'), P('0'), P('0'), C('c')}},
      {"strings up to BEL or ST",
       "\033]0;title\007a\033P1$r0m\033\\b\033_apc\033\\c",
       {C('a'), C('b'), C('c')}},
      {"an Esc inside a string ends it", "\033]0;tit\033[Ab", {K(Key::Up), C('b')}},
      {"a sequence broken by a control byte", "\033[12\ra", {K(Key::Enter), C('a')}},
  };
  return cases;
}

TEST(InputDecoder, Table) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode({c.bytes}), c.events);
  }
}

// Bytes split anywhere between reads mean the same.
TEST(InputDecoder, SplitAtEveryPosition) {
  for (const Case& c : Cases()) {
    for (std::size_t at = 1; at < c.bytes.size(); ++at) {
      SCOPED_TRACE(testing::Message() << c.what << ", split at " << at);
      ASSERT_EQ(Decode({c.bytes.substr(0, at), c.bytes.substr(at)}), c.events);
    }
  }
}

// Alt with the eighth bit set, as xterm sends it by default: only the two
// keys that open the window menu change; every other character is typed.
TEST(InputDecoder, EightBitMeta) {
  struct MetaCase {
    bool utf8;
    bool meta;
    std::string bytes;
    std::vector<Input> events;
  };
  const MetaCase cases[] = {
      {true,
       true,
       "\xc2\xa0\xc2\xad\xc3\xa1-",
       {K(Key::AltSpace), K(Key::AltMinus), C(0xA0), C('-')}},
      {true, false, "\xc2\xa0\xc2\xad", {C(0xFF)}},  // no-break space; no glyph for the soft hyphen
      {false,
       true,
       "\xa0\xad\xe1"
       "a",
       {K(Key::AltSpace), K(Key::AltMinus), C('a')}},
      {false, false, "\xa0\xad", {}},
      {true, true, "\033[200~\xc2\xa0\033[201~", {P(0xFF)}},  // pasted, it is a character
  };
  for (const MetaCase& c : cases) {
    InputDecoder::Options options;
    options.utf8 = c.utf8;
    options.eight_bit_meta = c.meta;
    for (std::size_t at = 0; at < c.bytes.size(); ++at) {
      SCOPED_TRACE(testing::Message()
                   << c.bytes << " utf8 " << c.utf8 << " meta " << c.meta << ", split at " << at);
      std::vector<std::string> pieces = {c.bytes};
      if (at > 0) pieces = {c.bytes.substr(0, at), c.bytes.substr(at)};
      EXPECT_EQ(Decode(pieces, options), c.events);
    }
  }
}

TEST(InputDecoder, NonUtf8LocaleTakesAsciiOnly) {
  InputDecoder::Options options;
  options.utf8 = false;
  EXPECT_EQ(Decode({"a\xc3\xa9\x82z"}, options), (std::vector<Input>{C('a'), C('z')}));
}

TEST(InputDecoder, LoneEscWaitsForTheWait) {
  InputDecoder decoder(InputDecoder::Options{.escape_wait = 30ms});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Feed("\033");
  EXPECT_EQ(decoder.Next(kStart), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), kStart + 30ms);
  EXPECT_EQ(decoder.Next(kStart + 29ms), std::nullopt);
  EXPECT_EQ(decoder.Next(kStart + 30ms), K(Key::Escape));
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  EXPECT_EQ(decoder.Next(kStart + 31ms), std::nullopt);
}

TEST(InputDecoder, BytesWithinTheWaitMakeASequence) {
  InputDecoder decoder(InputDecoder::Options{.escape_wait = 30ms});
  decoder.Feed("\033");
  EXPECT_EQ(decoder.Next(kStart), std::nullopt);
  decoder.Feed("[");
  EXPECT_EQ(decoder.Next(kStart + 20ms), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), kStart + 50ms);  // the wait starts again with each read
  decoder.Feed("Z");
  EXPECT_EQ(decoder.Next(kStart + 40ms), K(Key::BackTab));
}

// A sequence or string that stops coming is dropped after the wait, so the
// keys typed after it count again.
TEST(InputDecoder, UnfinishedSequencesEndAfterTheWait) {
  for (std::string start : {"\033[1;", "\033]0;title", "\033O", "\033P", "\033[M!"}) {
    SCOPED_TRACE(start);
    InputDecoder decoder(InputDecoder::Options{.escape_wait = 30ms});
    decoder.Feed(start);
    EXPECT_EQ(decoder.Next(kStart), std::nullopt);
    EXPECT_EQ(decoder.Next(kStart + 30ms), std::nullopt);
    EXPECT_EQ(decoder.Deadline(), std::nullopt);
    decoder.Feed("a");
    EXPECT_EQ(decoder.Next(kStart + 40ms), C('a'));
  }
}

// A paste whose end mark never comes ends after the paste wait: the keys
// typed after it are keys again.
TEST(InputDecoder, UnendedPasteEndsAfterItsWait) {
  InputDecoder decoder(InputDecoder::Options{.escape_wait = 30ms, .paste_wait = 500ms});
  decoder.Feed("\033[200~a\r");
  EXPECT_EQ(decoder.Next(kStart), P('a'));
  EXPECT_EQ(decoder.Next(kStart), std::nullopt);  // a line end, or CR LF?
  EXPECT_EQ(decoder.Deadline(), kStart + 500ms);
  EXPECT_EQ(decoder.Next(kStart + 499ms), std::nullopt);
  EXPECT_EQ(decoder.Next(kStart + 500ms), P(' '));
  EXPECT_EQ(decoder.Next(kStart + 500ms), std::nullopt);  // and the paste is over
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Feed("\r");
  EXPECT_EQ(decoder.Next(kStart + 501ms), K(Key::Enter));
  // Bytes that keep coming keep the paste open.
  decoder.Feed("\033[200~a");
  EXPECT_EQ(decoder.Next(kStart + 600ms), P('a'));
  EXPECT_EQ(decoder.Next(kStart + 600ms), std::nullopt);
  decoder.Feed("b");
  EXPECT_EQ(decoder.Next(kStart + 1050ms), P('b'));
  EXPECT_EQ(decoder.Next(kStart + 1050ms), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), kStart + 1550ms);
  decoder.Feed("\r");
  EXPECT_EQ(decoder.Next(kStart + 1500ms), std::nullopt);
}

// A paste that never ends gives the keyboard back at its longest, however
// often keys come: Ctrl+F4 typed into it each 400 ms is pasted text until
// then, and the key itself from then on.
TEST(InputDecoder, APasteEndsAtItsLongestWhateverComes) {
  InputDecoder decoder(
      InputDecoder::Options{.escape_wait = 30ms, .paste_wait = 500ms, .paste_longest = 2s});
  const std::vector<Input> pasted_ctrl_f4 = {P('['), P('1'), P(';'), P('5'), P('S')};
  decoder.Feed("\033[200~");
  EXPECT_EQ(decoder.Next(kStart), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), kStart + 500ms);
  auto at = kStart;
  for (int i = 1; i <= 4; ++i) {
    at = kStart + i * 400ms;
    SCOPED_TRACE(i);
    decoder.Feed("\033[1;5S");
    std::vector<Input> events;
    while (auto input = decoder.Next(at)) events.push_back(*input);
    EXPECT_EQ(events, pasted_ctrl_f4);
    EXPECT_EQ(decoder.Deadline(), std::min(at + 500ms, kStart + 2s));
  }
  // A start mark again changes nothing: the paste began with the first.
  decoder.Feed("\033[200~");
  EXPECT_EQ(decoder.Next(kStart + 1900ms), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), kStart + 2s);
  decoder.Feed("\033[1;5S");
  EXPECT_EQ(decoder.Next(kStart + 2s), K(Key::CtrlF4));
  EXPECT_EQ(decoder.Next(kStart + 2s), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

// What was read before the paste's longest stays pasted, however long it
// waits to be taken; the deadline alone ends a paste that holds nothing.
TEST(InputDecoder, APasteEndsWithWhatWasReadBeforeItsLongest) {
  InputDecoder decoder(InputDecoder::Options{.paste_wait = 5s, .paste_longest = 2s});
  decoder.Feed("\033[200~a\rb");
  EXPECT_EQ(decoder.Next(kStart), P('a'));
  EXPECT_EQ(decoder.Next(kStart + 3s), P(' '));
  EXPECT_EQ(decoder.Next(kStart + 3s), P('b'));
  EXPECT_EQ(decoder.Next(kStart + 3s), std::nullopt);
  decoder.Feed("\r");
  EXPECT_EQ(decoder.Next(kStart + 3s), K(Key::Enter));

  decoder.Feed("\033[200~x\033[20");  // the start of an end mark, and no more
  EXPECT_EQ(decoder.Next(kStart + 10s), P('x'));
  EXPECT_EQ(decoder.Next(kStart + 10s), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), kStart + 12s);
  EXPECT_EQ(decoder.Next(kStart + 12s), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Feed("y");
  EXPECT_EQ(decoder.Next(kStart + 12s), C('y'));
}

// A long paste or an endless string is taken as it comes, not held.
TEST(InputDecoder, MemoryStaysBounded) {
  InputDecoder decoder(InputDecoder::Options{});
  decoder.Feed("\033]");
  std::string chunk(65536, 'x');
  for (int i = 0; i < 64; ++i) {
    decoder.Feed(chunk);
    EXPECT_EQ(decoder.Next(kStart), std::nullopt);
    ASSERT_LE(decoder.held(), 16u);
  }
  decoder.Feed("\033[");
  decoder.Feed(std::string(100000, '1'));
  EXPECT_EQ(decoder.Next(kStart), std::nullopt);
  EXPECT_LE(decoder.held(), 16u);
  decoder.Feed("~q");
  EXPECT_EQ(decoder.Next(kStart), C('q'));
  decoder.Feed("\033[200~");
  for (int i = 0; i < 64; ++i) {
    decoder.Feed(chunk);
    int pasted = 0;
    while (decoder.Next(kStart) == P('x')) ++pasted;
    ASSERT_EQ(pasted, 65536);
    ASSERT_LE(decoder.held(), 16u);
  }
  decoder.Feed("\033[201~r");
  EXPECT_EQ(decoder.Next(kStart), C('r'));
  decoder.Feed(std::string(1000000, '\033'));  // each one an Escape, none held back long
  int escapes = 0;
  while (decoder.Next(kStart + 1s)) ++escapes;
  while (decoder.Next(kStart + 2s)) ++escapes;  // the last two wait to see if more come
  EXPECT_EQ(escapes, 1000000);
}

}  // namespace
