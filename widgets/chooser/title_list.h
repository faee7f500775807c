// A list of texts under a title, as CHOOSE shows it in programs and in spreadsheet cells. The
// record is the user data of the list's top chooser, so nested lists each show their own items.
#pragma once

#include "widgets/chooser/choose2.h"

struct TTitleListRecord {
  const wchar_t *title;
  const wchar_t *const *items;
  long count;
};

// The list's container: the record's title above its items.
extern const TChoose2Container TitleList;

// The record of the chooser's list (of its top chooser), or null.
TTitleListRecord *TitleListRecordOf(CChoose2 *chooser);
