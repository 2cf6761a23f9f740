// The presence test and the open, in scratch folders.
#include "jokes/joke_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "jokes/line_reader.h"
#include "tests/support/scratch_dir_fixture.h"

namespace {

namespace fs = std::filesystem;
// Checks that looking a file up by name and opening it give matching answers for files, links,
// directories, special files and names in other letter cases. The tests build such entries under
// relative names in a scratch folder, then compare FindFile with the Open helper, which turns an
// opening into one string: the first line read or the failure's message. Others cover permissions,
// running out of descriptors, the errno table and reading in chunks.
constexpr const char* kName = "BLONDES.fil";
// The offsets differ, so a failure raised with the read address instead of the open address is
// noticed in Open.
constexpr StepAddress kOpenAt{0x0007, 0x0011}, kReadAt{0x0007, 0x0022};

// Leaves a socket entry in the current folder; closing the descriptor does not remove the name.
void MakeSocket(const char* name) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and one byte is held back, so the name stays NUL-terminated.
  std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// What opening the name gives: the file's first line, or the failure's message.
std::string Open(std::string_view name) {
  try {
    FileSource file = OpenForReading(name, kOpenAt, kReadAt);
    LineReader reader(file);
    std::string line;
    reader.ReadLine(line, 100);
    // The prefix keeps a file's text from being mistaken for a failure message; an empty file
    // would give just "read ".
    return "read " + line;
  } catch (const forms::Failure& failure) {
    EXPECT_EQ(failure.segment, kOpenAt.segment);
    EXPECT_EQ(failure.offset, kOpenAt.offset);
    return std::string(failure.message);
  }
}

using JokeFileTest = test_support::ScratchDirTest;

// The two agree on which file is meant, but opening tells more: for a directory the presence test
// gives an empty name, as for nothing at all, while opening reports an access error instead of a
// missing file.
TEST_F(JokeFileTest, PresenceAndOpenAgreeOnWhatIsThere) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string found;   // what the presence test gives
    std::string opened;  // what opening gives
  };
  const Case cases[] = {
      {"nothing", [] {}, "", "File not found"},
      {"an ordinary file", [] { WriteFile(kName, "exact\r\n"); }, kName, "read exact"},
      {"a read-only file",
       [] {
         WriteFile(kName, "ro\r\n");
         fs::permissions(kName, fs::perms::owner_read);
       },
       kName, "read ro"},
      {"a link to a file",
       [] {
         WriteFile("real", "linked\r\n");
         fs::create_symlink("real", kName);
       },
       kName, "read linked"},
      {"a dangling link", [] { fs::create_symlink("nowhere", kName); }, "", "File not found"},
      {"a directory", [] { fs::create_directory(kName); }, "", "Path/File access error"},
      {"a link to a directory",
       [] {
         fs::create_directory("d");
         fs::create_directory_symlink("d", kName);
       },
       "", "Path/File access error"},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(kName, 0644), 0); }, "", "Path/File access error"},
      {"a socket", [] { MakeSocket(kName); }, "", "Path/File access error"},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", kName); }, "",
       "Path/File access error"},
      {"another letter case", [] { WriteFile("BLONDES.FIL", "upper\r\n"); }, "BLONDES.FIL",
       "read upper"},
      {"another case that is a directory is passed over",
       [] {
         // Both names differ from kName only in case, and BLONDES.FIL comes first in byte order,
         // so only its being a directory lets blondes.fil be chosen.
         fs::create_directory("BLONDES.FIL");
         WriteFile("blondes.fil", "file\r\n");
       },
       "blondes.fil", "read file"},
      {"the exact name as a directory gives way to another case",
       [] {
         fs::create_directory(kName);
         WriteFile("BLONDES.FIL", "upper\r\n");
       },
       "BLONDES.FIL", "read upper"},
      {"names of another length do not match",
       [] {
         WriteFile("BLONDES.fill", "x");
         WriteFile("BLONDES.fi", "x");
       },
       "", "File not found"},
  };
  for (const auto& c : cases) {
    fs::path here = fs::current_path();
    // Each case gets a fresh folder, since a leftover in another letter case could match in the
    // next one.
    fs::path dir = here / "case";
    fs::create_directory(dir);
    fs::current_path(dir);
    c.make();
    EXPECT_EQ(FindFile(kName), c.found) << c.what;
    EXPECT_EQ(Open(kName), c.opened) << c.what;
    // Step out before the folder is deleted, so the process is not left in a removed directory.
    fs::current_path(here);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
}

// Of several names in other letter cases the first in byte order is taken,
// whatever order the folder lists them in. They are made in byte order and
// in reverse, and taken away one at a time: no listing order, by creation or
// by hash, agrees with byte order at every step but byte order itself.
TEST_F(JokeFileTest, OfSeveralLetterCasesTheFirstInByteOrderIsTaken) {
  // None of these is kName itself, so each lookup has to go by the match that ignores case.
  std::vector<std::string> names = {"blondes.fiL", "BLONDES.Fil", "bLONDES.FIL", "BLONDES.FIL",
                                    "Blondes.Fil", "blondes.FIL", "BLONDES.fIL", "BLONDES.FIl"};
  std::sort(names.begin(), names.end());
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "made in reverse byte order" : "made in byte order");
    if (reverse) std::reverse(names.begin(), names.end());
    for (const std::string& name : names) WriteFile(name, name + "\r\n");
    // Back to ascending order, so that the loop below removes the expected winner each time and
    // the next name becomes the first. Capitals sort before small letters: BLONDES.FIL leads, then
    // BLONDES.FIl, and blondes.fiL comes last.
    if (reverse) std::reverse(names.begin(), names.end());
    for (const std::string& name : names) {
      EXPECT_EQ(FindFile(kName), name);
      EXPECT_EQ(Open(kName), "read " + name);
      fs::remove(name);
    }
  }
}

TEST_F(JokeFileTest, AFileWithoutReadPermissionIsAnAccessError) {
  // Permission bits do not keep root from reading, so the open would succeed there.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteFile(kName, "secret\r\n");
  fs::permissions(kName, fs::perms::none);
  EXPECT_EQ(FindFile(kName), kName) << "it is there, only not readable";
  EXPECT_EQ(Open(kName), "Path/File access error");
}

TEST_F(JokeFileTest, NoDescriptorLeftIsTooManyFiles) {
  WriteFile(kName, "25\r\n");
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old_limit), 0);
  // dup returns the lowest free number, and the limit is one more than the highest number allowed.
  // With 0 to 2 taken it returns 3, and a limit of 3 then leaves nothing to hand out.
  int lowest_free = ::dup(0);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  rlimit tight = old_limit;
  tight.rlim_cur = static_cast<rlim_t>(lowest_free);  // no descriptor can be handed out
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::string result = Open(kName);
  // Put back before the result is checked, so that later work in this process can open files
  // again. Only the soft limit was lowered, so raising it needs no privilege.
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old_limit), 0);
  EXPECT_EQ(result, "Too many files");
}

TEST_F(JokeFileTest, ErrnoMapping) {
  EXPECT_EQ(FailureFor(ENOENT), "File not found");
  EXPECT_EQ(FailureFor(EMFILE), "Too many files");
  // EMFILE is the process's own limit and ENFILE the whole system's; both give the same message.
  EXPECT_EQ(FailureFor(ENFILE), "Too many files");
  EXPECT_EQ(FailureFor(EAGAIN), "Permission denied");
  EXPECT_EQ(FailureFor(EACCES), "Path/File access error");
  EXPECT_EQ(FailureFor(EPERM), "Path/File access error");
  EXPECT_EQ(FailureFor(EIO), "Path/File access error");
}

TEST_F(JokeFileTest, ReadsTheWholeFileAndNothingAfterClose) {
  std::string bytes(200'000, 'j');
  // A carriage return deep in the file shows that Read hands bytes on unchanged and does not stop
  // at line ends.
  bytes[123'456] = '\r';
  WriteFile(kName, bytes);
  FileSource file = OpenForReading(kName, kOpenAt, kReadAt);
  std::string got;
  char chunk[4096];
  // Read returns 0 at the end. At 4096 bytes a call, 200,000 bytes take at least 49 calls.
  for (std::size_t n; (n = file.Read(chunk)) > 0;) got.append(chunk, n);
  EXPECT_EQ(got, bytes);
  file.Close();
  EXPECT_EQ(file.Read(chunk), 0u);
}

}  // namespace
