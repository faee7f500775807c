// The repeat steps of held keys in the Home history: Up and Down move the selection an item at a
// time, Left and Right pan a wide item a pixel every 15 ms until its edge shows.
#include "home/home_list.h"

namespace HomeScreen {

namespace {

constexpr unsigned PanPeriod = 15;  // ms
constexpr unsigned StandardRepeat = 1, StopRepeat = 0;

}  // namespace

unsigned CHomeList::RepeatMove(Cwindow *window, void *, long key) {
  auto *list = dynamic_cast<CHomeList *>(window);
  if (list == nullptr) return StopRepeat;
  const long size = list->ShownCount();
  if (key == K_Up) {
    if (list->selected + 1 >= size) return StopRepeat;
    list->SetCursor(list->selected + 1, 1);
    return StandardRepeat;
  }
  if (list->selected >= 0) list->SetCursor(list->selected - 1, -1);
  if (list->selected >= 0) return StandardRepeat;
  // Past the newest item the command line takes the keys.
  list->SetFocusCommandLine();
  return StopRepeat;
}

unsigned CHomeList::RepeatPan(Cwindow *window, void *, long key) {
  auto *list = dynamic_cast<CHomeList *>(window);
  if (list == nullptr) return StopRepeat;
  const long n = list->drawnSelected >= 0 ? list->drawnSelected : 0;
  TStackProperty *property = list->DoGetItemProperty(n);
  if (property == nullptr || n >= CalcHistorySize) return StopRepeat;
  const long levels = list->LevelsWidth();
  const long most = list->items[n].width - list->width + levels;
  if (most <= 0) return StopRepeat;
  const long next = long(int32_t(property->pan)) + (key == K_Left ? -1 : 1);
  if (next < 0 || next > most) return StopRepeat;
  list->Pan(n, next);
  return next == 0 || next == most ? StopRepeat : PanPeriod;
}

}  // namespace HomeScreen
