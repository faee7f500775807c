// Builders of the field and option records that the settings pages declare as constant tables.
#pragma once

#include <array>
#include <iterator>

#include "widgets/chooser/choose2_obj.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/dialog/dialog.h"

namespace modes {

// The generic help id of every option of the settings pages.
inline constexpr THelpID kOptionHelp = 0x5C4;

// A text option showing a string id.
constexpr TChoose2Obj TextItem(TStringID text) { return {Choose2Header(kChooseTextOnly, text, kOptionHelp), nullptr}; }

// Options that one item getter produces, count of them.
constexpr TChoose2Container GeneratedOptions(TChoose2Getter getter, long count) {
  return {
      {Choose2Header(kChooseContainer, 0, kOptionHelp), nullptr}, nullptr, count, getter, nullptr, nullptr, 0, nullptr};
}

// Options from a static array of text items.
template <const auto &Items>
constexpr TChoose2Container StaticOptions() {
  return TChoose2Container::Listing<Items>(kOptionHelp);
}

// A choose field with its status text and label string ids (0: none); typing lets the user type
// the value.
constexpr TDialogChoose ChooseField(long x, long y, long width, const TChoose2Obj *options, TStringID status,
                                    TStringID label, uint8_t typing = 0) {
  return TDialogChoose{x, y, width, 0, options, typing, status, {nullptr, label, nullptr}, nullptr, 0};
}

// A check box with its status text and a label string id or literal. Its width limits the label,
// which ends left of the box: a labelled check is given the room up to the field before it in its
// row (or the page's left edge), so that its label shows whole when it fits there.
constexpr TDialogCheck CheckField(long x, long y, long width, TStringID status, TStringID label,
                                  const wchar_t *literal) {
  return TDialogCheck{x, y, width, 0, status, {nullptr, label, literal}, 0, 0, nullptr, 0};
}

// The name, the clock's hours and minutes, and the date of the settings pages: the name and the
// date across the column, the hours and the minutes side by side on the clock's row.
enum NameClockEdit : long { kName, kHours, kMinutes, kDate };
constexpr std::array<TDialogEdit, 4> NameClockEdits(long nameY, long clockY, long dateY) {
  return {{
      {.x = 141, .y = nameY, .width = 172, .flags = kEditOneLine, .status = 0xC4B, .label = {.id = 0xC4C}},
      {.x = 141,
       .y = clockY,
       .width = 40,
       .initialValue = ZQLit("0"),
       .flags = kEditReal | kEditInteger,
       .status = 0xC77,
       .label = {.id = 0xC76}},
      // The minutes: their label is the colon after the hours, without a second one.
      {.x = 194,
       .y = clockY,
       .width = 40,
       .initialValue = ZQLit("0"),
       .flags = kEditReal | kEditInteger | kEditNoColon,
       .status = 0xC78,
       .label = {.literal = L":"}},
      {.x = 141,
       .y = dateY,
       .width = 172,
       .initialValue = ZQLit("0"),
       .flags = kEditReal | kEditDate,
       .status = 0xCCF,
       .label = {.id = 0xC90}},
  }};
}

}  // namespace modes
