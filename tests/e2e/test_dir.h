// A temporary working directory for one program run, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace e2e {

class TestDir {
 public:
  TestDir();
  ~TestDir();
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes a file of exactly these bytes (replacing one of the same name).
  void Write(std::string_view name, std::string_view bytes) const;
  void Remove(std::string_view name) const;
  // Puts a named pipe in place of whatever has the name.
  void MakeFifo(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace e2e
