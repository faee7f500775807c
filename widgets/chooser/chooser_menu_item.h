// The soft key of a menu that drops a chooser: drawn as an open tab joined to the chooser while the
// chooser opened from it has the focus.
#pragma once

#include "ui/windows/menu.h"

// A drawCB for soft keys that open choosers (in place of ChooserMenuItem): the open tab while the
// focused chooser was opened from this key, else the plain chooser key. False without a label.
bool ChooserTabMenuItem(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long width, long height);
