#include "runtime/platform_bits.h"

#include <QSettings>
#include <cstdint>

namespace {

const QString kKey = QStringLiteral("PermanentBits");
constexpr long kCleanRun = 0;

}  // namespace

// Each call uses its own settings object, since the shell uses the same store on its own thread.
long PermanentBitRead() {
  bool ok = false;
  long value = QSettings().value(kKey, int(kCleanRun)).toInt(&ok);
  return ok ? value : kCleanRun;
}

void PermanentBitWrite(long value) { QSettings().setValue(kKey, int32_t(value)); }
