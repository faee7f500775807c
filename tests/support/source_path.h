// Paths of files in the source tree, for tests that read authored sources (language texts).
#pragma once

#include <string>

// The source tree's path of a file given relative to its root.
inline std::string SourcePath(const std::string &relative) { return std::string(ZQ_SOURCE_DIR "/") + relative; }
