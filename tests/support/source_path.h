// Paths of files in the source tree, for tests that read authored sources (language texts).
#pragma once

#include <string>

#include "tests/support/build_paths.h"

// The source tree's path of a file given relative to its root.
inline std::string SourcePath(const std::string &relative) {
  return std::string(buildpaths::kSourceDir) + "/" + relative;
}
