// The question that guards clearing a text or document tree (Clear on a note or a program).
//
// The box outlives the key press, and the tree may go first (its editor closed before the answer),
// so the box and the tree each tell the other when they go: the answer then finds no tree and does
// nothing.
#pragma once

#include "ui/windows/message_box.h"

class CEqw5Tree;

class CClearQuestion : public CMessageBox {
 public:
  // Opens the question on the desktop for the tree.
  explicit CClearQuestion(CEqw5Tree* tree);
  ~CClearQuestion() override;
  // The tree is going: the answer will do nothing.
  void Forget();

 private:
  CEqw5Tree* tree;
};

// The question's callback: clears the tree given as data when the answer is yes.
void ClearConfirmedCB(Cwindow* window, bool ok, void* data);
