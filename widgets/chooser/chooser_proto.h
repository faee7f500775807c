// Chooser prototypes: the menus of the Plot and Num views are static descriptions (a chooser tree
// and the callbacks that decide whether it may open, what is preselected and what a choice does).
// The chooser's event callback finds its prototype again from the menu id of the tree's root and
// the current owner, so no pointer to the view lives in the chooser: a chooser whose view has gone
// does nothing. An opener hands data to the callbacks in a stash entry of kStashInitData on the
// desktop, which the chooser takes over.
#pragma once

#include <cstdint>

#include <cstdlib>

#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"

// The stash key of data handed from an opener to a chooser's callbacks.
inline constexpr long kStashInitData = 4;

// What the initial-selection providers get: flags (bit 1 set: record the index as the previous
// selection too) and the handed data.
struct TChooserStash {
  uint8_t flags = 255;
  void *data = nullptr;
};

namespace CStashInitData {
// The handed data of the chooser: its own last entry, else the desktop's last one (moved onto the
// chooser unless taken). With take the caller owns and frees what it gets.
void *Find(CChoose2 *chooser, bool take);
}  // namespace CStashInitData

// The menu id of a chooser tree: kept in the root container's spare word.
inline long ChooserMenuId(const TChoose2Obj *root) {
  const TChoose2Container *c = AsContainer(root);
  return c ? long(c->spare & 0xFF) : 0;
}

template <class T>
struct TChooserProto;

// The owner and the prototype of a menu id; specialised per owner class.
template <class T>
const TChooserProto<T> *ChooserProtoFor(long menuId, T *&owner);

template <class T>
struct TChooserProto {
  const TChoose2Container *container;
  void (T::*action)(long item);
  void (*actionCB)(T *owner, long item);
  void (*itemChosen)(T *owner, long item, bool chosen, void *data);
  bool (T::*isAvailable)(long key);
  bool (*availableCB)();
  long (T::*initialSelection)(TChooserStash &stash);
  long (*initialSelectionCB)(T *owner, TChooserStash &stash);
  long (*openPathCB)();
  void (*prepareCB)(T *owner);

  // Opens the tree at a soft key (6: centred); null, with a beep, when refused.
  CChoose2 *ShowFor(T *owner, long key) const {
    if (isAvailable && !(owner->*isAvailable)(key)) {
      CalcWarning();
      return nullptr;
    }
    if (availableCB && !availableCB()) {
      CalcWarning();
      return nullptr;
    }
    if (prepareCB) prepareCB(owner);
    CChoose2 *chooser = Desktop ? container->NewOnDesktop(key, HandleChooseEvent, 0, nullptr, 0) : nullptr;
    // Data nobody consumed is dropped.
    if (Desktop) std::free(Desktop->RemoveStashed(kStashInitData));
    return chooser;
  }

  void SetInitialSelection(CChoose2 *chooser, T *owner) const {
    if (initialSelection || initialSelectionCB) {
      TChooserStash stash;
      stash.data = CStashInitData::Find(chooser, false);
      const long n = initialSelection ? (owner->*initialSelection)(stash) : initialSelectionCB(owner, stash);
      if (n >= 0 && n < TChoose2Container::GetNbObjs(container, chooser)) {
        chooser->SetSelected(n);
        if (stash.flags & 2) chooser->SetPrevious(n);
      }
    }
    if (openPathCB) {
      const long n = openPathCB();
      if (n >= 0 && n < chooser->GetNbObjs()) {
        chooser->SetSelected(n);
        chooser->moveRight();
      }
    }
  }

  // Set while a choice closes the chooser chain, so that its closing is not taken for a cancel.
  static bool &Choosing() {
    static bool choosing = false;
    return choosing;
  }

  static long HandleChooseEvent(CChoose2 *chooser, long event, void *param) {
    long item = -1;
    switch (event) {
      case kChooseEvChoose: {
        item = long(reinterpret_cast<intptr_t>(param));
        const TChoose2Obj *obj = chooser->GetNthItem(item);
        // A submenu opens by the chooser's default.
        if (obj && obj->IsContainer()) return event;
        break;
      }
      case kChooseEvRight:
        return 0;
      case kChooseEvOpened:
        break;
      case kChooseEvClosing:
        // Closed without a choice (Esc, On, a tap outside): the owner hears that nothing was chosen.
        if (Choosing() || chooser->depth != 0) return event;
        item = chooser->Selected();
        break;
      default:
        return event;
    }
    T *owner = nullptr;
    const long menuId = chooser->callback == HandleChooseEvent ? ChooserMenuId(chooser->root) : 0;
    const TChooserProto *proto = ChooserProtoFor<T>(menuId, owner);
    if (event == kChooseEvOpened) {
      if (proto && owner) proto->SetInitialSelection(chooser, owner);
      return 0;
    }
    void *data = CStashInitData::Find(chooser, true);
    if (event == kChooseEvClosing) {
      if (proto && owner && proto->itemChosen) proto->itemChosen(owner, item, false, data);
      std::free(data);
      return event;
    }
    Choosing() = true;
    chooser->CloseAll();
    Choosing() = false;
    if (proto && owner) {
      if (proto->action) (owner->*proto->action)(item);
      if (proto->actionCB) proto->actionCB(owner, item);
      if (proto->itemChosen) proto->itemChosen(owner, item, true, data);
    }
    std::free(data);
    return 0;
  }
};
