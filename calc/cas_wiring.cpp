// The CAS bridge's part of the calculator's wiring: the matrix and evaluation commands, the modes,
// names, program sections and derivatives reach the engine through the bridge, and the engine's
// output reaches the calculator's terminal.
#include "calc/cas_wiring.h"

#include "apps/framework/app_core.h"
#include "builtins/cascmd.h"
#include "builtins/matrix.h"
#include "calc/calc.h"
#include "calc/cmdline_parse.h"
#include "cas/cascmd.h"
#include "cas/debugger.h"
#include "cas/matrix_cas.h"
#include "cas/modes.h"
#include "cas/names_bind.h"
#include "cas/numserv_cas.h"
#include "cas/parse_link.h"
#include "cas/program_cas.h"
#include "cas/terminal.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"
#include "objects/language/progfile.h"
#include "ui/cmdline/terminal.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/theme.h"

namespace {

const TMatrixCas matrixCas = {CasMatrixRank, CasMatrixRref};
const TCasCommands casCommands = {CasCommandEvaluate, CasCommandIntegral, CasCommandCall};

// CAS output goes to the calculator's terminal in the Home font and the foreground colour.
const TCasTerminal casTerminal = {[](const wchar_t *line) {
                                    if (CalcTerminal == nullptr) return;
                                    const long font = CalcState != nullptr ? long(CalcState->calcData.SystemFont) : 3L;
                                    CalcTerminal->append(line, font, GetColorFG(), 0);
                                  },
                                  [] {
                                    if (CalcTerminal != nullptr) CalcTerminal->ClearLines();
                                  },
                                  [] {
                                    if (CalcTerminal != nullptr) CalcTerminal->MakeVisible();
                                  }};

const TCasModeHost casModeHost = {[] {
                                    if (Calc != nullptr) Calc->UpdateModes();
                                  },
                                  [] {
                                    if (AppCore.invalidateHomeStack != nullptr) AppCore.invalidateHomeStack();
                                  }};

// The debugger gives up waiting for a key when the calculator stops.
const TCasDebugHost casDebugHost = {[] { return Calc != nullptr && Calc->stopFlag.load(); },
                                    [](long code) {
                                      if (MessageQueue != nullptr) MessageQueue->EraseKeyMessage(code);
                                    }};

}  // namespace

void InstallCasRecords() {
  MatrixCas = &matrixCas;
  CasCommands = &casCommands;
  CasTerminal = &casTerminal;
  CasModeHost = &casModeHost;
  CasNameBinder = CasBindName;
  CasNameEvaluate = CasNameCall;
  CasSectionParser = [](const wchar_t *text, TCasValue *out, long maxLength) {
    return CasParseString(EngineCasParser, text, out, maxLength);
  };
  AppCore.evalCasSection = CasEvaluateSection;
  NumservHooks.casDerivative = CasSymbolicDerivative;
  CasDebugHost = &casDebugHost;
}

void ClearCasRecords() {
  MatrixCas = nullptr;
  CasCommands = nullptr;
  CasTerminal = nullptr;
  CasModeHost = nullptr;
  CasNameBinder = nullptr;
  CasNameEvaluate = nullptr;
  CasSectionParser = nullptr;
  AppCore.evalCasSection = nullptr;
  NumservHooks.casDerivative = nullptr;
  CasDebugHost = nullptr;
}
