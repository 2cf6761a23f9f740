// The terminal's answers in the input decoder: what they are read as, and
// answers split over slow reads while the backend waits for them, with
// times passed in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_inputs.h"
#include "forms/terminal/input_decoder.h"

namespace {

using forms::Key;
using namespace forms::terminal;
using namespace forms::terminal::decoder_inputs;
using namespace std::chrono_literals;

// Whole or split anywhere, the answers are never keys.
TEST(InputAnswers, AnswersAreNeverKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Input> events;
  };
  const Case cases[] = {
      {"cursor reports", "\033[2;3R\033[25;80R", {CursorReport{1, 2}, CursorReport{24, 79}}},
      {"on the first row: F3 with modifiers, which means nothing", "\033[1;5R\033[1;2R", {}},
      {"reports without a column mean nothing", "\033[5R\033[2;0R", {}},
      {"the kind, the attributes, then a key",
       "\033[>84;0;0c\033[?1;2c\033[?64;1;2;6;9;15;16;17;18;21;22;28ca",
       {TerminalId{84, 0}, C('a')}},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at < c.bytes.size(); ++at) {
      SCOPED_TRACE(testing::Message() << c.what << ", split at " << at);
      InputDecoder decoder(InputDecoder::Options{});
      std::vector<std::string> pieces = {c.bytes};
      if (at > 0) pieces = {c.bytes.substr(0, at), c.bytes.substr(at)};
      EXPECT_EQ(DecodePieces(decoder, pieces), c.events);
    }
  }
}

// GNU screen's answer over a slow link, in two reads 200 ms apart, split
// anywhere: while answers are due it is taken whole, never typed. Without
// the wait its head is dropped after the Esc wait and its tail typed.
TEST(InputAnswers, AnAnswerInTwoSlowPartsIsTakenWhole) {
  const std::string answer = "\033[>83;40900;0c";
  for (std::size_t at = 1; at < answer.size(); ++at) {
    SCOPED_TRACE(testing::Message() << "split at " << at);
    InputDecoder decoder(InputDecoder::Options{.escape_wait = 50ms});
    decoder.ExpectAnswers(kStart + 3s);
    decoder.Feed(answer.substr(0, at));
    EXPECT_EQ(decoder.Next(kStart + 10ms), std::nullopt);
    EXPECT_EQ(decoder.Deadline(), kStart + 3s);
    EXPECT_EQ(decoder.Next(kStart + 200ms), std::nullopt);
    decoder.Feed(answer.substr(at));
    EXPECT_EQ(decoder.Next(kStart + 210ms), (Input{TerminalId{83, 40900}}));
    EXPECT_EQ(decoder.Next(kStart + 4s), std::nullopt);
  }
  InputDecoder unwaited(InputDecoder::Options{.escape_wait = 50ms});
  unwaited.Feed("\033[>83;");
  EXPECT_EQ(unwaited.Next(kStart + 10ms), std::nullopt);
  EXPECT_EQ(unwaited.Next(kStart + 200ms), std::nullopt);
  unwaited.Feed("40900;0c");
  EXPECT_EQ(unwaited.Next(kStart + 210ms), C('4'));
}

// The wait for answers ends with the answer asked for last, or at its time:
// then an Esc is the Escape key after the Esc wait again, and a part of an
// answer is dropped. Until then a lone Esc waits too (it may start one).
TEST(InputAnswers, TheWaitEndsWithTheLastAnswerOrAtItsTime) {
  InputDecoder decoder(InputDecoder::Options{.escape_wait = 50ms});
  decoder.ExpectAnswers(kStart + 3s);
  decoder.Feed("\033");
  EXPECT_EQ(decoder.Next(kStart), std::nullopt);
  EXPECT_EQ(decoder.Next(kStart + 1s), std::nullopt);
  decoder.Feed("[2;3R\033[?1;2");  // a cursor report, then the last answer's head
  EXPECT_EQ(decoder.Next(kStart + 1s), (Input{CursorReport{1, 2}}));
  EXPECT_EQ(decoder.Next(kStart + 2s), std::nullopt);
  decoder.Feed("c\033");
  EXPECT_EQ(decoder.Next(kStart + 2s), std::nullopt);
  EXPECT_EQ(decoder.Deadline(), kStart + 2s + 50ms);
  EXPECT_EQ(decoder.Next(kStart + 2s + 50ms), K(Key::Escape));

  InputDecoder unanswered(InputDecoder::Options{.escape_wait = 50ms});
  unanswered.ExpectAnswers(kStart + 3s);
  unanswered.Feed("\033[>0;1");
  EXPECT_EQ(unanswered.Next(kStart + 1s), std::nullopt);
  EXPECT_EQ(unanswered.Next(kStart + 3s), std::nullopt);  // given up: dropped
  EXPECT_EQ(unanswered.Deadline(), std::nullopt);
  unanswered.Feed("\033");
  EXPECT_EQ(unanswered.Next(kStart + 3s), std::nullopt);
  EXPECT_EQ(unanswered.Next(kStart + 3s + 50ms), K(Key::Escape));
  // Keys are not held back meanwhile.
  InputDecoder typing(InputDecoder::Options{.escape_wait = 50ms});
  typing.ExpectAnswers(kStart + 3s);
  typing.Feed("a\033[A\033 ");
  EXPECT_EQ(typing.Next(kStart), C('a'));
  EXPECT_EQ(typing.Next(kStart), K(Key::Up));
  EXPECT_EQ(typing.Next(kStart), K(Key::AltSpace));
}

}  // namespace
