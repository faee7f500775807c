#include "runtime/battery.h"

#include <QDir>
#include <QFile>

namespace {

constexpr long kFull = 100;

// The first line of a device attribute, trimmed; empty when it cannot be read.
QByteArray Attribute(const QDir& device, const char* name) {
  QFile file(device.filePath(QString::fromLatin1(name)));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readLine(64).trimmed();
}

bool Number(const QDir& device, const char* name, double* value) {
  bool ok = false;
  *value = Attribute(device, name).toDouble(&ok);
  return ok;
}

// A battery that powers the system, not one of a mouse or a keyboard.
bool IsSystemBattery(const QDir& device) {
  return Attribute(device, "type") == "Battery" && Attribute(device, "scope") != "Device";
}

long Percent(double now, double full) {
  if (full <= 0) return kFull;
  double percent = now * 100.0 / full;
  if (percent <= 0) return 0;
  return percent >= kFull ? kFull : long(percent);
}

long Level(const QDir& device) {
  double now, full;
  if (Number(device, "capacity", &now)) return Percent(now, 100);
  if (Number(device, "charge_now", &now) && Number(device, "charge_full", &full)) return Percent(now, full);
  if (Number(device, "energy_now", &now) && Number(device, "energy_full", &full)) return Percent(now, full);
  return kFull;
}

}  // namespace

long BatteryValueIn(const char* powerSupplyFolder) {
  if (!powerSupplyFolder) return kFull;
  QDir folder(QString::fromLocal8Bit(powerSupplyFolder));
  const QStringList devices = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
  for (const QString& name : devices) {
    QDir device(folder.filePath(name));
    if (IsSystemBattery(device)) return Level(device);
  }
  return kFull;
}

long BatteryValue() { return BatteryValueIn("/sys/class/power_supply"); }
