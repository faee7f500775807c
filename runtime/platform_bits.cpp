#include "runtime/platform_bits.h"

#include <QSettings>
#include <cstdint>
#include <mutex>

#include "runtime/shell_settings.h"

namespace {

const QString kKey = QStringLiteral("PermanentBits");
constexpr long kFactoryReset = 4;

}  // namespace

// Each call uses its own settings object, since the shell uses the same store on its own thread.
long PermanentBitRead() {
  std::lock_guard<std::mutex> guard(SettingsStoreLock());
  bool ok = false;
  long value = QSettings().value(kKey, int(kFactoryReset)).toInt(&ok);
  return ok ? value : kFactoryReset;
}

void PermanentBitWrite(long value) {
  std::lock_guard<std::mutex> guard(SettingsStoreLock());
  QSettings().setValue(kKey, int32_t(value));
}
