#include "home/home_pan.h"

#include "home/home_list.h"
#include "ui/events/key_codes.h"

namespace HomeScreen {

namespace {

constexpr unsigned PanPeriodMs = 15;
// The physical keys whose being held keeps the pan going.
constexpr unsigned long long LeftHeld = 1ull << K_Left, RightHeld = 1ull << K_Right;
static_assert(LeftHeld == 0x80 && RightHeld == 0x100);

// One pixel; the next period while the item can still move that way, else 0 (the repeat stops).
unsigned PanStep(Cwindow *target, void *, long key) {
  auto *list = dynamic_cast<CHomeList *>(target);
  if (list == nullptr) return 0;
  const long n = list->drawnSelected >= 0 ? list->drawnSelected : 0;
  TStackProperty *property = list->DoGetItemProperty(n);
  if (property == nullptr) return 0;
  const long before = long(int32_t(property->pan));
  list->Pan(n, before + (key == K_Left ? -1 : 1));
  return long(int32_t(property->pan)) != before ? PanPeriodMs : 0;
}

}  // namespace

bool PanKey(CHomeList *list, const TKeyEvent *event) {
  const bool left = event->key == K_Left;
  if (!event->AutoRepeat(list, PanStep, nullptr, left ? LeftHeld : RightHeld)) PanStep(list, nullptr, event->key);
  return true;
}

}  // namespace HomeScreen
