// The editor window's soft keys: the OK menu, the Begin/End/All/Cut/Copy selection menu, the page
// keys with their renderers and page moves, and the template of a new program.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "eqw/edit/editor_window.h"
#include "eqw/node.h"
#include "eqw/viewer/graphic_viewer.h"
#include "runtime/filestore_search.h"
#include "runtime/resfile.h"
#include "runtime/textconv.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace {

constexpr TStringID kPageId = 4, kBeginId = 0x24, kEndId = 0x1B, kAllId = 0x1D, kCutId = 0x3D, kCopyId = 0xE;
// The program name of the templates is built in a buffer of this many characters and its
// terminator; a longer title is cut.
constexpr size_t kProgramNameCapacity = 65;

// Null also when the key target is some other kind of window, in which case the page keys do
// nothing.
CEqw5* FocusedEditor() { return Desktop ? dynamic_cast<CEqw5*>(Desktop->keyTarget) : nullptr; }

// The window the selection-menu items act on, with a tree that has text; null (after the
// warning) otherwise.
CEqw5* MenuEditor() {
  CEqw5* editor = CEqw5::eqwForMenus;
  if (!editor) return nullptr;
  if (!editor->eq->root || editor->eq->IsEmpty()) {
    CalcWarning();
    return nullptr;
  }
  return editor;
}

// Runs one selection step on the menu's editor and lays it out again.
bool SelectionStep(void (CEqw5Tree::*step)()) {
  if (CEqw5* e = MenuEditor()) {
    (e->eq->*step)();
    e->eq->Calcwh(e);
    e->flags |= Cwindow::kRepaint;
  }
  // The key counts as handled even when there was no editor or no text to select in.
  return true;
}

bool OnClickBEGIN(const TMenuItem*, long) { return SelectionStep(&CEqw5Tree::SetSelectionBegin); }
bool OnClickEND(const TMenuItem*, long) { return SelectionStep(&CEqw5Tree::SetSelectionEnd); }
bool OnClickALL(const TMenuItem*, long) { return SelectionStep(&CEqw5Tree::SelectAll); }

bool CopyOrCut(bool cut) {
  CEqw5* e = MenuEditor();
  if (!e) return true;
  if (e->eq->IsSelectionEmpty()) {
    CalcWarning();
    return true;
  }
  // The copy has to come before the deletion, which removes the very text it reads.
  e->eq->CopySelectionToClipboard();
  if (cut) e->eq->DeleteSelection(nullptr);
  e->eq->CancelSelection();
  e->eq->Calcwh(e);
  e->flags |= Cwindow::kRepaint;
  e->HideMenu();
  return true;
}

bool OnClickCOPY(const TMenuItem*, long) { return CopyOrCut(false); }
bool OnClickCUT(const TMenuItem*, long) { return CopyOrCut(true); }

void LayOutIfNeeded(CEqw5* e) {
  // A height of 0 is taken to mean that the tree has not been laid out yet; the page tests need
  // its real position and height.
  if (e->eq->GetHeight() == 0) e->eq->Calcwh(e);
}

bool OnClickPageUp(const TMenuItem*, long) {
  CEqw5* e = FocusedEditor();
  if (!e) return true;
  LayOutIfNeeded(e);
  // The tree's y is negative while part of it is hidden above the window, so 0 or more means there
  // is nothing to page up to.
  if (e->eq->GetY() >= 0) {
    CalcWarning();
    return true;
  }
  e->DoPageUp();
  e->eq->CancelSelection();
  e->flags |= Cwindow::kRepaint;
  return true;
}

bool OnClickPageDown(const TMenuItem*, long) {
  CEqw5* e = FocusedEditor();
  if (!e) return true;
  LayOutIfNeeded(e);
  // The page space is the window less its title. With a height of 240 and a title of 20, a tree at
  // y -100 and 300 high ends at 200, within the 220 visible, so the key only warns.
  if (e->height - e->TitleHeight() >= e->eq->GetY() + e->eq->GetHeight()) {
    CalcWarning();
    return true;
  }
  e->DoPageDown();
  e->eq->CancelSelection();
  e->flags |= Cwindow::kRepaint;
  return true;
}

bool DrawPageUp(const TMenuItem*, long, Cbitmap* b, long x, long y, long w, long) {
  Cmenu::DrawGradient(b, x, x + w, 0);
  Cmenu::DrawPageUp(b, x, x + w);
  return true;
}

bool DrawPageDown(const TMenuItem*, long, Cbitmap* b, long x, long y, long w, long) {
  Cmenu::DrawGradient(b, x - 1, x + w, 0);
  Cmenu::DrawPageDown(b, x - 1, x + w);
  CEqw5* e = FocusedEditor();
  if (!e) return true;
  LayOutIfNeeded(e);
  if (e->CanPageUp() || e->CanPageDown()) {
    // The caption is shared with the space to the left: it starts w - 4 pixels before this key,
    // and 2 * w - 4 from there ends at the key's right edge. For w = 53 it runs from x - 49 to x +
    // 53.
    CTextOutFlags flags{2 * w - 4, LONG_MAX, 0x1803, GetColorFG(), GetColorBG()};
    b->TextOut(CResourceFile::StringFromID(kPageId, 0), x - w + 4, y + 3, flags, nullptr, nullptr);
  }
  return true;
}

// The name of a program from its title: blanks become "_", cut to the name buffer.
std::wstring ProgramName(const CEditableWString& title) {
  std::wstring name(title.c_str(), std::min(static_cast<size_t>(title.length), kProgramNameCapacity));
  std::replace(name.begin(), name.end(), L' ', L'_');
  return name;
}

}  // namespace

const TMenuItem CEqw5::MenuItemPageUp = {nullptr, 0, OnClickPageUp, DrawPageUp};
const TMenuItem CEqw5::MenuItemPageDown = {nullptr, 0, OnClickPageDown, DrawPageDown};
const TMenuItem CEqw5::MenuBegin = {nullptr, kBeginId, OnClickBEGIN, nullptr};
const TMenuItem CEqw5::MenuEnd = {nullptr, kEndId, OnClickEND, nullptr};
const TMenuItem CEqw5::MenuAll = {nullptr, kAllId, OnClickALL, nullptr};
const TMenuItem CEqw5::MenuCut = {nullptr, kCutId, OnClickCUT, nullptr};
const TMenuItem CEqw5::MenuCopy = {nullptr, kCopyId, OnClickCOPY, nullptr};
const TMenuStructure CEqw5::CopyMenus = {
    {&CEqw5::MenuBegin, &CEqw5::MenuEnd, &MenuItemNull, &CEqw5::MenuAll, &CEqw5::MenuCut, &CEqw5::MenuCopy},
    TMenuStructure::kSelectionMenu,
    nullptr};

void CEqw5::PushMenu(const TMenuStructure& menu) {
  // Without a menu bar nothing is recorded either, so a later HideMenu finds menuShown unset and
  // returns.
  if (!WindowHooks.menuBar) return;
  menuShown = true;
  nextForMenus = eqwForMenus;
  eqwForMenus = this;
  WindowHooks.menuBar->SetMenu(menu, true);
}

void CEqw5::ShowOkMenu() { PushMenu(ViewOkMenu); }

void CEqw5::HideMenu() {
  // Only the window that currently owns the menus may clear them, and menuShown turns a repeated
  // call into a no-op.
  if (eqwForMenus != this || !menuShown) return;
  menuShown = false;
  if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
  eqwForMenus = nextForMenus;
  nextForMenus = nullptr;
}

void CEqw5::ShowCopyMenu() {
  if (!eq->selection) {
    // The selection starts from the cursor, so one has to exist first. A selection already under
    // way is kept.
    eq->EnsureCursorExists();
    eq->StartSelection();
  }
  PushMenu(CopyMenus);
}

bool CEqw5::CanPageUp() {
  LayOutIfNeeded(this);
  return eq->GetY() < 0;
}

// The exact opposite of the test with which OnClickPageDown refuses, so the caption and the key
// agree on whether there is more below.
bool CEqw5::CanPageDown() {
  LayOutIfNeeded(this);
  return height - TitleHeight() < eq->GetY() + eq->GetHeight();
}

// A read-only tree is scrolled by one visible height: with 220 visible, y goes from -300 to -80,
// and the line cut at the top is then dealt with. A writable tree moves its cursor instead.
void CEqw5::DoPageUp() {
  const long visible = height - TitleHeight();
  if (!eq->editor.writable) {
    eq->SetY(static_cast<int>(eq->GetY() + visible), true);
    eq->HidePartialTopLine();
    return;
  }
  const long y0 = eq->GetCursorY(), ch = eq->GetCursorH();
  TKeyEvent up{};
  up.key = K_Up;
  // Sends Up to the tree itself, past the window's KeyEvent and its auto-repeat. The loop ends
  // when the tree refuses the key, when the cursor's y stops changing, as it would at the first
  // line, or after a page less one cursor height: with 220 visible and a cursor 20 high, once it
  // has moved 200.
  for (long last = y0; eq->KeyEvent(&up, this);) {
    const long now = eq->GetCursorY();
    if (now == last || y0 - now >= visible - ch) break;
    last = now;
  }
}

// Mirrors DoPageUp: y decreases to bring up lower content, and the distance the cursor travelled
// is measured downwards.
void CEqw5::DoPageDown() {
  const long visible = height - TitleHeight();
  if (!eq->editor.writable) {
    eq->SetY(static_cast<int>(eq->GetY() - visible), true);
    eq->ShowFullTopLine();
    return;
  }
  const long y0 = eq->GetCursorY(), ch = eq->GetCursorH();
  TKeyEvent down{};
  down.key = K_Down;
  for (long last = y0; eq->KeyEvent(&down, this);) {
    const long now = eq->GetCursorY();
    if (now == last || now - y0 >= visible - ch) break;
    last = now;
  }
}

void CEqw5::AddDefaultProgramText(long kind) {
  // Text that is already there is never overwritten or added to.
  if (!eq->IsEmpty()) return;
  std::wstring text;
  const std::wstring name = ProgramName(title);
  if (kind == 0) {
    unsigned char* data = nullptr;
    const long n = GetDatafileData(L"Custom_App.prgm", data, 0, LONG_MAX);
    // data stays null when the file yields nothing; text is then empty and the program is left
    // blank. Both buffers are released with free, which accepts null.
    wchar_t* custom = data ? byteDataFromFileToString(data, n) : nullptr;
    free(data);
    if (custom) text = custom;
    free(custom);
    if (text.empty()) return;
  } else if (kind == 2)
    text = L"#cas\n" + name + L"():=\nBEGIN\n  return 0;\nEND;\n#end\n";
  else
    text = L"EXPORT " + name + L"()\nBEGIN\n\nEND;\n";
  TTextEvent event{};
  event.type = msgText;
  event.text = text.data();
  // Goes in the way typed text does, which also requests the repaint. The event points into text's
  // own buffer, so text has to live until the call returns.
  TextEvent(&event);
}
