#include <QFile>
#include <cstdio>

#include "runtime/filestore_path.h"
#include "runtime/filestore_qstring.h"

bool FileReplace(const wchar_t *from, const wchar_t *to) {
  if (from == nullptr || to == nullptr || *from == 0 || *to == 0) return false;
  // The platform's rename puts the file in the target's place in one step, or changes nothing.
  return std::rename(QFile::encodeName(fromWCharArray(from)).constData(),
                     QFile::encodeName(fromWCharArray(to)).constData()) == 0;
}
