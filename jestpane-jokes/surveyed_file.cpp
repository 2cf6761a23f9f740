// The survey's passes over the file, each through the viewer's open, line
// reader, count item and pick steps; a source between the file and the line
// reader watches the raw bytes go by.
#include "jestpane-jokes/surveyed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "jokes/count_item.h"
#include "jokes/joke_file.h"
#include "jokes/joke_steps.h"
#include "jokes/line_reader.h"
#include "jokes/step_address.h"
#include "program/module_name.h"

namespace jestpane_jokes {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kLongItem = 64;

// Passes the file's bytes on, noting what the line rules will hide.
class WatchedSource final : public ByteSource {
 public:
  WatchedSource(ByteSource& inner, ByteFacts& facts) : inner_(inner), facts_(facts) {}

  std::size_t Read(std::span<char> into) override {
    std::size_t n = inner_.Read(into);
    Watch({into.data(), n});
    return n;
  }
  // Reads what the line reader left behind a Ctrl-Z.
  void Drain() {
    std::array<char, 4096> buffer;
    while (std::size_t n = inner_.Read(buffer)) Watch({buffer.data(), n});
  }
  void Finish() {
    // The last line ends when the last character before the end is a
    // carriage return, or a line feed right behind one.
    facts_.last_line_ended = seen_ == 0 || last_ == '\r' || (last_ == '\n' && before_last_ == '\r');
  }

 private:
  void Watch(std::string_view bytes) {
    for (char c : bytes) {
      if (facts_.ctrl_z) {
        ++facts_.after_ctrl_z;
        if (c != ' ' && c != '\r' && c != '\n' && c != 0) facts_.text_after_ctrl_z = true;
      } else if (c == kCtrlZ) {
        facts_.ctrl_z = true;
      } else if (c == 0) {
        ++facts_.nuls;
      } else {
        before_last_ = last_;
        last_ = c;
        ++seen_;
      }
    }
  }

  ByteSource& inner_;
  ByteFacts& facts_;
  char last_ = 0, before_last_ = 0;
  std::uint64_t seen_ = 0;
};

// Why an open or a read fails, in the system's words, for the message.
std::string SystemWhy(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "cannot be read";
}

[[noreturn]] void ThrowUnreadable(const std::string& name, const forms::Failure& failure) {
  throw Unreadable{SystemWhy(name), "the viewer ends with \"" + ViewerReport(failure) + "\""};
}

}  // namespace

std::string ViewerReport(const forms::Failure& failure) {
  return forms::ReportLine(failure, ModuleName);
}

SurveyedFile::SurveyedFile(std::string_view name) : asked_(name) {
  name_ = FindFile(name);
  if (name_.empty()) {
    std::string given(name);
    struct stat st {};
    Unreadable absent{"no such file", {}};
    if (::stat(given.c_str(), &st) == 0) {
      absent.why = S_ISDIR(st.st_mode) ? "a directory, not a file" : "not an ordinary file";
    }
    if (name == kJokeFileName) {
      absent.viewer = "the viewer shows the message \"" + std::string(kJokeFileName) +
                      std::string(NotFoundSuffix) + "\" and ends";
    }
    throw absent;
  }
  try {
    // As ReadJokeCount reads it; then again, for more of the count item.
    FileSource file = OpenForReading(name_, steps::kCountOpen, steps::kCountItem);
    LineReader reader(file);
    try {
      count_ = ReadCount(reader);
    } catch (const forms::Failure& failure) {
      // The count's own failures; any other is the file failing to be read.
      namespace f = forms::failures;
      if (failure.message != f::kInputPastEnd && failure.message != f::kOverflow) throw;
      count_failure_ = failure;
    }
    FileSource again = OpenForReading(name_, steps::kCountOpen, steps::kCountItem);
    LineReader again_reader(again);
    count_item_ = ReadCountItem(again_reader, kLongItem).value_or("");
  } catch (const forms::Failure& failure) {
    ThrowUnreadable(name_, failure);
  }
}

std::size_t SurveyedFile::ReadLines(const Visit& visit) {
  facts_ = {};
  std::size_t lines = 0;
  try {
    FileSource file = OpenForReading(name_, steps::kPickOpen, steps::kPickRead);
    WatchedSource watched(file, facts_);
    LineReader reader(watched);
    std::string text;
    while (reader.ReadLine(text, kKeptCharacters + 1)) {
      bool cut = text.size() > kKeptCharacters;
      if (cut) text.resize(kKeptCharacters);
      visit(++lines, text, cut);
    }
    watched.Finish();
    watched.Drain();
  } catch (const forms::Failure& failure) {
    ThrowUnreadable(name_, failure);
  }
  return lines;
}

std::optional<forms::Failure> SurveyedFile::PickFailure(std::int16_t index) const {
  try {
    FileSource file = OpenForReading(name_, steps::kPickOpen, steps::kPickRead);
    LineReader reader(file);
    std::string question, answer;
    SplitPickedLine(ReadPickedLine(reader, index), question, answer);
    return std::nullopt;
  } catch (const forms::Failure& failure) {
    return failure;
  }
}

}  // namespace jestpane_jokes
