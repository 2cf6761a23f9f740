// A fixture that runs a test once with each way of scanning for line ends
// that this processor can run, and the names those runs take.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "jokes/line_scan.h"

namespace jokes_test {

// The scan is chosen before each test and the best one put back after it.
class EachScan : public ::testing::TestWithParam<LineScan> {
 protected:
  void SetUp() override { UseLineScan(GetParam()); }
  void TearDown() override { UseLineScan(LineScan::Best); }
};

inline std::string ScanName(const ::testing::TestParamInfo<LineScan>& info) {
  switch (info.param) {
    case LineScan::Portable:
      return "Portable";
    case LineScan::Sse2:
      return "Sse2";
    case LineScan::Avx2:
      return "Avx2";
    default:
      return "Best";
  }
}

}  // namespace jokes_test
