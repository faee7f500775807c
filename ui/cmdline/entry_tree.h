// How the command line hands keys, text and taps to its equation-writer tree.
//
// The tree's own key and touch editing belongs to the equation writer; until it takes keys and
// taps these answer "not taken", and typed text is put in at the cursor: first the cursor moves
// skipForward characters right, then replaceBack characters before it are replaced by the text,
// and the cursor ends cursorBack characters back from the end of what was put in.
#pragma once

#include "ui/events/event_records.h"

class CEqw5Tree;
class Cwindow;

bool EntryTreeKeyEvent(CEqw5Tree* tree, TKeyEvent* event, Cwindow* owner);
bool EntryTreeTextEvent(CEqw5Tree* tree, TTextEvent* event, Cwindow* owner);
bool EntryTreeMouseEvent(CEqw5Tree* tree, TMouseEvent* event, Cwindow* owner);
