// What the Home stack and the private stack of field entry share: a command parsed in RPN syntax
// carries the stack-argument mark and the count of the arguments it takes from the stack; they
// are put into its argument slots before it is evaluated and kept as the last arguments after.
#pragma once

struct TZQObj;

namespace HomeScreen {

// The number of stack arguments of a call (0 without the mark).
long StackArgumentCount(const TZQObj *call);
// Puts args (in argument order, one reference taken on each) into the call's argument slots.
void SetStackArguments(TZQObj *call, TZQObj *const *args, long n);
// The last arguments become a new list of args (in argument order); the old list is released.
void KeepLastArguments(TZQObj *const *args, long n);
// An error box with the printed object (a syntax error, or a command with the arguments it took).
void ShowRpnError(const TZQObj *object);

}  // namespace HomeScreen
