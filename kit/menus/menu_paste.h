// Helpers shared by the menus that paste: resource texts that never dereference a missing string,
// a ring of text slots for the chooser's text callbacks, the qualifier separator and the paste of a
// chosen text into the window below the menus.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/resfile_types.h"

class CChoose2;

// Text-event flags of a pasted command: "()" appended with the cursor between them, and a name
// pasted as a whole (not an operator); 0x08 marks a command whose argument count is fixed (RPN).
inline constexpr uint32_t kPasteFixedArgs = 0x08;
inline constexpr uint32_t kPasteParentheses = 0x10;
inline constexpr uint32_t kPasteName = 0x20;

// The text of a string id in the current language; empty when no resource holds it.
const wchar_t *MenuString(TStringID id);
// Keeps a copy of text for the chooser that asked for it (valid for the next few calls).
const wchar_t *MenuKeepText(const std::wstring &text);
// The separator between a qualifier and a name: the decimal mark of the separator setting.
const wchar_t *MenuSeparator();
// Closes the whole chooser chain of chooser and sends text as a text event (with the cursor
// adjustment and flags) to the window that had the keys before it.
void MenuPasteBelow(CChoose2 *chooser, const std::wstring &text, int cursorBack, uint32_t flags);
// Every space of text becomes "_".
std::wstring MenuUnderscored(std::wstring text);
