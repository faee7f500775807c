// A prepared work folder in a temporary folder, for tests of what the calculator stores in files.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "runtime/shell_workfolder.h"

class WorkFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    saved = ShellWorkFolder();
    ShellWorkFolder().init(temp.path() + "/work", nullptr);
  }
  void TearDown() override { ShellWorkFolder() = saved; }

  // The folder every object path lies below.
  QString ObjectFolderPath() const { return temp.path() + "/work/Calculators/Kelda"; }

  QTemporaryDir temp;
  CShellWorkFolder saved;
};
