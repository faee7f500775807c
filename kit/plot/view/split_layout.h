// The window plans of a Plot view's three layouts (full, Plot-Detail, Plot-Table), the patterned
// window that divides the two halves of a split layout, and the textures it and the waiting
// pattern of a detail sketch are filled with.
#pragma once

#include <cstdint>

#include "ui/gfx/bitmap.h"
#include "ui/windows/window.h"

// ui/gfx/texture.h; not included here, since the plot's sketch has a cursor record of its own name.
struct TTexture;
struct CXTCMap;
class CPatWindow;

namespace SplitLayout {

// The layouts, as bits 0-1 of the Plot view's start flags (3 counts as full).
enum TLayout : uint32_t { LayoutFull = 0, LayoutDetail = 1, LayoutTable = 2 };
TLayout LayoutOf(uint32_t startFlags);

// The detail sketch's plan flag: its x axis runs from pixel -2 to width + 2.
inline constexpr unsigned kWideFrame = 0x1000;

// The plans, on the 320 by 219 area above the soft keys.
inline constexpr Cbitmap::TDesktopPlan MySketchPlan{0, 0, 320, 219, 0};
inline constexpr Cbitmap::TDesktopPlan MyPanoramicSketchPlan{0, 0, 160, 219, 0};
inline constexpr Cbitmap::TDesktopPlan MyPlotDetailDivPlan{160, 0, 5, 219, 0};
inline constexpr Cbitmap::TDesktopPlan MyDetailSketchPlan{165, 0, 155, 219, kWideFrame};
inline constexpr Cbitmap::TDesktopPlan MyPlotTableSketchPlan{0, 0, 160, 219, 0};
inline constexpr Cbitmap::TDesktopPlan MyPlotTableDivPlan{160, 0, 3, 219, 0};
inline constexpr Cbitmap::TDesktopPlan MyTablePlan{163, 0, 157, 219, 0};

static_assert(MyPanoramicSketchPlan.width + MyPlotDetailDivPlan.width + MyDetailSketchPlan.width == 320 &&
                  MyPlotTableSketchPlan.width + MyPlotTableDivPlan.width + MyTablePlan.width == 320,
              "each split layout covers the width of the screen");
static_assert(MyDetailSketchPlan.x == MyPlotDetailDivPlan.x + MyPlotDetailDivPlan.width &&
                  MyTablePlan.x == MyPlotTableDivPlan.x + MyPlotTableDivPlan.width,
              "the right half begins after the divider");

// The divider's textures (6 by 6, two bits a pixel) and the waiting pattern's.
extern const TTexture kTableDividerTexture;
extern const TTexture kDetailDividerTexture;
extern const TTexture kWaitingTexture;

// The four inks of the divider and the waiting pattern: the theme's foreground and background,
// theme grey 1, and the mean of the foreground and grey 1 rounded up in each channel.
CXTCMap DividerTCMap();
// The per-channel mean (a + b + 1) / 2 of two colours, with a zero alpha byte.
unsigned MeanRoundedUp(unsigned a, unsigned b);
// The divider of a split layout on the plan.
CPatWindow *NewDivider(const Cbitmap::TDesktopPlan &plan, bool forTable);
// The colour a texture paints in the divider's inks at pixel (x, y) of its bitmap's root.
unsigned PatternColour(const TTexture &texture, long x, long y);
// Fills a bitmap's rectangle with the waiting pattern.
void FillWaiting(Cbitmap &b, long width, long height);

}  // namespace SplitLayout

// A window filled with a repeated texture in four colours.
class CPatWindow : public Cwindow {
 public:
  CPatWindow(const Cbitmap::TDesktopPlan &plan, const TTexture &texture, const CXTCMap &map);
  bool Draw() override;
  const TTexture &Texture() const { return texture; }
  unsigned Colour(int ink) const { return colours[ink & 3]; }

 private:
  const TTexture &texture;
  unsigned colours[4];
};
