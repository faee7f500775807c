// A classroom explorer on a running calculator: a user's copy of the app written to the work folder
// before the start, made current with its Plot view open, its record and window reached on the
// calculator's thread, its soft keys pressed and read; entries evaluated in it, and its record
// written as app files carry it and read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "apps/explorers/classroom/classroom.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_record.h"
#include "calc/core/calc.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "objects/persist/persist.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace explorersession {

// Writes an app of the type under the name into the calculator's work folder (a user's copy).
inline void WriteUserApp(long type, const wchar_t *name) { delete new CApp(type, name); }

// The app of that name on the calculator's list, or null.
inline CApp *FindApp(const wchar_t *name) {
  for (long i = 0; i < AppCount(); ++i)
    if (AppNamesMatch(AppAt(i)->name, name)) return AppAt(i);
  return nullptr;
}

// The printed value of an entry evaluated in the current app (minus signs as "-"), or
// "error <code>".
inline std::wstring Value(const std::wstring &text) {
  zqObj v(EvalText(text.c_str()));
  if (v.IsDefault()) return L"";
  if (v->IsError()) return L"error " + std::to_wstring(long(v->Error()->Code()));
  wchar_t *t = v->print(nullptr);
  std::wstring s = t != nullptr ? t : L"";
  free(t);
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

// Writes the app header of the explorer's default record `app` with the block and reads it back
// into a fresh header; the block read.
template <class T>
T RoundTrip(const TApp &app, const T &block) {
  TApp record = app;
  record.data = const_cast<T *>(&block);
  CPersistenceMemoryStream out;
  EXPECT_EQ(SaveStruct(out, AppRecordType(record.base, false), &record, nullptr), 0);
  TApp loaded = app;
  loaded.data = nullptr;
  void *object = &loaded;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  EXPECT_EQ(LoadStruct(in, AppRecordType(record.base, false), object, nullptr), 0);
  T result{};
  if (loaded.data != nullptr) memcpy(&result, loaded.data, sizeof result);
  free(loaded.data);
  return result;
}

// The fixture of an explorer of record TRecord and window TWindow whose current record Current gives.
template <class TRecord, class TWindow, TRecord *(*Current)()>
class ExplorerSession : public ::testing::Test {
 protected:
  ExplorerSession(long type, const wchar_t *name)
      : appName(name), h([type, name](CCalc &) { WriteUserApp(type, name); }) {}

  void SetUp() override { Open(); }

  // Makes the app current with its Plot view.
  void Open() {
    h.RunOnCalc([this](CCalc &calc) {
      CApp *app = FindApp(appName);
      ASSERT_NE(app, nullptr) << "the user's copy is on the list";
      calc.StartApp(app, true, true, true);
    });
    h.WaitIdle();
  }
  // Runs f with the record and the window on the calculator's thread.
  void With(const std::function<void(TRecord &, TWindow &)> &f) {
    h.RunOnCalc([&](CCalc &) {
      TRecord *r = Current();
      auto *w = dynamic_cast<TWindow *>(classroom::ExplorerWindow());
      ASSERT_NE(r, nullptr);
      ASSERT_NE(w, nullptr);
      f(*r, *w);
    });
  }
  TRecord Record() {
    TRecord copy{};
    With([&](TRecord &r, TWindow &) { copy = r; });
    return copy;
  }
  void Key(long code) {
    h.PostKey(code);
    h.WaitIdle();
  }
  // Presses soft key k (0-5).
  void Press(long k) {
    h.RunOnCalc([k](CCalc &) { WindowHooks.menuBar->Pressed(k); });
    h.WaitIdle();
  }
  // Whether a message box takes the keys.
  bool MessageShown() {
    bool shown = false;
    h.RunOnCalc([&](CCalc &) { shown = dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr; });
    return shown;
  }

  const wchar_t *appName;
  CCalcFolder folder;
  CCalcHarness h;
};

}  // namespace explorersession
