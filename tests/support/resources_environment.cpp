// Points the "resource" search path at the language resource files the build generated, before
// any test reads a string or a help topic.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/build_paths.h"

namespace {

class ResourceFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  }
};

::testing::Environment* const resourceFolder = ::testing::AddGlobalTestEnvironment(new ResourceFolderEnvironment);

}  // namespace
