// The calculator's state as the CAS bridge sees it, for the tests of the bridge: the language's
// state (CTestCalcState) whose modes are pushed into the engine as the calculator pushes them, the
// decimal number printer, and the records the bridge fills by itself (matrix and evaluation
// commands, names, derivatives) with the mode host, published while the object lives. Nothing
// above the bridge (apps, Home, the windows, the calculator object) takes part.
#pragma once

#include "cas/bridge_records.h"
#include "cas/modes.h"
#include "decimal/realprinter.h"
#include "runtime/limitedwsprintf.h"
#include "tests/support/calc_state.h"

class CTestCasState : public CTestCalcState {
 public:
  CTestCasState() {
    InstallRealPrinter();
    InstallCasBridgeRecords();
    CasModeHost = &modeHost;
  }
  ~CTestCasState() override {
    if (CasModeHost == &modeHost) CasModeHost = nullptr;
    ClearCasBridgeRecords();
    RealPrinter = nullptr;
  }

  void UpdateModes() override {
    CCalcState::UpdateModes();
    CasPushModes(services.angleMode, nullptr);
  }

 private:
  static inline const TCasModeHost modeHost = {[] {
                                                 if (CalcState != nullptr) CalcState->UpdateModes();
                                               },
                                               nullptr, nullptr};
};
