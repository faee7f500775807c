// The paste list: the clipboard's text and the four recent entries (ucmd1 to ucmd4), which the
// last-commands chooser offers for re-use in the window that has the keys.
#pragma once

#include <cstdint>

// Where entry i of the list comes from: PasteFromClipboard, a recent-entry slot (0 to 3), or
// PasteNone when there is no entry i.
inline constexpr long PasteFromClipboard = -1;
inline constexpr long PasteNone = -2;
long PasteListSource(long i);
// The number of entries: the clipboard when it has a text, then each non-empty recent entry.
long PasteListCount();
// The full text of entry i (*owned: the caller frees it), or null.
wchar_t *PasteListText(long i, bool *owned);
// Removes entry i: the clipboard, or a recent entry with the later ones moving up.
void PasteListDelete(long i);
// Empties the clipboard and the four recent entries.
void PasteListClear();
// Opens the last-commands chooser over the key target; 0, showing nothing, when the list is empty.
long LastCmdChoose();
