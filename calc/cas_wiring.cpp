// The CAS bridge's part of the calculator's wiring: the bridge's own records (matrix and
// evaluation commands, names, derivatives), and the records that reach the calculator: the modes,
// program sections, the debugger's stop and the calculator's terminal for the engine's output.
#include "calc/cas_wiring.h"

#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "calc/core/cmdline_parse.h"
#include "calc/settings/cas_settings.h"
#include "cas/bridge_records.h"
#include "cas/debugger.h"
#include "cas/modes.h"
#include "cas/parse_link.h"
#include "cas/program_cas.h"
#include "cas/terminal.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval_hooks.h"
#include "objects/language/progfile.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/theme.h"

namespace {

// CAS output goes to the calculator's terminal in the Home font and the foreground colour.
const TCasTerminal casTerminal = {[](const wchar_t *line) {
                                    if (CalcElements.terminal == nullptr) return;
                                    const long font = CalcState != nullptr ? long(CalcState->calcData.SystemFont) : 3L;
                                    CalcElements.terminal->append(line, font, GetColorFG(), 0);
                                  },
                                  [] {
                                    if (CalcElements.terminal != nullptr) CalcElements.terminal->ClearLines();
                                  },
                                  [] {
                                    if (CalcElements.terminal != nullptr) CalcElements.terminal->MakeVisible();
                                  }};

const TCasModeHost casModeHost = {[] {
                                    if (Calc != nullptr) Calc->UpdateModes();
                                  },
                                  [] {
                                    if (AppCore.invalidateHomeStack != nullptr) AppCore.invalidateHomeStack();
                                  },
                                  casmodes::SimplificationLevel};

// The debugger gives up waiting for a key when the calculator stops.
const TCasDebugHost casDebugHost = {[] { return Calc != nullptr && Calc->stopFlag.load(); },
                                    [](long code) {
                                      if (MessageQueue != nullptr) MessageQueue->EraseKeyMessage(code);
                                    }};

}  // namespace

void InstallCasRecords() {
  InstallCasBridgeRecords();
  CasTerminal = &casTerminal;
  CasModeHost = &casModeHost;
  EvalHooks.language.casSectionParser = [](const wchar_t *text, TCasValue *out, long maxLength) {
    return CasParseString(EngineCasParser, text, out, maxLength);
  };
  AppCore.evalCasSection = CasEvaluateSection;
  CasDebugHost = &casDebugHost;
}

void ClearCasRecords() {
  ClearCasBridgeRecords();
  CasTerminal = nullptr;
  CasModeHost = nullptr;
  EvalHooks.language.casSectionParser = nullptr;
  AppCore.evalCasSection = nullptr;
  CasDebugHost = nullptr;
}
