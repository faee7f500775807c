// Points the "fonts" resources at the faces the build generated, before any test measures text.
#include <gtest/gtest.h>

#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"

namespace {

class FontFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char const* folders[] = {buildpaths::kFontsBuildDir};
    ASSERT_TRUE(FontSetSearchPaths(folders, 1));
  }
};

::testing::Environment* const fontFolder = ::testing::AddGlobalTestEnvironment(new FontFolderEnvironment);

}  // namespace
