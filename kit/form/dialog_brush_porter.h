// Colour fields of dialog pages bound to the plot colours of the current app's data block: each
// field is a choose field over a 3 by 3 grid of the eight default colours and, last, the brush's
// own colour, which opens the colour picker. A page's handler passes its events and its bindings
// to HandleBrushEvent; opening a page registers its bindings with the dialog, so that the grid's
// cells and the picker find the brush of the field they serve.
#pragma once

#include <cstdint>

#include "kit/formula/brush.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/dialog/dialog.h"

struct TDialogBrushPorter {
  // The dialog's stash kind of the registered pages.
  static constexpr long kStashKind = 3;
  // The grid's last cell: the brush's own colour, and the picker.
  static constexpr long kCustomIndex = 8;

  uint16_t field;  // the choose field's index on its page
  uint16_t slot;   // the brush: a TBrush at byte 4 x slot of the app's data block

  // One page's bindings.
  struct TPage {
    const TDialogDef *def;
    unsigned long count;
    const TDialogBrushPorter *bindings;
    // The binding of a field, the last one first; null when none.
    const TDialogBrushPorter *ForField(long field) const;
  };

  // The dialog hook of one page: events 0 (the fields show their brushes' grid indexes; the page
  // registers), 3 (a new choice writes its colour into the brush), 5 (every brush takes its
  // default) and 6 (one field's brush its default); whether the event was handled.
  static bool HandleBrushEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, unsigned long count,
                               const TDialogBrushPorter *bindings);

  static const TPage *ForCurrentPage(Cdialog *dialog);
  static const TDialogBrushPorter *ForFieldOfCurrentPage(Cdialog *dialog, long field);
  static const TDialogBrushPorter *ForCurrentField(Cdialog *dialog);
  // Only for a field code of a choose field.
  static const TDialogBrushPorter *ForPassedFieldOfCurrentPage(Cdialog *dialog, long fieldCode);

  // The brush of a binding in the current app's data (null without one), and its default.
  static TBrush *BrushOf(const TDialogBrushPorter &b);
  static const TBrush *DefaultBrushOf(const TDialogBrushPorter &b);

  // The colour of grid cell index for a field: the default colours, and in the last cell the
  // colour of the field's brush on the focused dialog (the first default colour without one).
  static uint32_t GenericGetColor(long index, long field);
  static const TChoose2Obj *GenericGetColorGridItem(long index, long field, TChoose2TextCB text);
  static const wchar_t *GenericGetColorGridItemText(long index, long field);

  // The grid's events: choosing the last cell closes the grid and opens the colour picker on the
  // brush's colour.
  static long HandleEvent(CChoose2 *chooser, const TChoose2Obj *obj, long event, void *param);
  // A typed colour: 0 when the brush took it (the choice follows), else the refusal's string id.
  static TStringID HandleEditOK(Cdialog *dialog, long index, zqreal &value);
  // The picker's answer for the focused dialog's current field.
  static void SetColorForCB(unsigned colour, void *data);

  static const TChoose2Callbacks chuntab;

  // The grid of field N.
  template <long N>
  struct TSwatch {
    static const TChoose2Obj *GetColorGridItemCB(CChoose2 *, long index) {
      return GenericGetColorGridItem(index, N, GetColorGridItemTextCB);
    }
    static const wchar_t *GetColorGridItemTextCB(CChoose2 *, long index) {
      return GenericGetColorGridItemText(index, N);
    }
    static const TChoose2GridContainer color_grid;
  };
};

template <long N>
const TChoose2GridContainer TDialogBrushPorter::TSwatch<N>::color_grid = {
    {{Choose2Header(kChooseGridContainer, 0, 1476), &TDialogBrushPorter::chuntab},
     nullptr,
     9,
     TDialogBrushPorter::TSwatch<N>::GetColorGridItemCB,
     nullptr,
     nullptr,
     0,
     nullptr},
    0x23,
    0x23,
    3,
    3};
