// Test helpers for struct files: a prepared work folder in a temporary folder, and the bytes of
// stored files.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "objects/persist/persist.h"
#include "tests/support/work_folder.h"

class PersistStoreTest : public WorkFolderTest {
 protected:
  // The folder every object path lies below, as a wide string.
  std::wstring ObjectFolder() const { return ObjectFolderPath().toStdWString(); }

  // The whole stored file (empty when it cannot be read).
  static std::vector<unsigned char> FileBytes(TOType type, const wchar_t *name) {
    void *buffer = nullptr;
    const long n = GetStruct(type, name, &buffer, 0, nullptr, nullptr);
    std::vector<unsigned char> bytes;
    if (n > 0) bytes.assign(static_cast<unsigned char *>(buffer), static_cast<unsigned char *>(buffer) + n);
    free(buffer);
    return bytes;
  }

  // Writes bytes as a whole stored file.
  static void WriteFile(TOType type, const wchar_t *name, const std::vector<unsigned char> &bytes) {
    ASSERT_EQ(SaveStruct(type, name, bytes.data(), long(bytes.size())), 0);
  }
};
