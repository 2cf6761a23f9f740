// The text of the failure report.
#include "failure/failure.h"

#include "failure/hex.h"

namespace forms {

std::string ReportLine(const Failure& failure, std::string_view module) {
  std::string line(failure.message);
  line += " in ";
  line += "module ";
  line += module;
  line += " at address ";
  line += Hex(failure.segment, 4) + ':' + Hex(failure.offset, 4);
  return line;
}

}  // namespace forms
