/*
 * Links a message box and its tree by a pointer each way, and clears the tree on a yes. The tree
 * also travels as the callback's data, so Forget nulls both copies and a later answer returns at
 * once.
 */
#include "eqw/richtext/clear_question.h"

#include "eqw/tree.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"

namespace {
constexpr TStringID kClearAllTextId = 0x320E;
}

CClearQuestion::CClearQuestion(CEqw5Tree* owner)
    : CMessageBox(Desktop, CResourceFile::StringFromID(kClearAllTextId, 0), nullptr, &QuestionBitmap, ClearConfirmedCB,
                  true, true, 0, 0, nullptr),
      tree(owner) {
  userData = owner;
  if (tree) tree->clearQuestion = this;
}

CClearQuestion::~CClearQuestion() {
  if (tree) tree->clearQuestion = nullptr;
}

void CClearQuestion::Forget() {
  tree = nullptr;
  userData = nullptr;
}

void ClearConfirmedCB(Cwindow*, bool ok, void* data) {
  CEqw5Tree* tree = static_cast<CEqw5Tree*>(data);
  if (!ok || !tree) return;
  tree->Clear();
  tree->stickyAxis = CEqw5Tree::StickyNone;
}
