// A prepared work folder in a temporary folder for the file-store tests.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <string>

#include "runtime/filestore.h"
#include "tests/support/work_folder.h"

class StoreTest : public WorkFolderTest {
 protected:
  // The folder every object path lies below.
  QString ObjectFolder() const { return ObjectFolderPath(); }

  // Writes a file of the given bytes (folders along the path created).
  static void WriteFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // GetThePath as a string, with whether it succeeded.
  static bool PathOf(TOType type, const wchar_t *subfolder, const wchar_t *name, QString *path) {
    CZQListString out;
    bool ok = GetThePath(out, type, subfolder, name);
    *path = fromWCharArray(out.buffer);
    free(out.buffer);
    return ok;
  }
};
