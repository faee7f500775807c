// Message handling of the window base: keys, touches, text and Esc.
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window.h"

bool Cwindow::ProcessMessage(TMessage* m) {
  switch (m->event.type) {
    case msgKey: {
      bool flag = false;
      if (WindowHooks.calc.doUserKeys && !WindowHooks.calc.doUserKeys(m, flag)) return true;
      TKeyEvent event = m->event.key;
      if (KeyEvent(&event)) return true;
      // A key no window took types its text here, in place, rather than going round the queue
      // again; a window that died meanwhile has had the message erased.
      if (m->event.type != msgKey || m->keyText.text == nullptr) return false;
      m->event.text = m->keyText;
      TTextEvent text = m->keyText;
      return TextEvent(&text);
    }
    case msgText: {
      TTextEvent event = m->event.text;
      return TextEvent(&event);
    }
    default:
      if (!IsMouseType(m->event.type)) return false;
      TMouseEvent event = m->event.mouse;
      return MouseEvent(&event, false);
  }
}

namespace {

// Help of the desktop's key target: its own help function, else its help id through the viewer.
void HelpOfKeyTarget(Cwindow* fallback) {
  Cwindow* target = Desktop && Desktop->keyTarget ? Desktop->keyTarget : fallback;
  target->ShowHelp();
}

}  // namespace

bool Cwindow::KeyEvent(TKeyEvent* e) {
  if (keyHook && keyHook(this, e, true)) return true;
  return KeyEventPastHook(e);
}

bool Cwindow::KeyEventPastHook(TKeyEvent* e) {
  bool local = true;
  if (e->key == K_Esc || e->key == K_On) {
    if (WindowHooks.calc.selectionMenuShown && WindowHooks.calc.selectionMenuShown()) {
      if (WindowHooks.calc.endSelectionMenu) WindowHooks.calc.endSelectionMenu();
      return true;
    }
    local = false;
  } else if (e->key < 0) {
    if (!(CalcEvalState.stateWord & kCalcSoftKeysBlocked)) {
      if (!WindowHooks.calc.menuPressed || !WindowHooks.calc.menuPressed(e->key)) CalcWarning();
      return true;
    }
    local = false;
  }
  if (local && e->key == K_Help) {
    HelpOfKeyTarget(this);
    return true;
  }
  if ((flags & kForwardKeys) && parent) {
    auto* owner = dynamic_cast<Cwindow*>(parent);
    if (owner && owner->KeyEvent(e)) return true;
  }
  return keyHook ? keyHook(this, e, false) : false;
}

bool Cwindow::MouseEvent(TMouseEvent* e, bool captured) {
  if (mouseHook && mouseHook(this, e, true)) return true;
  if (!(flags & kForwardMouse) || !parent) return false;
  auto* owner = dynamic_cast<Cwindow*>(parent);
  if (owner && owner->MouseEvent(e, captured)) return true;
  return mouseHook ? mouseHook(this, e, false) : false;
}

bool Cwindow::TextEvent(TTextEvent* e) {
  if (textHook && textHook(this, e, true)) return true;
  if (!(flags & kForwardText) || !parent) return false;
  auto* owner = dynamic_cast<Cwindow*>(parent);
  if (owner && owner->TextEvent(e)) return true;
  return textHook ? textHook(this, e, false) : false;
}

namespace {

// Home as it was left: the CAS view when Home was on it (a page opened from the CAS view, such as
// CAS Settings, comes back there).
bool GoHome() {
  if ((CalcEvalState.stateWord & kCalcCasMode) || CalcHomeOnCas()) {
    if (WindowHooks.calc.setCas) WindowHooks.calc.setCas();
  } else if (WindowHooks.calc.setHome) {
    WindowHooks.calc.setHome();
  }
  return true;
}

bool HasView(TAppViewType type) { return WindowHooks.calc.appHasView && WindowHooks.calc.appHasView(type); }

}  // namespace

bool Cwindow::EscCancel(Cwindow* w) {
  if (escHook && escHook(w)) return true;
  const TAppView view = CalcAppView();
  if (view.appIndex < 0) return GoHome();
  struct TSetupReturn {
    TAppViewType setup, view;
    const wchar_t* name;
    bool result;
  };
  static const TSetupReturn returns[] = {
      {kViewSymbSetup, kViewSymb, L"Symb", true},
      {kViewPlotSetup, kViewPlot, L"Plot", false},
      {kViewNumSetup, kViewNum, L"Num", false},
  };
  for (const TSetupReturn& r : returns)
    if (view.type == r.setup && HasView(r.view)) {
      if (WindowHooks.calc.setAppView) WindowHooks.calc.setAppView(r.view, r.name, false);
      return r.result;
    }
  return GoHome();
}
