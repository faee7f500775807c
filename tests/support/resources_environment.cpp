// Points the "resource" search path at the language resource files the build generated, before
// any test reads a string or a help topic.
#include <gtest/gtest.h>

#include <QDir>

namespace {

class ResourceFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { QDir::setSearchPaths(QStringLiteral("resource"), {QStringLiteral(ZQ_RESOURCE_BUILD_DIR)}); }
};

::testing::Environment* const resourceFolder = ::testing::AddGlobalTestEnvironment(new ResourceFolderEnvironment);

}  // namespace
