// A fresh calculator whose current app is a stand-in of a given type id: its only names are the
// function rows the test gives it.
#pragma once

#include "objects/eval/names_host.h"
#include "tests/cas/state_fixture.h"

class WithAppOfType : public castest::WithCalc {
 protected:
  void SetUp() override {
    castest::WithCalc::SetUp();
    saved_ = NameHost;
    host_ = {[](const CApp *, const wchar_t *) { return false; },
             [](const CApp *) { return false; },
             [](const CApp *, const wchar_t *) -> long { return -1; },
             [](const CApp *) -> const TAppTypeInfo * { return &type_; },
             [](const CApp *) -> CProgram * { return nullptr; },
             [](const CProgram *, const wchar_t *) { return false; },
             [](CProgram *) -> TProgramCode * { return nullptr; },
             [](CProgram *) {}};
    NameHost = &host_;
  }
  void TearDown() override {
    calc->services.currentApp = nullptr;
    type_ = {};
    NameHost = saved_;
    castest::WithCalc::TearDown();
  }
  // Opens the stand-in with the type id and, when given, one group of function rows.
  void OpenAppOfType(long id, const TAppRowGroup *functions = nullptr) {
    type_.id = id;
    type_.funcGroups = functions;
    type_.funcGroupCount = functions != nullptr ? 1 : 0;
    calc->services.currentApp = reinterpret_cast<CApp *>(&type_);
  }

  static inline TAppTypeInfo type_{};
  TNameHost host_{};
  const TNameHost *saved_ = nullptr;
};
