// The battery level from a power-supply folder laid out by the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

#include "runtime/battery.h"

namespace {

using TAttributes = std::initializer_list<std::pair<const char*, const char*>>;

// A device folder in root with one file per attribute.
void Device(const QTemporaryDir& root, const char* name, TAttributes attributes) {
  QDir(root.path()).mkpath(QLatin1String(name));
  for (const auto& [key, value] : attributes) {
    QFile file(root.filePath(QLatin1String(name) + QLatin1Char('/') + QLatin1String(key)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(value);
    file.write("\n");
  }
}

long Level(const QTemporaryDir& root) { return BatteryValueIn(QFile::encodeName(root.path()).constData()); }

TEST(Battery, NoBatteryGivesFull) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  EXPECT_EQ(Level(root), 100);
  Device(root, "AC", {{"type", "Mains"}, {"online", "1"}});
  EXPECT_EQ(Level(root), 100);
  EXPECT_EQ(BatteryValueIn(QFile::encodeName(root.filePath(QStringLiteral("absent"))).constData()), 100);
  EXPECT_EQ(BatteryValueIn(nullptr), 100);
}

TEST(Battery, CapacityFigureIsThePercentage) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  Device(root, "AC", {{"type", "Mains"}});
  Device(root, "BAT0", {{"type", "Battery"}, {"capacity", "57"}, {"charge_now", "1"}, {"charge_full", "4"}});
  EXPECT_EQ(Level(root), 57);
}

TEST(Battery, ChargeOrEnergyOverFullIsTruncated) {
  struct Case {
    const char* nowKey;
    const char* now;
    const char* fullKey;
    const char* full;
    long expected;
  };
  const Case cases[] = {
      {"charge_now", "2500000", "charge_full", "5000000", 50},
      {"charge_now", "1", "charge_full", "3", 33},
      {"energy_now", "29999", "energy_full", "30000", 99},
      {"charge_now", "1200", "charge_full", "0", 100},     // a zero maximum
      {"charge_now", "5200", "charge_full", "5000", 100},  // a charge above full stays at 100
  };
  for (const Case& c : cases) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    Device(root, "BAT1", {{"type", "Battery"}, {c.nowKey, c.now}, {c.fullKey, c.full}});
    EXPECT_EQ(Level(root), c.expected) << c.now << "/" << c.full;
  }
}

TEST(Battery, BatteriesOfDevicesDoNotCount) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  Device(root, "a_mouse", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}});
  EXPECT_EQ(Level(root), 100);
  Device(root, "BAT0", {{"type", "Battery"}, {"scope", "System"}, {"capacity", "80"}});
  EXPECT_EQ(Level(root), 80);
}

}  // namespace
