// Builders of the dialog fields the setup pages and the app dialogs lay out in their tables: a
// choose field over a chooser tree and a check box, each at x, y and width, labelled by a string
// id, with the status line's cue.
#pragma once

#include "widgets/dialog/dialog.h"

constexpr TDialogChoose ChooseField(long x, long y, long width, const TChoose2Obj *options, TStringID label,
                                    TStringID cue) {
  TDialogChoose c{};
  c.x = x;
  c.y = y;
  c.width = width;
  c.options = options;
  c.status = cue;
  c.label = {nullptr, label, nullptr};
  return c;
}

constexpr TDialogCheck CheckField(long x, long y, long width, TStringID label, TStringID cue) {
  TDialogCheck c{};
  c.x = x;
  c.y = y;
  c.width = width;
  c.status = cue;
  c.label.id = label;
  return c;
}
