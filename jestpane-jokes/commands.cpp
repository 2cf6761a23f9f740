// make, check and list: files in, text or a joke file out, messages on the side.
#include "jestpane-jokes/commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "jestpane-jokes/check_report.h"
#include "jestpane-jokes/input_lines.h"
#include "jestpane-jokes/joke_file_writer.h"
#include "jestpane-jokes/joke_listing.h"
#include "jestpane-jokes/joke_text.h"
#include "jestpane-jokes/replace_file.h"
#include "jestpane-jokes/surveyed_file.h"
#include "jokes/joke_file.h"

namespace jestpane_jokes {
namespace {

constexpr std::size_t kMostErrors = 50;  // past these, reading stops

// A column of 0 means the error concerns the whole line, and is left out.
std::string Place(const std::string& name, const TextError& error) {
  std::string place = name + ":" + std::to_string(error.line);
  if (error.column > 0) place += ":" + std::to_string(error.column);
  return place;
}

// Reads make's input; false when it cannot be read (said already).
bool ReadInput(const std::optional<std::string>& input, const std::string& name,
               JokeTextReader& reader, bool& stopped) {
  int fd = STDIN_FILENO;
  if (input && *input != "-") {
    fd = ::open(input->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      Say(name + ": " + std::strerror(errno));
      return false;
    }
  }
  // The callback returns false to end the reading early; the result is 0 or an error number, so
  // the close below cannot disturb it.
  int error = ReadInputLines(fd, [&](std::string_view line, bool cut) {
    if (cut) {
      reader.AddLine({});  // counts the line; an empty line is skipped
      Say(name + ":" + std::to_string(reader.lines()) + ": the line is longer than " +
          std::to_string(kMaxLineBytes) + " bytes, far more than a joke holds");
      // Marks the input as incomplete, which keeps RunMake from writing a file made of the lines
      // before this one.
      stopped = true;
      return false;
    }
    reader.AddLine(line);
    if (reader.errors().size() >= kMostErrors) stopped = true;
    // Two ways to end early: the reader itself wants no more lines, or this function gave up and
    // set `stopped`.
    return reader.wants_more() && !stopped;
  });
  // Standard input was not opened here, so it is left open.
  if (fd != STDIN_FILENO) ::close(fd);
  if (error != 0) {
    Say(name + ": " + std::strerror(error));
    return false;
  }
  return true;
}

// Runs `body` on the joke file that check and list read (the viewer's own
// name when none is given); a file that cannot be read at all is said here.
template <typename Body>
int OnSurveyedFile(const std::optional<std::string>& file, Body body) {
  const std::string name = file.value_or(std::string(kJokeFileName));
  // Covers the body as well as the opening, because a file can also turn out to be unreadable
  // while the body reads its lines.
  try {
    SurveyedFile surveyed(name);
    return body(surveyed);
  } catch (const Unreadable& unreadable) {
    std::string text = name + ": " + unreadable.why;
    if (!unreadable.viewer.empty()) text += "; " + unreadable.viewer;
    Say(text);
    return kTrouble;
  }
}

}  // namespace

bool WriteOrSay(std::string_view bytes, std::string_view what) {
  if (WriteOut(STDOUT_FILENO, bytes)) return true;
  // The text for errno is built before Say makes its own write, which could change errno.
  Say("cannot write the " + std::string(what) + ": " + std::strerror(errno));
  return false;
}

void Say(std::string_view text) {
  // The line is put together first, so that it goes out in one call.
  std::string line = "jestpane-jokes: ";
  line += text;
  line += '\n';
  WriteOut(STDERR_FILENO, line);
}

// Reads and judges the whole input before the first byte is written, so faulty input leaves an
// existing output file as it was. All faults found are told together, not just the first.
int RunMake(const std::optional<std::string>& input, const std::optional<std::string>& output) {
  if (!output && ::isatty(STDOUT_FILENO)) {
    Say("make: a joke file is no text for the terminal; write it with -o FILE, or redirect it");
    return kTrouble;
  }
  std::string name = input && *input != "-" ? *input : "(standard input)";
  JokeTextReader reader;
  bool stopped = false;
  if (!ReadInput(input, name, reader, stopped)) return kTrouble;
  for (const TextError& error : reader.errors()) Say(Place(name, error) + ": " + error.message);
  // When the reader itself wants no more, this line is left out.
  if (stopped && reader.wants_more()) {
    Say(name + ": stopped reading at line " + std::to_string(reader.lines()));
  }
  if (reader.saw_non_utf8()) {
    Say("the text must be UTF-8; iconv converts others (for instance: iconv -f LATIN1 -t "
        "UTF-8), and jestpane-jokes list turns a joke file back into text");
  }
  if (!reader.errors().empty() || stopped) {
    Say("nothing written");
    return kFaults;
  }
  std::size_t jokes = reader.jokes().size();
  if (jokes == 0) {
    Say(name +
        ": no jokes in it (a joke is a line of question, TAB, answer); a joke file of "
        "none would end the viewer at start-up; nothing written");
    return kFaults;
  }
  // CountLine gives nothing for a number that four characters cannot hold.
  if (!CountLine(jokes)) {
    // Integer division rounds down to whole thousands: 12345 jokes give 12000 and 13000, so the
    // advice is to take out 345 or add 655.
    std::size_t under = jokes / 1000 * 1000, over = under + 1000;
    Say(name + ": " + std::to_string(jokes) +
        " jokes cannot be counted: the viewer reads the count from four characters, which "
        "hold any number up to 9999 and above that whole thousands only; take out " +
        std::to_string(jokes - under) + " or add " + std::to_string(over - jokes) +
        "; nothing written");
    return kFaults;
  }
  std::string bytes = JokeFileBytes(reader.jokes());
  if (output) {
    // An empty string means success; otherwise it is the reason.
    if (std::string why = ReplaceFile(*output, bytes); !why.empty()) {
      Say("cannot write " + *output + ": " + why + "; nothing written");
      return kFaults;
    }
    return kDone;
  }
  return WriteOrSay(bytes, "joke file") ? kDone : kFaults;
}

int RunCheck(const std::optional<std::string>& file) {
  return OnSurveyedFile(file, [](SurveyedFile& surveyed) {
    CheckReport report = CheckJokeFile(surveyed);
    // The report's 0 and 1 agree with kDone and kFaults and serve as the exit status, unless the
    // report could not be written.
    return WriteOrSay(report.text, "report") ? report.status : kFaults;
  });
}

int RunList(const std::optional<std::string>& file) {
  return OnSurveyedFile(file, [](SurveyedFile& surveyed) {
    Listing listing = ListJokeFile(surveyed);
    // The list goes out before the complaint; if it cannot be written, that failure alone is told.
    if (!WriteOrSay(listing.text, "list")) return kFaults;
    if (!listing.complaint.empty()) Say(surveyed.name() + ": " + listing.complaint);
    return listing.status;
  });
}

}  // namespace jestpane_jokes
