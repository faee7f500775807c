// The soft-key items of the Home history: Copy and Show act on the selected item.
#pragma once

class Cwindow;

namespace HomeScreen {

class CHomeList;

// Copy: the selected item, in copy form, typed into the command line; the selection clears.
void CopyItem(CHomeList *list);
// Show: the selected item full screen; the warning without a selection or a tree.
void ShowItem(CHomeList *list);

// The text the host's Copy takes at Home without a selection: the command line's entry, or, when
// it is empty and the history is not, the newest item in edit form. list may be null (no history).
bool ReportEntryOrNewest(CHomeList *list, wchar_t *&buffer, long &length, long &capacity, long arg);
// The same as the command line's text-report hook; the line's return window is the history.
bool CommandLineReport(Cwindow *line, wchar_t *&buffer, long &length, long &capacity, long arg);

}  // namespace HomeScreen
