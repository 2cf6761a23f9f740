// The source tree, as the build was set up from it.
#include "tests/support/source_dir.h"

namespace test_support {

std::filesystem::path SourceDir() { return JESTPANE_SOURCE_DIR; }

}  // namespace test_support
