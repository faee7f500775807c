// The RPN Home view: the history is a stack of results shown with level numbers ("1:" the newest),
// the command line is read in RPN syntax, objects are evaluated and pushed, and a command takes its
// arguments from the stack, replaces them by its result and keeps them as the last arguments.
// The soft keys add the stack operations (Stack, Roll, Rolld, Pick); keys swap, duplicate, echo
// and recall.
#pragma once

#include "home/home_view.h"

namespace HomeScreen {

class CHomeRPN : public CHomeAlg {
 public:
  using CHomeAlg::CHomeAlg;

  bool HasLevelNumbers() override { return true; }
  bool DoKeyEvent(long key, long n) override;
  // Parses the text in RPN syntax and runs its items on the stack; false on a syntax error (shown,
  // with *errorAt its position) and on a command that failed (shown; the items before it stay done).
  bool DoEnter(const wchar_t *text, long *errorAt, bool repeat, bool approx) override;
  // Blank soft keys, and with a selection Stack, Roll, Rolld, Pick and Show (home/home_rpn_menu.cpp).
  const TMenuStructure *GetMenu() override;
  const TMenuStructure *GetMenuSel() override;

  // Runs one command on the stack: with stack-argument marks it takes its arguments from the
  // stack, which must hold enough of them. False (shown) when it could not run or failed.
  bool ExecRPNFunc(TZQObj *call);
  // Evaluates an object and pushes the result.
  void AddRPNItem(const TZQObj *object);
  // Pushes an object (one reference taken) as a new item with the next entry number.
  void PushItem(TZQObj *object);

  // The stack operations on level s + 1 (index s); false, changing nothing, when the stack has no
  // such level. Roll brings it to level 1, Rolld sends level 1 to it, Pick pushes a copy of it.
  bool Roll(long s);
  bool Rolld(long s);
  bool Pick(long s);
  // Deletes levels s + 1 down to 1; pushes copies of levels 1 to s + 1 in their order; replaces
  // levels s + 1 to 1 by a list of them (level s + 1 first). Each then selects within the stack.
  void DropLevels(long s);
  void DuplicateLevels(long s);
  void ListLevels(long s);
  // Pushes a copy of each last argument; false when there are none.
  bool RecallLastArgs();

 protected:
  bool RpnStack() const override { return true; }
};

// The message of too few stack items for an operation.
void ShowTooFewArguments();

// The soft-key items' work on the history window that has the keys (or that the key target gives
// them back to); nothing when that is no RPN view. Stack opens the stack chooser.
bool RollClick(const TMenuItem *, long);
bool RolldClick(const TMenuItem *, long);
bool PickClick(const TMenuItem *, long);
bool StackClick(const TMenuItem *, long);

}  // namespace HomeScreen

// RPN evaluation of the text of an editor field (a dialog field, a table cell, an equation-list
// entry) on a private stack, discarded afterwards; the value left on level 1 is the field's value.
// The Home stack is not touched; the last arguments are, as at Home.
namespace VirtualRPN {

// The command line's text evaluated in RPN; the shared zero, without reading the line, when RPN
// entry is off. Null after a failure (shown).
TZQObj *virtualRpnEval(class CCommandLine *line);
// The text evaluated in RPN: a new object the caller owns; null after a failure (shown) or when
// nothing is left on the stack; quiet, a syntax error gives the shared error object of a syntax
// error and shows nothing. *errorAt (may be null) gets the position of a syntax error.
TZQObj *virtualRpnEvalInner(const wchar_t *text, long *errorAt, bool quiet);

}  // namespace VirtualRPN
