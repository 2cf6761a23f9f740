// The text of the failure report.
#include "forms/failure.h"

namespace forms {

std::string ReportLine(const Failure& failure, std::string_view module) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto hex4 = [](std::uint16_t v) {
    std::string s(4, '0');
    // Fills the digits from the right, lowest four bits first; the string starts as four zeros, so
    // short values keep their width: 0x1A2 gives "01A2".
    for (int i = 3; i >= 0; --i, v >>= 4) s[i] = kHex[v & 15];
    return s;
  };
  std::string line(failure.message);
  line += " in ";
  line += "module ";
  line += module;
  line += " at address ";
  line += hex4(failure.segment) + ':' + hex4(failure.offset);
  return line;
}

}  // namespace forms
