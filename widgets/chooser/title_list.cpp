/*
 * Shows a caller's record as a chooser list: the container's callbacks look the record up again on
 * each call through the top chooser, and answer with empty text or a count of 0 when there is
 * none.
 */
#include "widgets/chooser/title_list.h"

#include "widgets/chooser/choose2_obj.h"

namespace {

const wchar_t *ItemText(CChoose2 *chooser, long index) {
  const TTitleListRecord *r = TitleListRecordOf(chooser);
  return r != nullptr && index >= 0 && index < r->count ? r->items[index] : L"";
}

long ItemCount(CChoose2 *chooser, const TChoose2Obj *) {
  const TTitleListRecord *r = TitleListRecordOf(chooser);
  return r != nullptr ? r->count : 0;
}

const wchar_t *TitleText(CChoose2 *chooser, long) {
  const TTitleListRecord *r = TitleListRecordOf(chooser);
  return r != nullptr && r->title != nullptr ? r->title : L"";
}

const TChoose2Item Item = {{Choose2Header(kChooseItem), nullptr}, ItemText, 0, nullptr};

}  // namespace

const TChoose2Container TitleList = TChoose2Container::Clones<Item>(
    Choose2Header(kChooseContainer, 0, kChooseNoHelp, kChooseTitle), nullptr, ItemCount, TitleText);

TTitleListRecord *TitleListRecordOf(CChoose2 *chooser) {
  CChoose2 *top = chooser != nullptr ? chooser->GetTopChooseParent() : nullptr;
  // The cast is unchecked, so the top chooser's user data must be a TTitleListRecord that outlives
  // the list.
  return top != nullptr ? static_cast<TTitleListRecord *>(top->userData) : nullptr;
}
