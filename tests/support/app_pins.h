// Pins of an app's stored form and screens, so that a change of how an app is put together can be
// shown to keep its files and its views: the digest of its struct file as the app saves it, and the
// digest of the 320x240 pixels of a view opened by its key, both after a fixed setup.
//
//   CFixedHostClock clock(2026, 1, 2, 10, 30, 0);   // the title bar's clock
//   CCalcFolder folder;
//   CCalcHarness h;
//   apppins::TPins pins = apppins::PinApp(h, folder, 6, {L"R1:=\"2*SIN(θ)\"", L"CHECK(1)"});
//   EXPECT_EQ(pins.file, ...); EXPECT_EQ(pins.symb, ...); ...
#pragma once

// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace apppins {

inline constexpr uint64_t FnvBasis = 0xCBF29CE484222325u;
inline uint64_t Fnv(const unsigned char *p, size_t n, uint64_t h = FnvBasis) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3u;
  return h;
}

// The digest of the whole screen.
inline uint64_t ScreenDigest(CFirmwareHarness &h) {
  const std::vector<unsigned> pixels = h.Framebuffer();
  return Fnv(reinterpret_cast<const unsigned char *>(pixels.data()), pixels.size() * sizeof(unsigned));
}

// The screen's digest once the view of the key has opened and the firmware is idle.
inline uint64_t ViewDigest(CCalcHarness &h, long key) {
  h.PostKey(key);
  h.WaitIdle();
  return ScreenDigest(h);
}

// The current app saved (marked changed first), and the digest of its struct file; 0 when the
// file cannot be read.
inline uint64_t StructFileDigest(CCalcHarness &h, const CCalcFolder &folder) {
  std::wstring name;
  h.RunOnCalc([&](CCalc &) {
    CApp *app = CurrentApp();
    if (app == nullptr) return;
    app->state |= AppStateSave;
    if (app->Save()) name = app->name;
  });
  if (name.empty()) return 0;
  const std::string n = QString::fromStdWString(name).toStdString();
  QFile f(QString::fromStdString(folder.Path(n + ".zqappdir/" + n + ".zqapp")));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray bytes = f.readAll();
  return bytes.isEmpty() ? 0 : Fnv(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
}

struct TPins {
  uint64_t file, symb, plot, num;
};

// The built-in app of the type made current, the entries evaluated as a program would (each must
// not fail), then its struct file and its Symbolic, Plot and Numeric screens digested.
inline TPins PinApp(CCalcHarness &h, const CCalcFolder &folder, long type,
                    std::initializer_list<const wchar_t *> setup) {
  graphingapp::StartAppOfType(h, type);
  for (const wchar_t *entry : setup) {
    const std::wstring value = graphingapp::Value(h, entry);
    EXPECT_EQ(value.rfind(L"error", 0), std::wstring::npos) << entry << " gave " << value;
  }
  TPins pins{};
  pins.file = StructFileDigest(h, folder);
  pins.symb = ViewDigest(h, K_Symb);
  pins.plot = ViewDigest(h, K_Plot);
  pins.num = ViewDigest(h, K_Num);
  return pins;
}

}  // namespace apppins
