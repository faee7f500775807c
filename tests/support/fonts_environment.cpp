// Points the "fonts" resources at the faces the build generated, before any test measures text.
#include <gtest/gtest.h>

#include "runtime/fontstream.h"

namespace {

class FontFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char const* folders[] = {ZQ_FONTS_BUILD_DIR};
    ASSERT_TRUE(FontSetSearchPaths(folders, 1));
  }
};

::testing::Environment* const fontFolder = ::testing::AddGlobalTestEnvironment(new FontFolderEnvironment);

}  // namespace
