// A pin of an app type's struct file: an app of the type made in the test world, its variables
// set as a program would, saved, and the digest of the file's bytes; however the app is put
// together, the same setup must write the same bytes. A real made by an evaluation is stored with
// its object header's bytes, which differ from run to run: pin formulas and texts, not such reals.
//
//   class PolarStoredPin : public StoredFormPin { void SetUp() override { StoredFormPin::SetUp(); PolarAppInstall(); }
//   }; TEST_F(PolarStoredPin, ...) { EXPECT_EQ(FileDigest(6, {{L"R1", L"\"SIN(θ)\""}}), ...); }
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "objects/language/eval_text.h"
#include "tests/apps/app_world.h"

class StoredFormPin : public AppWorld {
 protected:
  // A fresh app of the type named "Pin", each name stored the value of its entry (each store must
  // succeed), saved; the digest of its struct file, 0 when it was not written.
  uint64_t FileDigest(long type, std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> stores) {
    {
      CApp app(type, L"Pin");
      for (const auto &[name, entry] : stores) {
        TZQObj *value = EvalText(entry);
        if (value == nullptr) {
          ADD_FAILURE() << "no value of " << entry;
          continue;
        }
        const TZQVarFuncDef *found = nullptr;
        if (!app.record.base->FindName(name, &found)) {
          ADD_FAILURE() << "no row " << name;
          value->Delete();
          continue;
        }
        TZQVarFuncDef row = *found;
        row.owner = &app;
        value->IncRef();
        EXPECT_EQ(CodeOf(row.store(&row, value, nullptr, 0)), -1) << name;
        TZQObj::Release(value);
      }
      app.state |= AppStateSave;
      if (!app.Save()) return 0;
    }
    const QByteArray file = Read(L"Pin", L"Pin.zqapp");
    uint64_t h = 0xCBF29CE484222325u;
    for (char c : file) h = (h ^ uint8_t(c)) * 0x100000001B3u;
    return file.isEmpty() ? 0 : h;
  }
};
