/*
 * Looks up and keeps texts for the menus, and delivers the chosen one once they are closed.
 */
#include "kit/menus/menu_paste.h"

#include <array>

#include "decimal/realtext.h"
#include "objects/eval/calc_state.h"
#include "runtime/resfile.h"
#include "ui/events/event_records.h"
#include "widgets/chooser/choose2.h"

const wchar_t *MenuString(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

const wchar_t *MenuKeepText(const std::wstring &text) {
  static std::array<std::wstring, 16> ring;
  static size_t next = 0;
  // Sixteen slots are shared by all menus; the seventeenth call overwrites the first text.
  std::wstring &slot = ring[next++ % ring.size()];
  slot = text;
  return slot.c_str();
}

const wchar_t *MenuSeparator() {
  long set = CalcState != nullptr ? long(CalcState->calcData.NumberSeparator) : 0;
  if (set < 0 || set > 10) set = 0;
  return modes::DecSeparators[set];
}

void MenuPasteBelow(CChoose2 *chooser, const std::wstring &text, int cursorBack, uint32_t flags) {
  // Copied before the menus close, in case the text belongs to one of them.
  std::wstring copy = text;
  Cwindow *below = chooser->GetTopOfChain()->CloseAll();
  if (below == nullptr) return;
  // The cursor step travels as 16 bits, so -1 is sent as 0xFFFF.
  TTextEvent e{msgText, copy.data(), flags, uint32_t(uint16_t(int16_t(cursorBack))), 0, 0, 0};
  below->TextEvent(&e);
}

std::wstring MenuUnderscored(std::wstring text) {
  for (wchar_t &c : text)
    if (c == L' ') c = L'_';
  return text;
}
