// The 3D app's Numeric view: the checked surfaces tabulated over rows of X and Y, the two values
// of a row stepping together through their gratings (or, in a build-your-own table, the row's own
// pair), each surface's Z filled in cell by cell by the spinner of the two-variable views while
// the user watches.
#pragma once

#include <cstdint>

#include "kit/numview/xy_num_view.h"
#include "apps/threed/app/threed_app.h"

struct TView;

namespace ThreeD {

class CNum3View_Base : public ABCXYNumView {
 public:
  // The rows the cache holds around the first visible one.
  static constexpr long kCacheRows = 30, kCacheLead = 5;

  CNum3View_Base(const CPlan &plan, TThreeDData &data);

  bool BYO_Active() const override { return data.numb.table.type == 1; }
  // One cell: Z of the column's surface at the row's X and Y, packed into the cache.
  void SpinAt(const TSpinInfo &info) override;
  // X and Y of a row; false past the end of a build-your-own table.
  bool RowXY(int64_t index, zqreal &x, zqreal &y) const;

  TThreeDData &data;
};

// The automatic table: a change of either grating's start or step clears the cached rows.
class CNum3View : public CNum3View_Base {
 public:
  CNum3View(const CPlan &plan, TThreeDData &data);
  void PlaceCache() override;

 private:
  TGrating seenX{}, seenY{};
};

class CBYONum3View : public CNum3View_Base {
 public:
  using CNum3View_Base::CNum3View_Base;
  void PlaceCache() override;
};

namespace Num {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace Num

}  // namespace ThreeD
