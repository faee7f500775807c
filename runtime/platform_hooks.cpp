/*
 * Supplies the firmware's device hooks, mostly as empty bodies or fixed answers, and derives the
 * identity strings and number from the host through Qt.
 */
#include "runtime/platform_hooks.h"

#include <QHostInfo>
#include <QSysInfo>

void start_updater() {}

void FactoryTests(long) {}

void LCDContrast(long) {}

void BatteryChange() {}

long GetHWMajorRev() { return 2; }

wchar_t* GetOperatingSysString(wchar_t* buffer) {
  if (!buffer) return buffer;
  QString name = QSysInfo::prettyProductName().left(int(kOperatingSysStringSize - 1));
  // toWCharArray writes no terminator, so the returned length places it; the cut to 63 leaves
  // room.
  int length = name.toWCharArray(buffer);
  buffer[length] = 0;
  return buffer;
}

wchar_t* GetHardwareString(wchar_t* buffer) {
  if (!buffer) return buffer;
  buffer[0] = L'E';
  buffer[1] = L'm';
  buffer[2] = L'u';
  buffer[3] = 0;
  return buffer + 3;
}

// The 64-bit FNV-1a hash of the name's UTF-8 bytes.
int64_t ProgrammerIDFromHostName(const QString& hostName) {
  QByteArray bytes = (hostName.isEmpty() ? QStringLiteral("MyEmulator") : hostName).toUtf8();
  uint64_t hash = 0xCBF29CE484222325ull;
  for (char byte : bytes) {
    // Without the cast a byte such as 0xC3 could sign-extend and flip the upper hash bits.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001B3ull;
  }
  return static_cast<int64_t>(hash);
}

int64_t ExamModeGetProgrammerID() { return ProgrammerIDFromHostName(QHostInfo::localHostName()); }

// Before saving the answer is hostOff; after saving it is true.
bool OSSpecificOFF(bool hostOff, bool before) { return hostOff || !before; }
