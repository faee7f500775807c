// How the command line hands keys, text and taps to its equation-writer tree.
//
// Keys and taps are editing of the equation writer's own, which these do not do: they answer
// "not taken", so the line's owner sees them. Typed text is put in at the cursor: first the cursor
// moves skipForward characters right, then replaceBack characters before it are replaced by the
// text, and the cursor ends moved by cursorBack (its low 16 bits, signed) from the end of it.
#pragma once

#include "ui/events/event_records.h"

class CEqw5Tree;
class Cwindow;

bool EntryTreeKeyEvent(CEqw5Tree* tree, TKeyEvent* event, Cwindow* owner);
bool EntryTreeTextEvent(CEqw5Tree* tree, TTextEvent* event, Cwindow* owner);
bool EntryTreeMouseEvent(CEqw5Tree* tree, TMouseEvent* event, Cwindow* owner);
