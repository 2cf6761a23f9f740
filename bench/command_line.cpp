// Reading the benchmark's command lines.
#include "bench/command_line.h"

namespace bench {

bool ParseCommandLine(int argc, char** argv, CommandLine& line, const OwnOption& own) {
  int i = 1;
  // Options go in pairs, so "--" ends them only where a name is due; in "--dir --" it is the
  // directory.
  for (; i < argc && std::string_view(argv[i]) != "--"; i += 2) {
    if (i + 1 >= argc) return false;
    std::string_view name = argv[i];
    std::string value = argv[i + 1];
    if (name == "--dir") {
      line.dir = value;
    } else if (name == "--env") {
      line.env.push_back(value);
    } else if (!own(name, value)) {
      return false;
    }
  }
  // Steps over the "--"; without one, nothing is added and the result is false.
  for (++i; i < argc; ++i) line.program.push_back(argv[i]);
  return !line.program.empty();
}

}  // namespace bench
