// Scratch folders: a fresh empty folder for one test or one program run,
// removed afterwards; and a fixture that makes one the current directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// Writes a file of exactly these bytes (replacing one of the same name), or
// throws; and reads a whole file ("" when it cannot be read).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// A folder of its own under $TMPDIR (or /tmp), removed with all it holds,
// even when a test took away its permissions.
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

// A fresh scratch folder as the current directory for one test (dir_), the
// one before it restored after the test.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A file in the current directory.
  static void WriteFile(const std::string& name, std::string_view bytes);

  std::filesystem::path old_dir_;
  ScratchDir scratch_;
  std::filesystem::path dir_ = scratch_.path();
};

}  // namespace test_support
