// A joke file written by jestpane-jokes make from UTF-8 text, shown by the
// viewer in a real terminal, accents and all.
#include <string>

#include "tests/e2e/jestpane_session.h"
#include "tests/jestpane-jokes/support/run_tool.h"

namespace e2e {
namespace {

TEST(MadeFile, TheViewerShowsItsJokesAccentsAndAll) {
  const std::vector<Joke> jokes = {
      // UTF-8, as a user writes them
      {"Où va le café quand il pleut?", "Il reste au chaud, señor: £½ le kilo."},
      {"Warum ist der Bär so müde?", "Er hat zu viel Honig gegessen, ÄÖÜ ß."},
      {"¿Qué hace una vaca en la niña?", "Muuuu… no: «Mu», dice."},
  };
  ScratchDir dir;
  std::string text = "# Our jokes\n\n";
  for (const Joke& joke : jokes) text += joke.question + "\t" + joke.answer + "\n";
  // make refuses the ellipsis, which code page 437 lacks, and writes nothing.
  dir.Write("jokes.txt", text);
  ToolRun refused = RunTool({"make", "-o", kJokeFileName.data(), "jokes.txt"}, dir.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("jokes.txt:5:37: \"…\" (U+2026) is not in code page 437; write ... "
                             "instead"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(dir / kJokeFileName));

  std::vector<Joke> fixed = jokes;
  fixed[2].answer = "Muuuu... no: «Mu», dice.";
  text = "# Our jokes\n\n";
  for (const Joke& joke : fixed) text += joke.question + "\t" + joke.answer + "\n";
  dir.Write("jokes.txt", text);
  ToolRun made = RunTool({"make", "-o", kJokeFileName.data(), "jokes.txt"}, dir.path());
  ASSERT_EQ(made.status, 0) << made.err;

  // The jokes as the viewer holds them: code page 437 bytes.
  std::vector<Joke> held;
  for (const Joke& joke : fixed) held.push_back({Cp437(joke.question), Cp437(joke.answer)});
  std::vector<Joke> picks = PredictedJokes(held, 2);
  PtyTerminal t(JestpaneOptions(dir));
  ASSERT_TRUE(t.WaitUntil([&] { return Text1Line(t.screen()) == Field(picks[0].question); }))
      << t.Dump();
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(picks[0].answer); }))
      << t.Dump();
  // The terminal shows the letters themselves, not stand-ins.
  std::u32string shown;
  for (int col = kTextCol; col < kTextCol + kTextWidth; ++col)
    shown += t.screen().cell(col, kText2Row).code;
  EXPECT_EQ(shown.substr(0, Decode(FromCp437(picks[0].answer)).size()),
            Decode(FromCp437(picks[0].answer)));
  t.Send("\r\r");
  ASSERT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(picks[1].answer); }))
      << t.Dump();
  EXPECT_EQ(Text1Line(t.screen()), Field(picks[1].question));
}

TEST(MadeFile, MakeWritesNoJokeFileToATerminal) {
  ScratchDir dir;
  LaunchOptions options;
  options.program = JESTPANE_JOKES_BINARY;
  options.args = {"make"};
  options.directory = dir.path();
  PtyTerminal t(options);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(2)) << t.Dump();
  EXPECT_GE(RowWith(t.screen(), "jestpane-jokes: make: a joke file is no text for the terminal"), 0)
      << t.Dump();
}

}  // namespace
}  // namespace e2e
