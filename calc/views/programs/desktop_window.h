// Whether a window kept in a pointer is still shown on the calculator's desktop. A desktop that
// goes away (the calculator stopping) leaves its child windows behind without closing them, so a
// view's window pointer is checked against the live desktop before it is used.
#pragma once

#include "ui/windows/desktop.h"

namespace programs {

template <class W>
W *OnDesktop(W *&window) {
  if (window == nullptr) return nullptr;
  for (const Cbitmap *b = Desktop != nullptr ? Desktop->firstChild : nullptr; b != nullptr; b = b->nextSibling)
    if (b == window) return window;
  window = nullptr;
  return nullptr;
}

}  // namespace programs
