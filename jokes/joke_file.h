// The joke file in the current directory: the presence test, and opening it
// for sequential reading.
//
// Letter case: the file may have come from a disk that ignores letter case, so
// when no ordinary file has exactly the name asked for, another letter case of
// it is accepted: the first such ordinary file in byte order of its name, so the
// choice never depends on the directory's order. The presence test and the
// open resolve a name the same way, so the file opened is the one found.
//
// Only ordinary files count (a symbolic link to one too). A directory, FIFO,
// socket or device of that name is absent to the presence test, and opening it
// fails without ever reading it or waiting on it. Linux files carry no hidden
// or system mark; a leading dot is what hides a name here, and the joke file's
// name has none, so no case of hiding arises.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "jokes/byte_source.h"
#include "jokes/step_address.h"

// The joke file's name, without a folder: looked up in the current directory
// at each access.
inline constexpr std::string_view kJokeFileName = "BLONDES.fil";

// The tail of the message shown when the joke file is missing, behind its name.
inline constexpr std::string_view NotFoundSuffix = " not found. Must be in this directory";

// The presence test: the name of the ordinary file that `name` stands for in
// the current directory, or an empty text when there is none.
std::string FindFile(std::string_view name);

// The name that the entry `name` stands for: `name` itself when it is an
// ordinary file (or a link to one), else the first ordinary file whose name
// differs from it only in letter case, else `name`.
std::string ResolveFileName(std::string_view name);

// An open file read from its first byte. A failure to read is raised at the
// address given when it was opened. Closed at the latest when destroyed, so a
// failure raised while it is open closes it on the way out.
class FileSource final : public ByteSource {
 public:
  FileSource(FileSource&& other) noexcept;
  FileSource& operator=(FileSource&&) = delete;
  ~FileSource() override;

  std::size_t Read(std::span<char> into) override;
  void Close();

 private:
  friend FileSource OpenForReading(std::string_view, StepAddress, StepAddress);
  FileSource(int fd, StepAddress read_at) : fd_(fd), read_at_(read_at) {}

  int fd_;
  StepAddress read_at_;
};

// Opens the file for reading, or raises the failure that says why not:
// "File not found", "Too many files", "Permission denied" (a lock refuses it)
// or "Path/File access error" (refused access, or not an ordinary file).
FileSource OpenForReading(std::string_view name, StepAddress open_at, StepAddress read_at);

// The failure message for an errno value of a failed open, stat or read.
std::string_view FailureFor(int error);
