// The data an opener hands to a chooser prototype's callbacks through the stash.
#include "widgets/chooser/chooser_proto.h"

void *CStashInitData::Find(CChoose2 *chooser, bool take) {
  if (chooser) {
    if (take) {
      if (void *data = chooser->RemoveStashed(kStashInitData)) return data;
    } else if (void *data = chooser->FindStashed(kStashInitData)) {
      return data;
    }
  }
  if (!Desktop) return nullptr;
  void *data = Desktop->RemoveStashed(kStashInitData);
  if (data && !take && chooser && !chooser->Stash(kStashInitData, data, Cwindow::TStashed::Free)) {
    std::free(data);
    return nullptr;
  }
  return data;
}
