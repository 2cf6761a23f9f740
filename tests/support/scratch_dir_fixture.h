// A test fixture that runs each test in a fresh scratch folder as the current
// directory. The one tool here that needs GoogleTest, so a header of its own:
// the library builds without it, for the benchmark.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/scratch_dir.h"

namespace test_support {

// The scratch folder is dir_; the directory before it is restored after the test.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override { std::filesystem::current_path(old_dir_); }
  // A file in the current directory.
  static void WriteFile(const std::string& name, std::string_view bytes) {
    ASSERT_NO_THROW(WriteBytes(name, bytes));
  }

  std::filesystem::path old_dir_;
  ScratchDir scratch_;
  std::filesystem::path dir_ = scratch_.path();
};

}  // namespace test_support
