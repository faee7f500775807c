/*
 * Checks that each running instance gets the lowest free lock number from 0 to 9, and that the
 * lock files live in the runtime folder or, without one, in the fallback folder. The fixture
 * points XDG_RUNTIME_DIR at a temporary folder for each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "shell/instance_lock.h"

namespace {

class InstanceLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid() && fallback.isValid());
    saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved); }
  QTemporaryDir runtime, fallback;
  QByteArray saved;
};

TEST_F(InstanceLocks, EachInstanceTakesTheNextFreeLockUpToTen) {
  std::vector<std::unique_ptr<CInstanceLock>> held;
  for (int n = 0; n < CInstanceLock::kInstances; ++n) {
    held.push_back(std::make_unique<CInstanceLock>(fallback.path()));
    EXPECT_EQ(held.back()->Number(), n);
  }
  EXPECT_EQ(CInstanceLock(fallback.path()).Number(), -1);
  // A released lock is free again, and nothing is left behind.
  held[3]->Release();
  // This temporary lock is destroyed at the end of the statement, so number 3 is given back at
  // once.
  EXPECT_EQ(CInstanceLock(fallback.path()).Number(), 3);
  held.clear();
  EXPECT_TRUE(QDir(runtime.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(InstanceLocks, WithoutARuntimeFolderTheFallbackHoldsTheLocks) {
  qunsetenv("XDG_RUNTIME_DIR");
  // The test does not create the Calculators subfolder itself.
  CInstanceLock lock(fallback.path() + "/Calculators");
  EXPECT_EQ(lock.Number(), 0);
  EXPECT_EQ(QDir(fallback.path() + "/Calculators").entryList(QDir::Files).size(), 1);
}

}  // namespace
