// The check: one pass over the lines as the picks read them, the failures of
// the picks that land on each, and the count's consequences; then the report.
#include "jestpane-jokes/check_report.h"

#include <algorithm>

#include "jestpane-jokes/findings.h"
#include "jestpane-jokes/joke_file_writer.h"
#include "jestpane-jokes/pick_map.h"
#include "jestpane-jokes/utf8_text.h"
#include "jokes/count_item.h"
#include "jokes/joke_line.h"
#include "jokes/joke_steps.h"

namespace jestpane_jokes {
namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }
template <typename Number>
std::string N(Number n) {
  return std::to_string(n);
}
std::string Lines(std::size_t first, std::size_t last) {
  return first == last ? "line " + N(first) : "lines " + N(first) + " to " + N(last);
}
std::string Plural(std::size_t n, std::string_view word) {
  return N(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// A character that the notes on layout follow from line to line.
struct Oddity {
  std::size_t first = 0;  // the first line that has it, 0 for none
  std::size_t more = 0;   // how many more lines do
  char c = 0;
  // Keeps the line and character of the first sighting only; a later one just raises `more`, even
  // when its character differs from `c`. Line numbers passed here start at 2, so 0 is free to mean
  // none.
  void Saw(std::size_t line, char ch) {
    if (first != 0) {
      ++more;
      return;
    }
    first = line;
    c = ch;
  }
};

// Holds the state of a single check. Run sends each line through OnLine, which fills the counters
// and the first findings; the three steps after it read those counters, and Render turns
// everything into text. The findings and sums only ever grow, so one object serves one Run.
class Checker {
 public:
  explicit Checker(SurveyedFile& file) : file_(file), picks_(file.count()) {}
  CheckReport Run();

 private:
  void OnLine(std::size_t number, std::string_view text, bool cut);
  void OnPickedLine(std::size_t number, std::string_view text, bool cut, std::uint32_t states);
  void PicksWithoutALine(std::size_t lines);
  void CountFindings(std::size_t lines);
  void FileFindings(std::size_t lines);
  // A line of 0 stands for the whole file and a column of 0 for none; Render leaves a 0 out of the
  // printed place.
  void Add(Severity severity, std::size_t line, std::string text, std::size_t column = 0) {
    findings_.push_back({severity, line, column, std::move(text)});
  }
  // What the count line says of the count, shown before what follows from it.
  void AddOnCount(Severity severity, std::string text, std::size_t column = 0) {
    count_findings_.push_back({severity, 1, column, std::move(text)});
  }
  // Adds up the pick states that end the viewer, over all causes. The sum decides the exit status
  // and gives the share named in the report's last line.
  void Failing(std::uint64_t states) { failing_states_ += states; }
  std::string Render(std::size_t lines) const;

  // Only a reference: the surveyed file must outlive the checker.
  SurveyedFile& file_;
  PickMap picks_;
  std::vector<Finding> findings_;
  std::vector<Finding> count_findings_;
  std::string count_line_;
  std::size_t shown_ = 0;  // lines that picks land on and that show a joke
  std::size_t failing_lines_ = 0;
  std::uint64_t failing_states_ = 0;
  std::size_t unpicked_ = 0, unpicked_first_ = 0, unpicked_last_ = 0;
  // True once one of those lines holds a character other than a blank.
  bool unpicked_text_ = false;
  bool last_line_has_lf_ = false;
  Oddity lead_, closing_;
};

// The order matters: the number of lines is known only after ReadLines, and the count line, the
// unpicked lines and the oddities that the later steps report are gathered while it runs. Without
// a usable count there are no picks to follow, so that case returns before a line is read.
CheckReport Checker::Run() {
  if (const auto& failure = file_.count_failure()) {
    std::string why = failure->message == forms::failures::kOverflow
                          ? "the count " + QuotedGlyphs(file_.count_item().substr(0, 4)) +
                                " lies outside -32768 to 32767"
                          : std::string(
                                "the file holds no count: it is empty, or holds nothing "
                                "but blanks");
    Add(Severity::Error, 1,
        why + "; the viewer ends at start-up with " + Quote(ViewerReport(*failure)));
    return {Render(0), 1};
  }
  // Passes each line to OnLine and returns how many there were; the steps below need that number
  // to tell which picks run past the end.
  std::size_t lines = file_.ReadLines(
      [this](std::size_t number, std::string_view text, bool cut) { OnLine(number, text, cut); });
  PicksWithoutALine(lines);
  CountFindings(lines);
  FileFindings(lines);
  return {Render(lines), failing_states_ > 0 ? 1 : 0};
}

void Checker::OnLine(std::size_t number, std::string_view text, bool cut) {
  if (number == 1) count_line_ = text;
  // Overwritten by each line, so that after the pass it speaks of the last one.
  last_line_has_lf_ = text.find('\n') != text.npos;
  if (std::uint32_t states = picks_.StatesOf(number)) {
    // The line number 1 can get here too: a negative count sends some picks to the count line.
    OnPickedLine(number, text, cut, states);
  } else if (number >= 2) {
    // Only the first unpicked line sets the start, while the next statement moves the end along
    // with every one.
    if (unpicked_++ == 0) unpicked_first_ = number;
    unpicked_last_ = number;
    unpicked_text_ = unpicked_text_ || text.find_first_not_of(' ') != text.npos;
  }
}

void Checker::OnPickedLine(std::size_t number, std::string_view text, bool cut,
                           std::uint32_t states) {
  // Whatever lies behind these characters has no part in the joke, so the split must not see it.
  std::string_view shown = text.substr(0, kJokeLineCharacters);
  std::string question, answer;
  std::string as_joke = number == 1 ? "the count " + N(picks_.count()) +
                                          " is negative, so some picks read the count line "
                                          "itself as a joke line: "
                                    : "";
  try {
    // The split throws for a line too short to have an answer. The same failure supplies the
    // report text quoted below, so the message cannot drift from what the split does.
    SplitPickedLine(shown, question, answer);
  } catch (const forms::Failure& failure) {
    ++failing_lines_;
    Failing(states);
    std::string what = shown.empty() ? "the line is empty"
                                     : "the line has " + N(shown.size()) +
                                           " characters, fewer than the 72 of a joke line";
    Add(Severity::Error, number,
        as_joke + what + ", so it has no answer: a pick that lands on it (" + PickShare(states) +
            ") ends the viewer with " + Quote(ViewerReport(failure)));
    return;
  }
  ++shown_;
  // The count line gets this one warning and no remarks on its layout, as it was not written as a
  // joke line.
  if (number == 1) {
    Add(Severity::Warning, 1, as_joke + "they show " + QuotedGlyphs(question));
    return;
  }
  // Adds its warnings to `findings_` itself and hands back the two outer characters, which are
  // followed across lines and reported once by FileFindings rather than line by line.
  LineEnds ends = FindInShownLine(number, text, cut, answer, findings_);
  if (ends.lead != ' ') lead_.Saw(number, ends.lead);
  // A closing character of 0 means that a warning has already dealt with this line's end.
  if (ends.closing != 0 && ends.closing != kClosing) closing_.Saw(number, ends.closing);
}

// Picks past the file's end, picks of no line, and a line index too large.
void Checker::PicksWithoutALine(std::size_t lines) {
  std::size_t first = 0, last = 0;
  if (std::uint64_t states = picks_.StatesBeyond(lines, first, last)) {
    // Asks the file itself how a pick of that line fails; the states count as failing only if it
    // names a failure.
    if (auto failure = file_.PickFailure(PickMap::IndexOf(first))) {
      Failing(states);
      // A negative index makes the 16-bit count of lines read go round.
      std::string reach = first > 32767 ? " is negative, so some picks read on for " + N(first) +
                                              (first == last ? "" : " to " + N(last)) +
                                              " lines (the count of lines read goes round)"
                                        : " sends picks as far as line " + N(last);
      Add(Severity::Error, 1,
          "the count " + N(picks_.count()) + reach + ", but the file ends at line " + N(lines) +
              ": a pick of " + Lines(first, last) + " (" + PickShare(states) +
              ") ends the viewer with " + Quote(ViewerReport(*failure)));
    }
  }
  if (std::uint32_t states = picks_.StatesOf(0)) {
    if (auto failure = file_.PickFailure(0)) {
      Failing(states);
      Add(Severity::Error, 1,
          "the count " + N(picks_.count()) + " is negative, so some picks read no line at all (" +
              PickShare(states) + "): the viewer then ends with " + Quote(ViewerReport(*failure)));
    }
  }
  if (const PickReach& reach = picks_.reach(); reach.overflow_states > 0) {
    try {
      // Called only for the failure it throws, whose text goes into the message; the index itself
      // is dropped.
      PickIndex(picks_.count(), reach.overflow_state);
    } catch (const forms::Failure& failure) {
      Failing(reach.overflow_states);
      Add(Severity::Error, 1,
          "the count " + N(picks_.count()) + " is one too many: a pick of its last joke (" +
              PickShare(reach.overflow_states) + ") ends the viewer with " +
              Quote(ViewerReport(failure)));
    }
  }
}

void Checker::CountFindings(std::size_t lines) {
  const std::int16_t count = picks_.count();
  const std::string& name = file_.name();
  if (std::size_t lf = count_line_.find('\n'); lf != count_line_.npos) {
    // With a single line in the file, the line feed is taken as the sign of Unix line ends
    // throughout; with more lines, some carriage return did end a line, so just this line feed is
    // reported, at its column counted from 1.
    if (lines == 1) {
      AddOnCount(
          Severity::Warning,
          "the lines end in a line feed alone (Unix line ends), and only a carriage return ends "
          "a line for the viewer, so it reads the whole file as one single line; convert it "
          "with: unix2dos " +
              name + "  (or: sed -i 's/$/\\r/' " + name + ")");
    } else {
      AddOnCount(
          Severity::Warning,
          "a line feed (code 10) that does not end the count line: only a carriage return ends "
          "a line, so what follows it belongs to line 1 and is never shown",
          lf + 1);
    }
  }
  if (count_line_.starts_with(kByteOrderMark)) {
    AddOnCount(
        Severity::Warning,
        "the file begins with a UTF-8 byte order mark (bytes EF BB BF), which the viewer reads "
        "as the characters " +
            QuotedGlyphs(kByteOrderMark) + " in front of the count");
  }
  std::optional<std::int16_t> whole = NumberValue(file_.count_item());
  // Compares the whole item with the count in use. An item of "12345" gives 1234 from its first
  // four characters, so the two differ; an item that has no value as a whole differs as well.
  const bool cut_short = whole != count;
  if (cut_short) {
    AddOnCount(Severity::Warning, "only the first four characters of the count item count: " +
                                      QuotedGlyphs(file_.count_item()) + " gives " + N(count));
  }
  if (count == 0) {
    AddOnCount(Severity::Warning,
               "the count is 0 (the count line reads " + QuotedGlyphs(count_line_) +
                   "), so every pick reads line 2 and the viewer shows only that joke");
  } else if (count < 0) {
    AddOnCount(Severity::Warning,
               "the count " + N(count) + " is negative, so a pick lands on joke line 2 only " +
                   PickShare(picks_.StatesOf(2)) + "; the others read other lines or none");
  } else if (std::optional<std::string> made = CountLine(static_cast<std::size_t>(count));
             made && !cut_short && count_line_ != *made &&
             count_line_.find('\n') == count_line_.npos) {
    // Reached for a count above 0 whose line is not what make would write. A shortened item or a
    // line feed in the line has had its own warning, so neither gets this note on top.
    AddOnCount(Severity::Note, "the count line reads " + QuotedGlyphs(count_line_) +
                                   "; make writes " + Quote(*made));
  }
  if (unpicked_ > 0) {
    std::string span = unpicked_ == unpicked_last_ - unpicked_first_ + 1
                           ? Lines(unpicked_first_, unpicked_last_)
                           : Plural(unpicked_, "line") + " from line " + N(unpicked_first_) +
                                 " to line " + N(unpicked_last_);
    std::string why = count >= 1
                          ? "picks land on " + Lines(2, static_cast<std::size_t>(count) + 1) +
                                " only, as the count is " + N(count)
                          : "the count " + N(count) + " sends no pick past line 2";
    std::string are = unpicked_ == 1 ? " is" : " are";
    // Text that is never shown is probably a joke gone missing and earns a warning; blanks lose
    // nothing and get a note.
    if (unpicked_text_) {
      Add(Severity::Warning, unpicked_first_, span + are + " never shown: " + why);
    } else {
      Add(Severity::Note, unpicked_first_,
          span +
              (unpicked_ == 1 ? " holds nothing but blanks and is"
                              : " hold nothing but blanks and are") +
              " never read by a pick");
    }
  }
}

// Reports each oddity once, at the first line that has it, with the number of further lines, so
// that a file laid out differently throughout does not repeat the same note for every joke.
void Checker::FileFindings(std::size_t lines) {
  const ByteFacts& facts = file_.facts();
  if (lead_.first) {
    Add(Severity::Note, lead_.first,
        "the lead character is " + QuotedGlyphs(std::string(1, lead_.c)) +
            ", not a blank as make writes it (it is never shown)" +
            (lead_.more ? "; " + Plural(lead_.more, "more line") + " too" : ""));
  }
  if (closing_.first) {
    Add(Severity::Note, closing_.first,
        "the closing character is " + QuotedGlyphs(std::string(1, closing_.c)) +
            ", not \"|\" as make writes it (it is never shown)" +
            (closing_.more ? "; " + Plural(closing_.more, "more line") + " too" : ""));
  }
  if (facts.nuls > 0) {
    Add(Severity::Note, 0,
        "the file holds " + Plural(facts.nuls, "byte") +
            " of code 0 (NUL), which the viewer drops: columns count "
            "without them");
  }
  if (facts.ctrl_z && facts.text_after_ctrl_z) {
    Add(Severity::Warning, lines,
        "a Ctrl-Z (code 26) after this line ends the file for the viewer: the " +
            Plural(facts.after_ctrl_z, "byte") + " behind it are never read");
  } else if (facts.ctrl_z) {
    Add(Severity::Note, lines, "the file ends in a Ctrl-Z (code 26), which make does not write");
  }
  // A last line that holds a line feed is left out. A file with Unix line ends would otherwise get
  // this note beside the warning that CountFindings gives for its real trouble.
  if (!facts.last_line_ended && !last_line_has_lf_) {
    Add(Severity::Note, lines,
        "the last line has no line end; the viewer reads it all the same (make ends every line "
        "with CR LF)");
  }
}

// Needs the finished findings and sums, and changes none of them. After a count failure it is
// called with 0 lines and leaves `picks_` unread.
std::string Checker::Render(std::size_t lines) const {
  const std::string& name = file_.name();
  std::string out = name;
  if (name != file_.asked()) out += " (taken for " + file_.asked() + ", in another letter case)";
  if (file_.count_failure()) {
    out += ": no count can be read\n";
  } else {
    out += ": count " + std::to_string(picks_.count()) + ", " +
           Plural(lines == 0 ? 0 : lines - 1, "joke line") + " after it\n";
  }
  std::vector<Finding> sorted = count_findings_;
  sorted.insert(sorted.end(), findings_.begin(), findings_.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
    return (a.line == 0 ? SIZE_MAX : a.line) < (b.line == 0 ? SIZE_MAX : b.line);
  });
  std::size_t errors = 0, warnings = 0, notes = 0;
  for (const Finding& f : sorted) {
    out += name;
    // Gives the usual "name:line:column: error: text" of compilers, with the parts that are 0 left
    // out.
    if (f.line > 0) out += ":" + N(f.line);
    if (f.column > 0) out += ":" + N(f.column);
    switch (f.severity) {
      case Severity::Error:
        out += ": error: ", ++errors;
        break;
      case Severity::Warning:
        out += ": warning: ", ++warnings;
        break;
      case Severity::Note:
        out += ": note: ", ++notes;
        break;
    }
    out += f.text + "\n";
  }
  out += name + ": ";
  if (file_.count_failure()) {
    out += "the viewer ends at start-up, before it shows any joke\n";
    return out;
  }
  if (failing_states_ > 0) {
    out += PickShare(failing_states_) + " ends the viewer";
    // Lines that picks land on, shown or not: 3 shown and 1 failing give "1 of the 4 lines". When
    // only picks without a line fail, `failing_lines_` is 0 and the sentence stops after the
    // share.
    const std::size_t landed = shown_ + failing_lines_;
    if (failing_lines_ > 0 && landed == 1) {
      out += ": the one line that picks land on cannot be shown";
    } else if (failing_lines_ > 0 && shown_ == 0) {
      out += ": none of the " + N(landed) + " lines that picks land on can be shown";
    } else if (failing_lines_ > 0) {
      out += ": " + N(failing_lines_) + " of the " + N(landed) +
             " lines that picks land on cannot be shown";
    }
  } else {
    out += shown_ == 1 ? "every pick shows the one joke"
                       : "every pick shows a joke, all " + N(shown_) + " of them";
  }
  // Errors are not counted in the closing words, since the share above already speaks for them.
  // Two warnings and a note give "; 2 warnings and 1 note above".
  if (errors + warnings + notes == 0) {
    out += ", and the file is laid out as make writes it";
  } else if (warnings + notes > 0) {
    std::string parts;
    if (warnings) parts = Plural(warnings, "warning");
    if (notes) parts += (parts.empty() ? "" : " and ") + Plural(notes, "note");
    out += "; " + parts + " above";
  }
  return out + "\n";
}

}  // namespace

CheckReport CheckJokeFile(SurveyedFile& file) { return Checker(file).Run(); }

}  // namespace jestpane_jokes
