// The user-program window: its soft keys, its keys, and the nested main loop it runs in.
#include "calc/views/programs/user_window.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "calc/core/view_host.h"
#include "objects/eval/zqobj.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

namespace {

// The copy comes from malloc, so the destructor releases it with free; null stays null.
wchar_t *Copy(const wchar_t *text) { return text != nullptr ? wcsdup(text) : nullptr; }

CUserwindow *Shown() { return ViewHostPresent() ? ViewHost.userWindow() : nullptr; }

// The key of an item: its place in the window's menu.
long KeyOf(const TMenuItem *item) {
  // Items are told apart by address alone, as their contents are equal.
  for (long k = 0; k < CUserwindow::kLabels; ++k)
    if (CUserwindow::cmdMenu.items[k] == item) return k;
  return -1;
}

constexpr TMenuItem kKey = {CUserwindow::cmdMenuGetText, 0, CUserwindow::cmdMenuClick, nullptr};
// Six copies of one item, each with its own address, which KeyOf needs to find the key number.
const TMenuItem Keys[CUserwindow::kLabels] = {kKey, kKey, kKey, kKey, kKey, kKey};

}  // namespace

const TMenuStructure CUserwindow::cmdMenu = {{&Keys[0], &Keys[1], &Keys[2], &Keys[3], &Keys[4], &Keys[5]}, 0, nullptr};

const wchar_t *CUserwindow::cmdMenuGetText(const TMenuItem *item) {
  const CUserwindow *w = Shown();
  const long k = KeyOf(item);
  // A key without a label shows empty text.
  return w != nullptr && k >= 0 && w->labels[k] != nullptr ? w->labels[k] : L"";
}

bool CUserwindow::cmdMenuClick(const TMenuItem *item, long) {
  CUserwindow *w = Shown();
  const long k = KeyOf(item);
  if (w == nullptr || k < 0) return false;
  // Handlers count keys from 1, so the first soft key passes 1. The holder keeps the number until
  // the call returns.
  zqObj number(TZQObj::NewReal(k + 1));
  return CallUserWindowHandler(w->token, w->handlerName, number.Get());
}

void CUserwindow::Run(TEvaluationEnvironment *env, const wchar_t *handler, const wchar_t *const *labels, long count) {
  if (!ViewHostPresent() || Desktop == nullptr || env == nullptr || handler == nullptr) return;
  auto *window = new CUserwindow(env, handler, labels, count);
  // Blocks until closed is set by Esc, On or the end of the program. Without a token the window
  // was never set up, and it is only deleted.
  if (window->token != nullptr) ViewHost.executeLoop(&window->closed, true);
  delete window;
}

// The window leaves the soft-key row free. The previous user window is remembered before this one
// takes its place, which lets windows nest.
CUserwindow::CUserwindow(TEvaluationEnvironment *env, const wchar_t *handler, const wchar_t *const *labels, long count)
    : Cwindow(Desktop, 0, 0, Desktop->width, Desktop->height - Cmenu::kKeyHeight),
      handlerName(Copy(handler)),
      outer(ViewHost.userWindow()) {
  for (long k = 0; k < std::min(count, kLabels); ++k) this->labels[k] = Copy(labels[k]);
  // The screen as the program left it stays what the window shows.
  if (Desktop->pixels != nullptr) savedScreen.assign(Desktop->pixels, Desktop->pixels + size_t(width) * size_t(height));
  handle = UserWindowOpen({env, this, ProgramEnded});
  TZQObj *made = handle != kNoUserWindow ? UserWindowToken(handle) : nullptr;
  // Leaving here keeps token null, the sign for Run and the destructor that the menu, command line
  // and focus were not touched.
  if (made == nullptr || made->IsError()) return;
  token = zqObj::Keep(made);
  ViewHost.setUserWindow(this);
  if (CalcElements.terminal != nullptr && !CalcElements.terminal->IsHidden()) CalcElements.terminal->Hide();
  if (CCommandLine *line = TheCommandLine()) {
    line->SaveState(this, kNoHelp, nullptr, nullptr, nullptr);
    // Only a saved state may be restored, so the destructor tests this flag.
    commandLineSaved = true;
  }
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(cmdMenu, true);
  FocusAndRaise();
}

CUserwindow::~CUserwindow() {
  UserWindowClose(handle);
  // A token means the constructor got past its early return, so its changes to the interface are
  // undone here.
  if (token != nullptr) {
    zqObj::Drop(token);
    if (commandLineSaved && TheCommandLine() != nullptr) TheCommandLine()->RestoreState();
    if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, true);
    // The outer window comes back only if this one is still the current user window.
    if (ViewHostPresent() && ViewHost.userWindow() == this) ViewHost.setUserWindow(outer);
  }
  free(handlerName);
  for (wchar_t *label : labels) free(label);
}

// Only sets the flag; Run deletes the window after its loop has ended.
void CUserwindow::ProgramEnded(void *window) { static_cast<CUserwindow *>(window)->closed = true; }

bool CUserwindow::SetFocused(bool focused) {
  // A visible command line keeps its own menu, so the window's keys return only when it is hidden
  // or absent.
  if (focused && WindowHooks.menuBar != nullptr && (TheCommandLine() == nullptr || TheCommandLine()->IsHidden()))
    WindowHooks.menuBar->SetMenu(cmdMenu, false);
  return Cwindow::SetFocused(focused);
}

bool CUserwindow::Draw() {
  // The size test also covers a screen that was never saved: the vector is then empty and nothing
  // is copied.
  if (Desktop != nullptr && Desktop->pixels != nullptr && savedScreen.size() == size_t(width) * size_t(height))
    std::copy(savedScreen.begin(), savedScreen.end(), Desktop->pixels);
  return false;
}

// Reports each key as handled, so none goes further; a key the base class does not take gives a
// warning.
bool CUserwindow::KeyEvent(TKeyEvent *event) {
  if (event->key == K_Esc || event->key == K_On) {
    closed = true;
    return true;
  }
  if (!Cwindow::KeyEvent(event)) CalcWarning();
  return true;
}
