// Scratch folders: a fresh empty folder for one test or one program run,
// removed afterwards (scratch_dir_fixture.h makes one a test's current directory).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// Writes a file of exactly these bytes (replacing one of the same name), or
// throws; and reads a whole file ("" when it cannot be read).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// A folder of its own under $TMPDIR (or /tmp), removed with all it holds,
// even when a test took away its permissions. Its name is long and holds
// blanks, a quote and signs, so that what runs in it meets a path as a
// user's may be.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  void Write(std::string_view name, std::string_view bytes) const {
    WriteBytes(path_ / name, bytes);
  }
  void Remove(std::string_view name) const;
  // Puts a named pipe in place of whatever has the name.
  void MakeFifo(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
