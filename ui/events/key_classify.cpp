// What a key means to the windows: letters, choosers, views and cursor movement.
#include <initializer_list>

#include "ui/events/event_host.h"
#include "ui/events/event_records.h"

namespace {

bool IsOneOf(long key, std::initializer_list<long> codes) {
  for (long code : codes)
    if (key == code) return true;
  return false;
}

}  // namespace

bool TKeyEvent::IsAlphaKey() const {
  // The letters of the alpha planes run from Vars to Neg; Bksp among them types nothing by itself.
  if (key >= KA_Vars && key <= KA_Neg && key != KA_Bksp) return true;
  if (key >= KSA_Vars && key <= KSA_Neg && key != KSA_Bksp) return true;
  if (key == K_Xttn || (key >= K_Sin && key <= K_Neg)) return true;
  return EventHost.keyText && EventHost.keyText(key) != nullptr;
}

bool TKeyEvent::IsalphaMenu() const { return IsOneOf(key, {K_Vars, K_Math, KS_Menu, KS_Vars, KS_9, KS_6}); }

bool TKeyEvent::IsViewChange() const {
  return IsOneOf(key, {K_Apps, K_Symb, K_Home, K_Plot, K_View, K_Cas, K_Num, KS_Apps, KS_Symb, KS_Home, KS_Plot, KS_Cas,
                       KS_Num, KS_Math, KS_7, KS_4, KS_1, KS_0});
}

bool TKeyEvent::IsMainAppKey() const { return IsOneOf(key, {K_Symb, K_Plot, K_Num, KS_Symb, KS_Plot, KS_Num}); }

bool TKeyEvent::IsCursorKey() const {
  if (key > KA_Down) return false;
  long physical = PhysicalKey(key);
  return physical == K_Up || physical == K_Left || physical == K_Right || physical == K_Down;
}

bool TKeyEvent::IsSiblingOfRepeating() const {
  long repeating = 0;
  unsigned long long mask = 0;
  if (!EventHost.keyRepeat || !EventHost.keyRepeat(&repeating, &mask)) return false;
  if (key == repeating) return false;
  long physical = PhysicalKey(key);
  return physical >= 0 && ((mask >> physical) & 1) != 0;
}
