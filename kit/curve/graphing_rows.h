// The variable and function rows of a graphing app and its table of twelve views, made from its
// data block TData (with its TData::ExamId, the exam-mode identifier every row carries): the
// plot-window rows, the numeric rows, one row per formula (named as the access record names it)
// and the CHECK, UNCHECK and ISCHECK rows.
#pragma once

#include <array>

#include "kit/core/app_reels.h"
#include "kit/core/app_types.h"
#include "kit/core/app_vars.h"
#include "kit/core/byod_vars.h"
#include "kit/core/formula_vars.h"
#include "kit/curve/formula_access.h"
#include "kit/curve/group_check.h"
#include "kit/form/app_mode_page.h"
#include "kit/plot/view/view_starters.h"

template <class TData>
struct TGraphingRows {
  using L = TGraphingLayout<TData>;
  using THome = typename TData::THomeType;
  static constexpr uint32_t ExamId = TData::ExamId;
  static constexpr uint16_t VarFlags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;

  // A variable whose locator names its place in the data block.
  static constexpr TZQVarFuncDef Var(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t locator,
                                     uint8_t maxArgs = 0, uint16_t extraFlags = 0) {
    TZQVarFuncDef row{};
    row.name = name;
    row.evaluate = get;
    row.store = set;
    row.maxArgs = maxArgs;
    row.evalMask = 0xFFFF;
    row.param = locator;
    row.flags = uint16_t(VarFlags | extraFlags);
    row.helpId = NoHelpId;
    row.menuSections[0] = 0x4E;
    row.commandId = uint16_t(ExamId);
    return row;
  }
  // A real at a byte offset of the block, its store checked by set. The tables of the class name
  // the store even where it is the default: the class is not complete inside its own initialisers,
  // where some compilers refuse a default argument.
  static constexpr TZQVarFuncDef Real(const wchar_t *name, size_t at, TZQStore set = RealReel<zqreal>::Set) {
    return Var(name, RealReel<zqreal>::Get, set, L::Word(at));
  }
  static constexpr TZQVarFuncDef Func(const wchar_t *name, TZQEvaluate fn, uint8_t minArgs, uint8_t maxArgs,
                                      uint16_t mask, uint16_t flags, uint32_t help, uint16_t command) {
    return AppRow(name, fn, nullptr, minArgs, maxArgs, mask, 0, flags, help, command, uint16_t(ExamId));
  }

  static constexpr unsigned FlagsWord = unsigned(L::Word(L::FlagsWord()));
  static constexpr TZQVarFuncDef PlotVars[] = {
      Real(L"Xmin", L::Window(offsetof(TDRect, xX.lower)), RealReel<zqreal>::Set),
      Real(L"Xmax", L::Window(offsetof(TDRect, xX.upper)), RealReel<zqreal>::Set),
      Real(L"Ymin", L::Window(offsetof(TDRect, yY.lower)), RealReel<zqreal>::Set),
      Real(L"Ymax", L::Window(offsetof(TDRect, yY.upper)), RealReel<zqreal>::Set),
      Real(L"Xtick", L::Tick(0), RealReel<zqreal>::Ltd<fGT0>::Set),
      Real(L"Ytick", L::Tick(1), RealReel<zqreal>::Ltd<fGT0>::Set),
      Var(L"Axes", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 0), 0, 0),
      Var(L"Labels", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 1), 0, 0),
      Var(L"GridDots", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 2), 0, 0),
      Var(L"GridLines", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 3), 0, 0),
      Var(L"Cursor", VariableGetCursor, VariableSetCursor, FlagsWord, 0, 0),
      Var(L"PlotMethod", VariableGetGraphingMethod, VariableSetGraphingMethod, FlagsWord, 0, 0),
      Var(L"ImageName", VariableGetImageName, VariableSetImageName, L::Word(L::Image()), 0, 0),
      Var(L"ImageDisplay", UIntReel<unsigned short>::Get, UIntReel<unsigned short>::Set,
          UIntLocator(unsigned(L::Image(offsetof(TImageAsBackground, Type)) / 2), 0, 5), 0, 0),
      Real(L"ImageOpacity", L::Image(offsetof(TImageAsBackground, opacity)), RealReel<zqreal>::Ltd<fTween0100>::Set),
      Real(L"ImageXmin", L::Image(offsetof(TImageAsBackground, ImageExtend)), RealReel<zqreal>::Set),
      Real(L"ImageXmax", L::Image(offsetof(TImageAsBackground, ImageExtend) + sizeof(zqreal)), RealReel<zqreal>::Set),
      Real(L"ImageYmin", L::Image(offsetof(TImageAsBackground, ImageExtend) + 2 * sizeof(zqreal)),
           RealReel<zqreal>::Set),
      Real(L"ImageYmax", L::Image(offsetof(TImageAsBackground, ImageExtend) + 3 * sizeof(zqreal)),
           RealReel<zqreal>::Set),
      Var(L"Recenter", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 8), 0, 0),
      Real(L"Xzoom", L::Zoom(0), RealReel<zqreal>::Ltd<fGT1>::Set),
      Real(L"Yzoom", L::Zoom(1), RealReel<zqreal>::Ltd<fGT1>::Set),
  };

  static constexpr TZQVarFuncDef NumericVars[] = {
      Real(L"NumStart", L::Grating(offsetof(TGrating, start)), RealReel<zqreal>::Set),
      Real(L"NumStep", L::Grating(offsetof(TGrating, step)), RealReel<zqreal>::Ltd<fGT0>::Set),
      Var(L"NumType", UIntReel<unsigned int>::Get, UIntReel<unsigned int>::Set,
          UIntLocator(unsigned(L::Word(L::Table(offsetof(TTable, type)))), 0, 1), 0, 0),
      Var(L"NumIndep", VariableGetBYOList, VariableSetBYOList, L::Word(L::Table(offsetof(TTable, data))), 0, 0),
      Real(L"NumZoom", L::Grating(offsetof(TGrating, zoom)), RealReel<zqreal>::Ltd<fGT1>::Set),
  };

  // The numeric variables of a table over x and y (numeric settings of the app's own with the
  // gratings x and y and a table): its build-your-own rows are (x, y) pairs.
  static constexpr size_t XYNumb(size_t within) { return L::Numb(within); }
  using TXYNumb = typename TData::TNumbType;
  static constexpr TZQVarFuncDef XYNumericVars[] = {
      Real(L"NumXStart", XYNumb(offsetof(TXYNumb, x.start)), RealReel<zqreal>::Set),
      Real(L"NumYStart", XYNumb(offsetof(TXYNumb, y.start)), RealReel<zqreal>::Set),
      Real(L"NumXStep", XYNumb(offsetof(TXYNumb, x.step)), RealReel<zqreal>::Ltd<fGT0>::Set),
      Real(L"NumYStep", XYNumb(offsetof(TXYNumb, y.step)), RealReel<zqreal>::Ltd<fGT0>::Set),
      Var(L"NumType", UIntReel<unsigned int>::Get, UIntReel<unsigned int>::Set,
          UIntLocator(unsigned(L::Word(XYNumb(offsetof(TXYNumb, table.type)))), 0, 1), 0, 0),
      Var(L"NumIndep", VariableGetBYOPairList, VariableSetBYOPairList, L::Word(XYNumb(offsetof(TXYNumb, table.data))),
          0, 0),
      Real(L"NumXZoom", XYNumb(offsetof(TXYNumb, x.zoom)), RealReel<zqreal>::Ltd<fGT1>::Set),
      Real(L"NumYZoom", XYNumb(offsetof(TXYNumb, y.zoom)), RealReel<zqreal>::Ltd<fGT1>::Set),
  };

  // The formula rows: group g's formula b through its flags, first brush and formula. Ten groups
  // are listed in keypad order (7 8 9, 4 5 6, 1 2 3, 0), fewer in their own order.
  static constexpr long FormulaCount = THome::Groups * THome::Formulas;
  struct TNames {
    wchar_t text[FormulaCount][FormulaNameRoom];
  };
  static constexpr TNames MakeNames() {
    TNames n{};
    for (long g = 0; g < THome::Groups; ++g)
      for (long b = 0; b < THome::Formulas; ++b) WriteFormulaName<TData>(g, b, n.text[g * THome::Formulas + b]);
    return n;
  }
  static constexpr TNames Names = MakeNames();
  static constexpr long ListedGroup(long i) {
    constexpr long keypad[10] = {6, 7, 8, 3, 4, 5, 0, 1, 2, 9};
    return THome::Groups == 10 ? keypad[i] : i;
  }
  static constexpr TZQVarFuncDef FormulaRow(long g, long b, bool derive) {
    TZQVarFuncDef row = Var(Names.text[g * THome::Formulas + b], VariableGetFormula, VariableSetFormula,
                            FormulaLocator(unsigned(L::Word(L::Flags(g))), unsigned(L::Word(L::Brush(g))),
                                           unsigned(L::Word(L::Formula(g, b))), false),
                            1, VarFuncNamedFormula);
    if (derive) row.derive = VariableDerFormula;
    return row;
  }
  // With inOrder the groups are listed 1 to 9 and 0 instead.
  static constexpr std::array<TZQVarFuncDef, FormulaCount> FormulaRows(bool derive, bool inOrder = false) {
    std::array<TZQVarFuncDef, FormulaCount> rows{};
    for (long i = 0; i < THome::Groups; ++i)
      for (long b = 0; b < THome::Formulas; ++b)
        rows[size_t(i * THome::Formulas + b)] = FormulaRow(inOrder ? i : ListedGroup(i), b, derive);
    return rows;
  }
  static constexpr uint64_t FormulaBits = (uint64_t(1) << THome::Groups) - 1;

  static constexpr uint16_t CheckFlags = VarFuncMapLists | VarFuncCaseSensitive;
  static constexpr TZQVarFuncDef CheckFunctions[] = {
      Func(L"CHECK", TGroupChecks<TData>::Check, 1, 1, 0xFFFF, CheckFlags, 0x5A7, 0),
      Func(L"UNCHECK", TGroupChecks<TData>::Uncheck, 1, 1, 0xFFFF, CheckFlags, 0x5AA, 0),
      Func(L"ISCHECK", TGroupChecks<TData>::IsCheck, 1, 1, 0xFFFF, CheckFlags, 0x5A8, 0),
  };
};

// The Start and Exit of the views an app brings, and their help ids; the setup, detail, table and
// zoom rows follow from them.
struct TGraphingViewStarts {
  void (*symbStart)(const TView *), (*symbExit)(const TView *);
  void (*plotStart)(const TView *), (*plotExit)(const TView *);
  void (*numStart)(const TView *), (*numExit)(const TView *);
  void (*plotSetupStart)(const TView *), (*plotSetupExit)(const TView *);
  void (*numSetupStart)(const TView *), (*numSetupExit)(const TView *);
  void (*detailStart)(const TView *), (*tableStart)(const TView *);
  uint32_t symbHelp, plotHelp, numHelp, plotSetupHelp, numSetupHelp;
};

// The twelve rows: Symbolic, Plot, Numeric, the three setups, Plot-Detail, Plot-Table, and the
// autoscale and zoom rows that act on the window and open the Plot view at once (no Exit).
constexpr std::array<TView, 12> GraphingViews(const TGraphingViewStarts &s, uint32_t examId) {
  constexpr uint32_t presetHelp = 0x5C4;
  const auto row = [examId](void (*start)(const TView *), void (*exit)(const TView *), uint32_t kind, uint32_t title,
                            uint32_t help) { return TView{start, exit, 0, kind, title, help, 0, examId, 0}; };
  return {
      row(s.symbStart, s.symbExit, ViewSymb, 0x30, s.symbHelp),
      row(s.plotStart, s.plotExit, ViewPlot, 0x31, s.plotHelp),
      row(s.numStart, s.numExit, ViewNum, 0x32, s.numHelp),
      row(startStandardSymbSetup, exitStandardSymbSetup, ViewSymbSetup, 0x33, 0x13),
      row(s.plotSetupStart, s.plotSetupExit, ViewPlotSetup, 0x34, s.plotSetupHelp),
      row(s.numSetupStart, s.numSetupExit, ViewNumSetup, 0x1C5E, s.numSetupHelp),
      row(s.detailStart, s.plotExit, ViewPlotDetail, 0x1C23, presetHelp),
      row(s.tableStart, s.plotExit, ViewPlotTable, 0x1C24, presetHelp),
      row(BaseAutoscale::Start, nullptr, ViewAutoscale, 0x3603, presetHelp),
      row(BaseZoomDecimal::Start, nullptr, ViewZoomDecimal, 0x3604, presetHelp),
      row(BaseZoomInteger::Start, nullptr, ViewZoomInteger, 0x3605, presetHelp),
      row(BaseZoomTrig::Start, nullptr, ViewZoomTrig, 0x1C2E, presetHelp),
  };
}
