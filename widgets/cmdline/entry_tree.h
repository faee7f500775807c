// How the command line hands keys, text and taps to its equation-writer tree.
//
// Keys, typed text and touches are the tree's own editing; what the tree does not take goes on to
// the line's owner.
#pragma once

#include "ui/events/event_records.h"

class CEqw5Tree;
class Cwindow;

bool EntryTreeKeyEvent(CEqw5Tree* tree, TKeyEvent* event, Cwindow* owner);
bool EntryTreeTextEvent(CEqw5Tree* tree, TTextEvent* event, Cwindow* owner);
bool EntryTreeMouseEvent(CEqw5Tree* tree, TMouseEvent* event, Cwindow* owner);
