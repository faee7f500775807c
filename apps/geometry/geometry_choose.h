// Centred lists of instructions: the record behind such a list (the instructions listed, their
// texts, their checks), and the selection chooser through which an action applies to one
// instruction out of several, or to those the user checks.
#pragma once

#include <string>
#include <vector>

#include "apps/geometry/geometry_data.h"
#include "widgets/chooser/choose2.h"

struct TMenuStructure;

// The instructions a list shows, ascending, with their texts; the chooser's user data, deleted
// when it closes.
struct TGeoListed {
  virtual ~TGeoListed() = default;

  TGeometry *app = nullptr;
  CGeoPlot2 *view = nullptr;
  CChoose2 *chooser = nullptr;
  CChoose2::TCallback handler = nullptr;
  std::vector<long> indices;
  std::vector<std::wstring> texts;

  long Count() const { return long(indices.size()); }
  // The item listing the instruction; -1 when none does.
  long Position(long index) const;
  bool Checked(long k) const;
  void SetChecked(long k, bool on);
};

// The record of a list's chooser; null for another chooser.
TGeoListed *ListedOf(CChoose2 *chooser);
// Opens the list of the record's instructions (its texts made here) centred on the desktop, with
// check marks when multi, the menu when given; the record then belongs to the chooser.
CChoose2 *OpenListed(TGeoListed *record, CChoose2::TCallback event, bool multi, const TMenuStructure *menu);

// The operations of a selection action.
enum TGeoSelectionOperation : long {
  GeoSelectionQuery = 0,  // whether the item starts checked
  GeoSelectionSet = 1,
  GeoSelectionClear = 2,
  GeoSelectionToggle = 3,
};
using TGeoSelectionAction = long (*)(CChoose2 *chooser, TGeometry *app, CGeoPlot2 *view, long index, long position,
                                     long operation, void *data);
using TGeoSelectionFilter = bool (*)(long index, TGeometry *app, CGeoPlot2 *view);

// The instructions of the current app the filter accepts: none, nothing; one, the action applied
// to it at once (operation 1); several, a chooser of them (with checks when multi, pre-checked by
// the action's answer to operation 0) that applies the action as the user chooses. countOut
// receives how many the filter accepted.
CChoose2 *CreateSelectionChoose(TGeoSelectionAction action, void *data, TGeoSelectionFilter filter, bool multi,
                                long *countOut);
