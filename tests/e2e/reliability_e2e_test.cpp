// Abuse: every way out restores the terminal, stops and continues, data that
// looks like terminal commands, input storms, huge files, and idling.
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"
#include "tests/support/process_info.h"

namespace e2e {
namespace {

using test_support::CpuTicks;
using test_support::OpenFiles;
using test_support::ProcessState;
using test_support::StatusValue;

#ifdef E2E_SANITIZED
// Under a sanitizer the long-run test is skipped, and the file-size test writes smaller files and
// leaves out its memory limits, since the sanitizer's own memory would drown the program's.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Both text lines are compared along with the form, so a screen that is only partly drawn, or that
// already shows an answer, does not count as the first one.
bool FirstScreenShown(const VirtualScreen& s, const Joke& first) {
  return FormShown(s) && Text1Line(s) == Field(first.question) &&
         Text2Line(s) == Field(kStartPrompt);
}

// Each case starts the program afresh in a directory of its own, waits until it is ready for
// input, ends it in one way, and then checks the exit status before the state of the terminal.
TEST(Reliability, EveryWayOutPutsTheTerminalBack) {
  std::vector<Joke> jokes = NumberedJokes(40);
  Joke first = PredictedJokes(jokes, 1)[0];
  struct Case {
    std::string_view name;
    bool joke_file;
    // The directory is handed over as well as the terminal, because the failure report is brought
    // about by removing the joke file under the running program.
    std::function<void(PtyTerminal&, const ScratchDir&)> end;
    std::vector<ExitStatus> statuses;  // any of these
    // When true, the screen must be cleared at the end. False means only that the screen is not
    // checked, not that it has to keep its contents.
    bool cleared;
  };
  // The returned function holds its own copy of the keys, because it runs long after this call's
  // parameter is gone.
  auto send = [](std::string keys) {
    return [keys](PtyTerminal& t, const ScratchDir&) { t.Send(keys); };
  };
  auto signal = [](int sig) { return [sig](PtyTerminal& t, const ScratchDir&) { t.Signal(sig); }; };
  const Case cases[] = {
      {"the quit button",
       true,
       send(keys::Click(kCommand2ClickCol, kButtonRow)),
       {ExitStatus::Exited(0)},
       true},
      {"a failure report",
       true,
       [](PtyTerminal& t, const ScratchDir& d) {
         // The first Enter shows the answer to the joke already on the screen; the second picks a
         // new joke, finds no file and ends the program with 255. The file must therefore go
         // before the keys are sent, and after the first screen is up.
         d.Remove(kJokeFileName);
         t.Send("\r\r");
       },
       {ExitStatus::Exited(255)},
       false},
      {"the missing-file box", false, send("\r"), {ExitStatus::Exited(0)}, false},
      {"SIGTERM", true, signal(SIGTERM), {ExitStatus::Signaled(SIGTERM)}, false},
      {"SIGHUP",
       true,
       signal(SIGHUP),
       {ExitStatus::Signaled(SIGHUP), ExitStatus::Exited(129)},
       false},
      {"SIGINT from outside", true, signal(SIGINT), {ExitStatus::Signaled(SIGINT)}, false},
      {"SIGSEGV", true, signal(SIGSEGV), {ExitStatus::Signaled(SIGSEGV)}, false},
      {"SIGABRT", true, signal(SIGABRT), {ExitStatus::Signaled(SIGABRT)}, false},
      {"Ctrl+C typed", true, send(std::string(keys::kCtrlC)), {ExitStatus::Signaled(SIGINT)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.joke_file) dir.Write(kJokeFileName, JokeFile("40", jokes));
    PtyTerminal t(JestpaneOptions(dir));
    // Without a joke file there is no form to wait for, so the row with the box's OK stands for
    // readiness. Keys or signals sent earlier could reach the program before it has changed the
    // terminal.
    ASSERT_TRUE(t.WaitUntil([&] {
      return c.joke_file ? FirstScreenShown(t.screen(), first) : RowWith(t.screen(), "OK") >= 0;
    })) << t.Dump();
    // This gives the check after the end its meaning: had the modes never been changed, finding
    // them restored would prove nothing.
    ASSERT_FALSE(t.TermiosChanges().empty()) << "the terminal is not in raw mode while it runs";
    c.end(t, dir);
    // Waiting for the end also reads the program's last output into the screen, so the checks
    // below see the sequences it sent on its way out.
    std::optional<ExitStatus> status = t.WaitExit();
    ASSERT_TRUE(status.has_value()) << t.Dump();
    // SIGHUP is the case with two accepted ends: death by the signal itself, or exit code 129,
    // which is the shell's 128 plus signal number 1.
    EXPECT_NE(std::find(c.statuses.begin(), c.statuses.end(), *status), c.statuses.end())
        << *status << "\n"
        << t.Dump();
    EXPECT_TRUE(Restored(t));
    if (c.cleared) {
      EXPECT_TRUE(Cleared(t.screen()));
    }
  }
}

TEST(Reliability, AStopGivesTheTerminalBackAndTheContinueRedrawsEverything) {
  ScratchDir dir;
  std::vector<Joke> jokes = NumberedJokes(40);
  dir.Write(kJokeFileName, JokeFile("40", jokes));
  Joke first = PredictedJokes(jokes, 1)[0];
  PtyTerminal t(JestpaneOptions(dir));
  ASSERT_TRUE(t.WaitUntil([&] { return FirstScreenShown(t.screen(), first); })) << t.Dump();
  // Taken before the stop, this is the picture the program must bring back after the continue.
  std::string picture = GlyphPicture(t.screen());
  t.Signal(SIGTSTP);
  // 'T' is the kernel's state letter for a stopped process. Signal returns before the stop has
  // taken effect, so the state has to be waited for.
  ASSERT_TRUE(t.WaitUntil([&] { return ProcessState(t.pid()) == 'T'; })) << t.Dump();
  // What the program wrote just before stopping may still be unread; it has to reach the screen
  // before the modes are judged.
  t.WaitQuiet();
  EXPECT_TRUE(Restored(t));
  // Meanwhile the shell writes over the screen.
  t.screen().FeedFromElsewhere(
      "\033[0m\033[2J\033[H$ jobs\r\n[1]+  Stopped    jestpane\r\n$ fg\r\n");
  t.Signal(SIGCONT);
  // The shell's text has replaced the whole screen, so the old picture returns only if the program
  // draws everything again, not just what changed since its own last drawing.
  ASSERT_TRUE(t.WaitUntil([&] { return GlyphPicture(t.screen()) == picture; })) << t.Dump();
  EXPECT_FALSE(t.TermiosChanges().empty()) << "raw mode is not back";
  EXPECT_NE(t.screen().mouse_mode(), 0) << "mouse reporting is not back";
  t.Send("\r");
  EXPECT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(first.answer); }))
      << t.Dump();
  t.Send(keys::kCtrlF4);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0));
  EXPECT_TRUE(Restored(t));
}

// Whether the bytes hold a C1 control as UTF-8 (U+0080..U+009F), or a byte
// that is no part of a well-formed UTF-8 sequence (a bare 8-bit control).
bool HoldsC1OrStrayBytes(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte gives the number of bytes that follow. 0x80 to 0xBF cannot start a sequence,
    // 0xC0 and 0xC1 could only encode ASCII in overlong form, and from 0xF5 on the code would lie
    // beyond U+10FFFF; all of these give -1.
    int extra = lead < 0x80                   ? 0
                : lead >= 0xC2 && lead < 0xE0 ? 1
                : lead >= 0xE0 && lead < 0xF0 ? 2
                : lead >= 0xF0 && lead < 0xF5 ? 3
                                              : -1;
    // A sequence cut off by the end of the bytes counts as stray too.
    if (extra < 0 || i + extra >= bytes.size()) return true;
    // The mask keeps the lead byte's payload bits: 0x1F for one following byte, 0x0F for two, 0x07
    // for three. For C2 9B that is 0x02, and the loop makes it 0x02 << 6 | 0x1B = 0x9B, a C1
    // control.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return true;
      code = code << 6 | (next & 0x3F);
    }
    if (code >= 0x80 && code < 0xA0) return true;
    i += 1 + extra;
  }
  return false;
}

TEST(Reliability, TerminalCommandsInTheJokeFileShowAsGlyphs) {
  // The literals are split after \x9B because a hex escape takes in every hex digit that follows,
  // so the 2 or the 31 would become part of it.
  const Joke joke = {
      "Title\033]0;pwned\007 bell\007 csi\x9B"
      "2J clear\033[2J end",
      "Answer\033[2J\x9B"
      "31m red\033]2;pwned\007 done\033c",
  };
  ScratchDir dir;
  dir.Write(kJokeFileName, JokeFile("1", {joke}));
  PtyTerminal t(JestpaneOptions(dir));
  FormView view{FromCp437(joke.question), std::string(kStartPrompt)};
  std::string picture = Normalized(FormGlyphs(view));
  ASSERT_TRUE(t.WaitUntil([&] { return GlyphPicture(t.screen()) == picture; })) << t.Dump();
  EXPECT_EQ(Text1Line(t.screen()), Field(joke.question));
  // The search for a clear begins here, so that one sent while the program was starting up does
  // not count against the answer.
  std::size_t before_answer = t.screen().log().size();
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(joke.answer); })) << t.Dump();
  EXPECT_TRUE(FormShown(t.screen())) << t.Dump();
  // 0xB0 is the light shade character, which belongs in this corner; a clear carried out by the
  // terminal would have left a blank.
  EXPECT_EQ(t.screen().cell(0, 0).cp437, 0xB0) << "the screen was cleared";
  EXPECT_EQ(t.screen().title_changes(), 0) << t.screen().title();
  EXPECT_EQ(t.screen().bells(), 0);
  const std::string& log = t.screen().log();
  EXPECT_EQ(log.find("\033]"), std::string::npos) << "an OSC sequence reached the terminal";
  EXPECT_EQ(log.find('\007'), std::string::npos) << "a BEL reached the terminal";
  EXPECT_EQ(log.find("\033[2J", before_answer), std::string::npos)
      << "a clear reached the terminal";
  EXPECT_EQ(log.find("\033c"), std::string::npos) << "a reset reached the terminal";
  EXPECT_FALSE(HoldsC1OrStrayBytes(log)) << "an 8-bit control reached the terminal";
}

TEST(Reliability, AStormOfClicksIsHandledInOrderOneStepEach) {
  ScratchDir dir;
  std::vector<Joke> jokes = NumberedJokes(40);
  dir.Write(kJokeFileName, JokeFile("40", jokes));
  constexpr int kClicks = 3001;
  // The first screen already shows picks[0]. Odd clicks show an answer and even ones pick the next
  // joke, so 3001 clicks make 1500 further picks: 1501 in all, ending on the answer to the last.
  std::vector<Joke> picks = PredictedJokes(jokes, 1 + kClicks / 2);
  PtyTerminal t(JestpaneOptions(dir));
  ASSERT_TRUE(t.WaitUntil([&] { return FirstScreenShown(t.screen(), picks[0]); })) << t.Dump();
  std::optional<int> files = OpenFiles(t.pid());
  std::string storm;
  // Enter, Space and a mouse click take turns at the same button, so keyboard and mouse input have
  // to be kept in order with each other.
  for (int i = 0; i < kClicks; ++i)
    storm += i % 3 == 0 ? "\r" : i % 3 == 1 ? " " : keys::Click(kCommand1ClickCol, kButtonRow);
  t.Send(storm);
  // An odd number of clicks: the answer of the last joke picked.
  const Joke& last = picks.back();
  EXPECT_TRUE(t.WaitUntil(
      [&] {
        return Text1Line(t.screen()) == Field(last.question) &&
               Text2Line(t.screen()) == Field(last.answer) &&
               Command1Face(t.screen()) == "Another Joke";
      },
      Duration{180'000}))
      << t.Dump();
  // 1501 picks from 40 jokes repeat, so the wait above could match an earlier showing of the same
  // joke. Only once the output rests is the final state known.
  t.WaitQuiet();
  EXPECT_EQ(Text2Line(t.screen()), Field(last.answer)) << "more steps than clicks";
  EXPECT_EQ(OpenFiles(t.pid()), files);
  t.Send(keys::kCtrlF4);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0));
}

// A long run: tens of thousands of clicks leave resident memory and the open
// files where they were after the first few hundred.
TEST(Reliability, ALongRunStaysFlat) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own memory grows with every allocation";
  ScratchDir dir;
  std::vector<Joke> jokes = NumberedJokes(40);
  dir.Write(kJokeFileName, JokeFile("40", jokes));
  PtyTerminal t(JestpaneOptions(dir));
  ASSERT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(kStartPrompt); }))
      << t.Dump();
  // An even number of clicks each time: a question with the new-joke prompt.
  auto clicks = [&t](int count) {
    // Clicks go out in batches of 500, so a count should be a multiple of 500; the even batch size
    // also keeps the total even.
    for (int sent = 0; sent < count; sent += 500) t.Send(std::string(500, '\r'));
    EXPECT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(kNewJokePrompt); },
                            Duration{180'000}));
    // The new-joke prompt appears after every second click, so the wait above can end in the
    // middle of the run; the quiet shows that the rest has been worked through.
    t.WaitQuiet();
  };
  // A warm-up, so that memory taken once and then reused is already part of the figures compared
  // below.
  clicks(1000);
  std::optional<long> rss = StatusValue(t.pid(), "VmRSS");
  std::optional<int> files = OpenFiles(t.pid());
  ASSERT_TRUE(rss && files);
  clicks(30000);
  std::optional<long> rss_after = StatusValue(t.pid(), "VmRSS");
  ASSERT_TRUE(rss_after);
  // 64 kB over 30,000 clicks is about 2 bytes a click, so even a tiny leak on each one goes over
  // the limit.
  EXPECT_LE(*rss_after - *rss, 64)
      << "kB of resident memory gained over 30,000 clicks, from " << *rss << " kB";
  EXPECT_EQ(OpenFiles(t.pid()), files);
  t.Send(keys::kCtrlF4);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0));
}

// Writes `head`, then `filler` repeated up to `size` bytes, then `tail`.
void WriteLarge(const std::filesystem::path& path, const std::string& head,
                const std::string& filler, std::size_t size, const std::string& tail) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << head;
  // The filler is gathered into blocks of at least 1 MiB, so a huge file needs neither a huge
  // string here nor countless small writes. An empty filler leaves the block empty, and both loops
  // test for that because neither would end otherwise.
  std::string block;
  while (!filler.empty() && block.size() < (1u << 20)) block += filler;
  for (std::size_t done = 0; !block.empty() && done < size; done += block.size()) out << block;
  out << tail;
  // Closing flushes what is still buffered, so the checks of the stream and of the file's size
  // below see the finished file.
  out.close();
  ASSERT_TRUE(out.good()) << "cannot write " << path;
  ASSERT_GE(std::filesystem::file_size(path), size + head.size() + tail.size());
}

TEST(Reliability, MemoryStaysSmallWhateverTheFileHolds) {
  std::vector<Joke> jokes = NumberedJokes(40);
  std::vector<Joke> many = NumberedJokes(32000);
  std::string joke_lines;
  for (const Joke& joke : many) joke_lines += JokeLine(joke) + "\r\n";
  const std::vector<Joke> three = {jokes[0], jokes[1], jokes[2]};
  // Under a sanitizer only the picks are checked (its own memory dwarfs the
  // program's), so smaller files do.
  const std::size_t mb = kSanitized ? (1u << 20) / 50 : 1u << 20;
  struct Case {
    std::string_view name;
    std::function<void(const std::filesystem::path&)> write;
    std::vector<Joke> picks;  // the first three
  };
  const Case cases[] = {
      {"a small file",
       [&](const std::filesystem::path& p) { WriteLarge(p, JokeFile("40", jokes), "", 0, ""); },
       PredictedJokes(jokes, 3)},
      {"a count line of 200 MB",
       [&](const std::filesystem::path& p) {
         // The count and its filler form one huge line, with a single joke after it; every pick
         // must therefore be that joke.
         WriteLarge(p, "1 joke", " and more", 200 * mb, "\r\n" + JokeLine(jokes[0]) + "\r\n");
       },
       {jokes[0], jokes[0], jokes[0]}},
      {"a joke line of 200 MB",
       [&](const std::filesystem::path& p) {
         // Here the filler continues the joke's own line, and the picks must still show the joke
         // as it is without it.
         WriteLarge(p, "1\r\n" + JokeLine(jokes[1]), "and so on ", 200 * mb, "\r\n");
       },
       {jokes[1], jokes[1], jokes[1]}},
      {"32,000 jokes behind a count of 32E3",
       [&](const std::filesystem::path& p) { WriteLarge(p, "32E3\r\n" + joke_lines, "", 0, ""); },
       PredictedJokes(many, 3)},
      {"a quoted count without its closing quote in 100 MB",
       [&](const std::filesystem::path& p) {
         // The filler consists of well-formed lines of a fourth joke, yet the picks must come from
         // the three jokes at the head of the file.
         WriteLarge(p, "\"3 jokes\r\n" + JokeFile("", three).substr(2), JokeLine(jokes[3]) + "\r\n",
                    100 * mb, "");
       },
       PredictedJokes(three, 3)},
  };
  // Set by the first case that is measured, so the small file has to stay first in the list.
  long baseline = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.write(dir / kJokeFileName);
    PtyTerminal t(JestpaneOptions(dir));
    ASSERT_TRUE(
        t.WaitUntil([&] { return FirstScreenShown(t.screen(), c.picks[0]); }, Duration{180'000}))
        << t.Dump();
    // Two more picks, each reading the file again; the Tab after them shows
    // when they are done.
    t.Send("\r\r\r\r\t");
    // The four Enters are answer, second pick, answer, third pick. Where all three picks are the
    // same joke, question and prompt already match after the second Enter, so the focus moved by
    // the Tab is what tells that all are done.
    ASSERT_TRUE(t.WaitUntil(
        [&] {
          return Text1Line(t.screen()) == Field(c.picks[2].question) &&
                 Text2Line(t.screen()) == Field(kNewJokePrompt) &&
                 FocusOf(t.screen()) == Focus::Text1;
        },
        Duration{180'000}))
        << t.Dump();
    // VmHWM is the highest resident size so far, and has to be read while the process still
    // exists. A failed reading becomes -1, which the check for a positive peak turns into a
    // failure.
    long peak = StatusValue(t.pid(), "VmHWM").value_or(-1);
    t.Send(keys::kCtrlF4);
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
    RecordProperty(std::string(c.name) + " peak kB", std::to_string(peak));
    if (kSanitized) continue;
    if (baseline == 0) baseline = peak;
    EXPECT_GT(peak, 0);
    // The limit in kB is 16 MB, far below the 100 and 200 MB files, so holding such a file or line
    // in memory cannot pass.
    EXPECT_LT(peak, 16 * 1024) << "peak resident memory in kB";
    EXPECT_LT(peak, baseline + 4 * 1024)
        << "peak resident memory in kB, against " << baseline << " kB for a small file";
  }
}

TEST(Reliability, IdleMeansAsleep) {
  ScratchDir dir;
  std::vector<Joke> jokes = NumberedJokes(40);
  dir.Write(kJokeFileName, JokeFile("40", jokes));
  PtyTerminal t(JestpaneOptions(dir));
  ASSERT_TRUE(t.WaitUntil([&] {
    return FirstScreenShown(t.screen(), PredictedJokes(jokes, 1)[0]);
  })) << t.Dump();
  // Start-up work has to be over before the counters are first read, or it would be charged to the
  // idle time.
  t.WaitQuiet(Duration{300});
  long ticks = CpuTicks(t.pid()).value_or(-1);
  long wakeups = StatusValue(t.pid(), "voluntary_ctxt_switches").value_or(-1);
  // The window of quiet is what is measured, not a wait for something to happen:
  // a program asleep in the kernel uses no CPU and wakes for nothing in it.
  t.WaitQuiet(Duration{2000});
  EXPECT_LE(CpuTicks(t.pid()).value_or(-1) - ticks, 1) << "CPU time used while idle, in ticks";
  // A program that polled every 100 ms would wake about 20 times in the two seconds; the allowance
  // of 2 leaves room only for a stray wake-up.
  EXPECT_LE(StatusValue(t.pid(), "voluntary_ctxt_switches").value_or(-1) - wakeups, 2)
      << "wake-ups while idle";
  t.Send(keys::kCtrlF4);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0));
}

}  // namespace
}  // namespace e2e
