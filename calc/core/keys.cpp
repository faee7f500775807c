// The key pre-processor (special codes, shift and alpha layers, On-key combinations) and the key
// fallback (view keys).
#include "calc/core/keys.h"

#include <climits>

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "calc/core/key_text.h"
#include "calc/core/last_commands.h"
#include "calc/core/views.h"
#include "kit/menus/vars_menu.h"
#include "kit/menus/views_context.h"
#include "objects/core/exam_restrict.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/event_records.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "widgets/charmap/char_chooser.h"

namespace {

// Home Settings at a page, from the keys that open it.
void OpenHomeSettingsPage(long page) {
  if (SystemViews.calls.openHomeSettingsPage != nullptr) SystemViews.calls.openHomeSettingsPage(page);
}

// The shifted Help key has no name in the key table; it cycles the user keys.
constexpr long ShiftedHelp = K_Help + kKeysPerPlane;
constexpr long CasId = 7;
constexpr unsigned long AlphaBits = kCalcAlpha | kCalcAlphaLock | kCalcLowerAlpha;

bool Held(long key) { return (CalcEvalState.keyDownMask.load() >> key & 1) != 0; }

// Keys that have no alpha layer.
bool ShiftOnly(long code) {
  switch (code) {
    case K_Apps:
    case K_Symb:
    case K_Help:
    case K_Home:
    case K_Plot:
    case K_View:
    case K_Cas:
    case K_Num:
    case K_Menu:
    case K_Bksp:
    case K_Enter:
    case K_On:
      return true;
    default:
      return false;
  }
}

// The cursor keys keep their shifted meaning in the alpha layers.
bool CursorKey(long code) { return code == K_Up || code == K_Left || code == K_Right || code == K_Down; }

wchar_t CharacterBeforeCursor() {
  return CalcElements.commandLine != nullptr ? CalcElements.commandLine->GetCharacterBeforeCursor() : 0;
}

// RPN entry applies to typed keys outside the CAS and outside the note and program editors, whose
// texts are never stack entries.
bool RpnEntry(const CCalc &calc) {
  const TView *view = calc.currentView;
  return calc.IsRPN() && view != &SystemViews.rows[ViewNoteEditor] && view != &SystemViews.rows[ViewProgramEditor];
}

void MarkTitleAndMenu() {
  if (Desktop != nullptr) Desktop->SetDeskFlags(kDeskIndicatorsRedraw);
}

void Contrast(long step) {
  if (Calc == nullptr) return;
  long c = Calc->more.contrast + step;
  Calc->more.contrast = int32_t(c < 0 ? 0 : c > 3 ? 3 : c);
}

// A tap on soft key 1 to 6, as the touch screen would give it.
void TapSoftKey(long code) {
  const long now = long(KeldaGetNow());
  MouseEvent(SoftKeyTapX(code), SoftKeyTapY, 0, now, nullptr);
  MouseEvent(LONG_MAX, 0, 0, now, nullptr);
}

}  // namespace

void AlphaKeyPressed(unsigned long &state) {
  MarkTitleAndMenu();
  if (state & kCalcShift) {
    state &= ~kCalcShift;
    if (state & kCalcAlphaLock)
      state ^= kCalcLowerAlpha;
    else if (state & kCalcAlpha)
      state |= kCalcAlphaLock | kCalcLowerAlpha;
    else
      state |= kCalcAlpha | kCalcLowerAlpha;
    return;
  }
  if (!(state & kCalcAlpha)) state &= ~kCalcLowerAlpha;
  if (state & kCalcAlphaLock)
    state &= ~AlphaBits;
  else if (state & kCalcAlpha)
    state |= kCalcAlphaLock;
  else
    state |= kCalcAlpha;
}

long LayeredKeyCode(unsigned long &state, long code, bool shiftHeld, bool alphaHeld) {
  const bool shifted = (state & kCalcShift) || shiftHeld;
  const bool alpha = (state & kCalcAlpha) || alphaHeld;
  const bool lower = (state & kCalcLowerAlpha) != 0;
  long result = code;
  if (ShiftOnly(code)) {
    if (shifted) result += kKeysPerPlane;
  } else if (state & kCalcAlphaLock) {
    if (CursorKey(code))
      result += shifted ? kKeysPerPlane : 0;
    else
      result += lower != shifted ? 3 * kKeysPerPlane : 2 * kKeysPerPlane;
  } else if (shifted) {
    result += CursorKey(code) ? kKeysPerPlane : alpha ? 3 * kKeysPerPlane : kKeysPerPlane;
  } else if (alpha) {
    result += 2 * kKeysPerPlane;
  }
  // Shift and one-shot alpha last one key; alpha lock stays.
  state &= ~kCalcShift;
  if (!(state & kCalcAlphaLock)) state &= ~AlphaBits;
  return result;
}

bool CalcPreProcessKey(TMessage *message) {
  if (message == nullptr || Calc == nullptr) return false;
  // Every message from outside may change the state, except the loop's own wake-up.
  if (message->event.key.type != msgKey || message->event.key.key != KeyWakeUp) Calc->idleSave.Changed();
  // A key for the screen's windows, or a touch, ends a screen a program froze.
  if (Desktop != nullptr &&
      (IsMouseType(message->event.type) || (message->event.key.type == msgKey && message->event.key.key != KeyWakeUp &&
                                            message->target == Desktop->keyTarget)))
    Desktop->Thaw();
  if (message->event.key.type != msgKey) return false;
  long &code = message->event.key.key;
  unsigned long &state = CalcEvalState.stateWord;
  switch (code) {
    case KeyContrastUp:
      Contrast(1);
      return true;
    case KeyContrastDown:
      Contrast(-1);
      return true;
    case KeyShowTerminal:
    case KeyWakeUp:
      return true;
    case kResetKeyCode:
      Calc->FactoryReset(true);
      return true;
    case KeyHomeSettingsPage2:
    case KeyHomeSettingsPage3:
      OpenHomeSettingsPage(code == KeyHomeSettingsPage2 ? 1 : 2);
      return true;
    default:
      break;
  }
  if (code >= KeySoftKey1 && code <= KeySoftKey6) {
    TapSoftKey(code);
    return true;
  }
  if (Held(K_On)) {
    if (code == K_Div) return true;  // the terminal
    if (code == K_Minus || code == K_Plus) {
      Contrast(code == K_Plus ? 1 : -1);
      return true;
    }
  }
  if (code == K_Alpha) {
    AlphaKeyPressed(state);
    return true;
  }
  if (code == kShiftKey) {
    state ^= kCalcShift;
    MarkTitleAndMenu();
    return true;
  }
  if (code >= 0 && code < kKeysPerPlane) {
    const unsigned long before = state;
    code = LayeredKeyCode(state, code, Held(kShiftKey), Held(K_Alpha));
    if (state != before) MarkTitleAndMenu();
  }
  if (code == KS_On) {
    Calc->OFF(false);
    return true;
  }
  if (code == ShiftedHelp) {  // user keys off, on, one-shot
    Calc->more.UserKeys = uint8_t((Calc->more.UserKeys + 1) % 3);
    return true;
  }
  const unsigned long long mask = CalcEvalState.keyDownMask.load();
  const unsigned long long on = 1ull << K_On;
  if (mask == (on | 1ull << K_Esc | 1ull << K_Apps)) {
    Calc->FactoryReset(true);
    return true;
  }
  if (mask == (on | 1ull << K_Esc) || mask == (on | 1ull << K_Abc)) {
    OpenHomeSettingsPage(1);
    return true;
  }
  AttachKeyText(*message);
  return false;
}

void AttachKeyText(TMessage &message) {
  message.keyText = {};
  if (Calc == nullptr || message.event.type != msgKey) return;
  const CCalc &calc = *Calc;
  const bool cas = calc.more.HomeScreenCas != 0 && calc.currentView == &SystemViews.rows[ViewHome];
  TTextEvent text;
  if (ConvertKeyToText(&message.event.key, &text, CharacterBeforeCursor, !cas && RpnEntry(calc), cas))
    message.keyText = text;
}

// Whether the window holding the keys takes typed text (the menus that type open only then).
static bool KeyTargetTakesText() {
  return Desktop != nullptr && Desktop->keyTarget != nullptr && !(Desktop->keyTarget->flags & Cwindow::kTakesNoText);
}

// Opens the menu of a key whose picks type text.
static void TypingMenu(long code) {
  const struct {
    long code;
    CChoose2 *(*const *open)();
  } menus[] = {{K_Math, &SystemViews.calls.mathMenu},
               {KS_Templ, &SystemViews.calls.unitsMenu},
               {K_Templ, &SystemViews.calls.quickTemplate},
               {KS_9, &SystemViews.calls.quickChar},
               {KS_6, &SystemViews.calls.quickTest}};
  for (const auto &m : menus)
    if (m.code == code && *m.open != nullptr) (*m.open)();
}

bool CalcKeyFallback(TMessage *message, bool &consumed) {
  if (message == nullptr || message->event.key.type != msgKey || Calc == nullptr) return false;
  CCalc &calc = *Calc;
  const long code = message->event.key.key;
  consumed = true;
  switch (code) {
    case K_Apps:
      calc.SetView(&SystemViews.rows[ViewApps], false);
      return false;
    case K_Symb:
      calc.SetAppView(ViewSymb, L"Symb", false);
      return false;
    case K_Plot:
      calc.SetAppView(ViewPlot, L"Plot", false);
      return false;
    case K_Num:
      calc.SetAppView(ViewNum, L"Num", false);
      return false;
    case K_Esc:
    case KA_Esc:
    case KSA_Esc:
      CalcEvalState.stateWord &= ~AlphaBits;
      if (Desktop != nullptr && Desktop->keyTarget != nullptr) Desktop->keyTarget->EscCancel(Desktop->keyTarget);
      return false;
    case K_Home:
      calc.SetHome();
      return false;
    case K_Cas:
      if (calc.examActive && ExamIdBlocked(CasId)) {
        calc.Warning();
        return false;
      }
      calc.SetCAS();
      return false;
    case KS_Apps:
      calc.SetAppView(CCalc::kAppInfoKind, L"Info", false);
      return false;
    case KS_Vars:  // the character chooser types into a key target that takes text
      if (KeyTargetTakesText()) CharsChoose();
      return false;
    case K_Vars:
      VarsChoose();
      return false;
    case K_View:
      ViewsKey();
      return false;
    case K_Menu:
      ContextMenuKey();
      return false;
    case KS_Symb:
      calc.SetAppView(ViewSymbSetup, L"SymbSetup", false);
      return false;
    case KS_Plot:
      calc.SetAppView(ViewPlotSetup, L"PlotSetup", false);
      return false;
    case KS_Num:
      calc.SetAppView(ViewNumSetup, L"NumSetup", false);
      return false;
    case KS_Home:
      calc.SetView(&SystemViews.rows[ViewHomeSettings], false);
      return false;
    case KS_Cas:
      calc.SetView(&SystemViews.rows[ViewCasSettings], false);
      return false;
    case KS_Xttn:
      if (SystemViews.calls.defineDialog != nullptr) SystemViews.calls.defineDialog();
      return false;
    case KS_Menu:  // the last commands, for a key target that takes text
      if (KeyTargetTakesText()) LastCmdChoose();
      return false;
    case K_Math:  // the menus that type into a key target that takes text
    case KS_Templ:
    case K_Templ:
    case KS_9:
    case KS_6:
      if (KeyTargetTakesText()) TypingMenu(code);
      return false;
    default:
      break;
  }
  if (code == KS_Math) {
    calc.SetView(&SystemViews.rows[ViewMemoryManager], false);
    return false;
  }
  const struct {
    long code;
    TSystemView view;
  } catalogs[] = {
      {KS_7, ViewListCatalog}, {KS_4, ViewMatrixCatalog}, {KS_1, ViewProgramCatalog}, {KS_0, ViewNotesCatalog}};
  for (const auto &c : catalogs) {
    if (code != c.code) continue;
    calc.SetView(&SystemViews.rows[c.view], false);
    return false;
  }
  if (code == KeyRestartApp) {
    for (long i = calc.services.appCount - 1; i >= 0; --i) {
      CApp *app = calc.services.apps[i];
      if (app->record.base != nullptr && long(app->record.base->id) == calc.restartAppId) {
        calc.StartApp(app, false, false, true);
        return false;
      }
    }
  }
  // Any other key has typed its text already, when it has one (AttachKeyText).
  consumed = false;
  return false;
}

void WakeTheLoop() {
  TKeyEvent wake{msgKey, KeyWakeUp};
  if (MessageQueue != nullptr) MessageQueue->PostOnce(&wake);
}
