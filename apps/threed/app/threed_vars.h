// The 3D app's variables that the shared reels do not cover: the two colours of a surface
// (FZn(COLOR), FZn(COLOR, k)), the colouring style (Surface), the box settings with their colours
// (KeyAxes, BoxSides, BoxFrame, BoxAxes, BoxLines, BoxDots) and the trace cursor's style.
#pragma once

#include <cstddef>
#include <cstdint>

#include "apps/threed/app/threed_app.h"
#include "objects/core/vardef.h"

namespace ThreeD {

// A surface's formula read as a function of X and Y; with COLOR its two colours as a list, with
// COLOR and k (1 or 2) one of them.
TZQObj *VariableGetSurface(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetSurface(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// Surface: {style}, or {1, checker x, checker y} for the checkerboard.
TZQObj *VariableGetColoring(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetColoring(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// A box setting: its field of the settings word and the colours it is drawn in, as the row whose
// param is the index of the setting in BoxSettings.
struct TBoxSetting {
  const wchar_t *name;
  unsigned shift;    // the field's place in the settings word
  uint32_t mask;     // its bits there (before the shift)
  uint32_t largest;  // the largest value stored
  bool frameKind;    // the user's 2 stored as 3
  size_t colourAt;   // the first colour's place in the data block (bytes)
  long colours;      // 1, or 3 for a list of colours
};
#define PLOT(field) TGraphingLayout<TThreeDData>::Results(offsetof(TThreeDData::TResultsType, field))
#define GRAPHER(field) TGraphingLayout<TThreeDData>::Grapher(offsetof(T3GrapherData, field))
inline constexpr TBoxSetting BoxSettings[6] = {
    {L"KeyAxes", 13, 1, 1, false, PLOT(key_axes), 3},
    {L"BoxSides", FlagSidesShift, 3, 2, false, PLOT(box), 3},
    {L"BoxFrame", FlagFrameShift, 3, 3, true, PLOT(box.frame), 1},
    {L"BoxAxes", FlagAxesShift, 3, 3, true, GRAPHER(box_axis), 1},
    {L"BoxLines", FlagLinesShift, 3, 3, true, GRAPHER(ticks.box_line), 1},
    {L"BoxDots", FlagDotsShift, 3, 3, true, GRAPHER(ticks.box_dot), 1},
};
#undef PLOT
#undef GRAPHER
TZQObj *VariableGetBox(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetBox(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// Cursor: bits 11-12 of the settings word, 0 to 2.
TZQObj *VariableGetCursor(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetCursor(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

}  // namespace ThreeD
