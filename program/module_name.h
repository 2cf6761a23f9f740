// The module name that the program's failure reports give.
#pragma once

#include <string_view>

// "... in module JESTPANE at address 0003:0060": the viewer's report, and the
// joke command's, which says what the viewer will report.
inline constexpr std::string_view ModuleName = "JESTPANE";
