/*
 * Shows one tree across the whole desktop above the soft keys, in a window that owns both the tree
 * and its own life. The constructor lays the tree out before it takes the focus. A key the tree
 * handles sets the repaint flag, and Draw then fills the background and paints the tree anew.
 */
#include "home/item_viewer.h"

#include "eqw/tree.h"
#include "ui/gfx/theme.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace HomeScreen {

namespace {

// Theme colours by index: text and background.
constexpr long TextColour = 0, BackgroundColour = 2;

long ViewerHeight() {
  const long screen = Desktop != nullptr ? Desktop->height : 240;
  return screen - Cmenu::kKeyHeight;
}

}  // namespace

CItemViewer::CItemViewer(CEqw5Tree *tree)
    : Cwindow(Desktop, 0, 0, Desktop != nullptr ? Desktop->width : 320, ViewerHeight()), tree(tree) {
  if (tree != nullptr) {
    tree->SetEditorOrViewer(false);
    tree->SetContainerSize(width, height);
    tree->Calcwh(this);
    tree->AdjustPosition();
  }
  FocusAndRaise();
  flags |= kRepaint;
}

CItemViewer::~CItemViewer() {
  // The focus goes back only if the viewer still holds it; a window that took the keys in the
  // meantime keeps them.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  delete tree;
}

CItemViewer *CItemViewer::OfText(const wchar_t *text) {
  if (text == nullptr || Desktop == nullptr) return nullptr;
  return new CItemViewer(CEqw5Tree::CreateNode(text, Desktop));
}

bool CItemViewer::Draw() {
  return DrawWithHooks([&] {
    SetPixels(0, 0, width, height, ThemeColour(BackgroundColour));
    if (tree != nullptr) tree->DrawWithin(this, 0, 0, 0, 0, width, height, ThemeColour(TextColour));
  });
}

bool CItemViewer::KeyEvent(TKeyEvent *event) {
  if (event->IsViewChange()) {
    CalcWarning();
    return true;
  }
  if (event->key == K_Esc || event->key == K_On) {
    // The object is gone after this line, so the method must return without touching a member.
    delete this;
    return true;
  }
  if (tree != nullptr && tree->KeyEvent(event, this)) {
    flags |= kRepaint;
    return true;
  }
  // The soft keys still work; every other key stops here while the viewer is open.
  Cwindow::KeyEvent(event);
  return true;
}

bool CItemViewer::EscCancel(Cwindow *) {
  delete this;
  return true;
}

bool CItemViewer::CleanSlate() {
  delete this;
  return true;
}

}  // namespace HomeScreen
