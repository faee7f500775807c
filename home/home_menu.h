// The soft-key items of the Home history: Copy and Show act on the selected item.
#pragma once

namespace HomeScreen {

class CHomeList;

// Copy: the selected item, in copy form, typed into the command line; the selection clears.
void CopyItem(CHomeList *list);
// Show: the selected item full screen; the warning without a selection or a tree.
void ShowItem(CHomeList *list);

}  // namespace HomeScreen
