// The help documents' names: a file name from a documentation folder. Its date part is taken and
// compared both ways with a few dates and with itself; the order must stay a strict one.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "shell/help_documents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
  const QString date = HelpDocumentDatePart(name);
  if (HelpDocumentDateBefore(date, date)) std::abort();
  for (const char* other : {"", "2017_11_15", "2017_9_1", "0_0", "99999999999999999999"}) {
    const QString known = QString::fromLatin1(other);
    if (HelpDocumentDateBefore(date, known) && HelpDocumentDateBefore(known, date)) std::abort();
  }
  return 0;
}
