// The Function app's type: its views, its five groups of variables and its group of functions,
// its formula access record, and its default record.
#include <cstddef>
#include <cstring>
#include <cwchar>

#include "apps/framework/app_core.h"
#include "apps/framework/app_mode_page.h"
#include "apps/framework/app_reels.h"
#include "apps/framework/app_vars.h"
#include "apps/framework/byod_vars.h"
#include "apps/framework/formula_vars.h"
#include "apps/function/function_app.h"
#include "apps/function/function_funcs.h"
#include "apps/function/function_num.h"
#include "apps/function/function_plot.h"
#include "apps/function/function_plot_setup.h"
#include "apps/function/function_symb.h"
#include "plot/view/view_starters.h"

namespace {

using TData = TFunctionData;
constexpr uint32_t ExamId = 30;
constexpr uint16_t VarFlags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;

constexpr TZQVarFuncDef Var(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t locator, uint8_t maxArgs = 0,
                            uint16_t extraFlags = 0) {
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
  row.commandId = ExamId;
  return row;
}

constexpr TZQVarFuncDef Func(const wchar_t *name, TZQEvaluate fn, uint8_t minArgs, uint8_t maxArgs, uint16_t mask,
                             uint16_t flags, uint32_t help, uint16_t command) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = fn;
  row.minArgs = minArgs;
  row.maxArgs = maxArgs;
  row.evalMask = mask;
  row.flags = flags;
  row.helpId = help;
  row.menuSections[1] = 0x4E;
  row.commandId = command;
  row.commandId2 = ExamId;
  return row;
}

// A real at a byte offset of the data block.
constexpr int64_t At(size_t offset) { return int64_t(offset / 4); }
constexpr size_t GroupAt(long g) { return offsetof(TData, symb) + offsetof(TFormulaHome, group) + 24 * size_t(g); }
constexpr int64_t FormulaRow(long g) {
  return FormulaLocator(unsigned(GroupAt(g) / 4), unsigned((GroupAt(g) + 4) / 4), unsigned((GroupAt(g) + 8) / 4),
                        false);
}

constexpr size_t Grapher = offsetof(TData, grdata);
constexpr size_t Bim = Grapher + offsetof(TGrapherData, bim);
constexpr unsigned FlagsWord = unsigned((Grapher + offsetof(TGrapherData, flags)) / 4);

const TZQVarFuncDef Results[] = {
    Var(L"Extremum", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(816)),
    Var(L"Isect", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(832)),
    Var(L"Root", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(848)),
    Var(L"SignedArea", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(800)),
    Var(L"Slope", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(864)),
};

// Group n is F(n+1), group 9 F0; the menu lists them in keypad order.
#define F(name, group) Var(name, VariableGetFormula, VariableSetFormula, FormulaRow(group), 1, VarFuncNamedFormula)
TZQVarFuncDef WithDerivative(TZQVarFuncDef row) {
  row.derive = VariableDerFormula;
  return row;
}
const TZQVarFuncDef Symbolic[] = {
    WithDerivative(F(L"F7", 6)), WithDerivative(F(L"F8", 7)), WithDerivative(F(L"F9", 8)), WithDerivative(F(L"F4", 3)),
    WithDerivative(F(L"F5", 4)), WithDerivative(F(L"F6", 5)), WithDerivative(F(L"F1", 0)), WithDerivative(F(L"F2", 1)),
    WithDerivative(F(L"F3", 2)), WithDerivative(F(L"F0", 9)),
};
#undef F

const TZQVarFuncDef PlotVars[] = {
    Var(L"Xmin", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(Grapher + offsetof(TDRect, xX.lower))),
    Var(L"Xmax", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(Grapher + offsetof(TDRect, xX.upper))),
    Var(L"Ymin", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(Grapher + offsetof(TDRect, yY.lower))),
    Var(L"Ymax", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(Grapher + offsetof(TDRect, yY.upper))),
    Var(L"Xtick", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fGT0>::Set, At(offsetof(TGrapherData, tick))),
    Var(L"Ytick", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fGT0>::Set, At(offsetof(TGrapherData, tick) + 16)),
    Var(L"Axes", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 0)),
    Var(L"Labels", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 1)),
    Var(L"GridDots", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 2)),
    Var(L"GridLines", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 3)),
    Var(L"Cursor", VariableGetCursor, VariableSetCursor, FlagsWord),
    Var(L"PlotMethod", VariableGetGraphingMethod, VariableSetGraphingMethod, FlagsWord),
    Var(L"ImageName", VariableGetImageName, VariableSetImageName, At(Bim)),
    Var(L"ImageDisplay", UIntReel<unsigned short>::Get, UIntReel<unsigned short>::Set,
        UIntLocator(unsigned((Bim + offsetof(TImageAsBackground, Type)) / 2), 0, 5)),
    Var(L"ImageOpacity", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fTween0100>::Set,
        At(Bim + offsetof(TImageAsBackground, opacity))),
    Var(L"ImageXmin", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        At(Bim + offsetof(TImageAsBackground, ImageExtend))),
    Var(L"ImageXmax", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        At(Bim + offsetof(TImageAsBackground, ImageExtend) + 16)),
    Var(L"ImageYmin", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        At(Bim + offsetof(TImageAsBackground, ImageExtend) + 32)),
    Var(L"ImageYmax", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        At(Bim + offsetof(TImageAsBackground, ImageExtend) + 48)),
    Var(L"Recenter", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 8)),
    Var(L"Xzoom", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fGT1>::Set, At(offsetof(TGrapherData, zoom))),
    Var(L"Yzoom", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fGT1>::Set, At(offsetof(TGrapherData, zoom) + 16)),
};

constexpr size_t Numb = offsetof(TData, numb);
const TZQVarFuncDef NumericVars[] = {
    Var(L"NumStart", RealReel<zqreal>::Get, RealReel<zqreal>::Set, At(Numb + offsetof(TGrating, start))),
    Var(L"NumStep", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fGT0>::Set, At(Numb + offsetof(TGrating, step))),
    Var(L"NumType", UIntReel<unsigned int>::Get, UIntReel<unsigned int>::Set,
        UIntLocator(unsigned((Numb + offsetof(TNumView, table)) / 4), 0, 1)),
    Var(L"NumIndep", VariableGetBYOList, VariableSetBYOList,
        At(Numb + offsetof(TNumView, table) + offsetof(TTable, data))),
    Var(L"NumZoom", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fGT1>::Set, At(Numb + offsetof(TGrating, zoom))),
};
static_assert(Numb + offsetof(TNumView, table) == 960, "NumType is the table type word");

constexpr uint16_t NumericFunction = VarFuncMapLists | VarFuncAppVisible | VarFuncCaseSensitive;
constexpr uint16_t CheckFunction = VarFuncMapLists | VarFuncCaseSensitive;
const TZQVarFuncDef Functions[] = {
    Func(L"EXTREMUM", FunctionEXTREMUM, 2, 2, 0x2, NumericFunction, 0x5C, 0x20),
    Func(L"ISECT", FunctionISECT, 2, 3, 0, NumericFunction, 0x5D, 0x1F),
    Func(L"ROOT", FunctionROOT, 2, 2, 0x2, NumericFunction, 0x5E, 0x1F),
    Func(L"AREA", FunctionAREA, 3, 4, 0, NumericFunction, 0x5B, 0x21),
    Func(L"SLOPE", FunctionSLOPE, 2, 2, 0x2, NumericFunction, 0x5F, 0x22),
    Func(L"CHECK", FunctionCHECK, 1, 1, 0xFFFF, CheckFunction, 0x5A7, 0),
    Func(L"UNCHECK", FunctionUNCHECK, 1, 1, 0xFFFF, CheckFunction, 0x5AA, 0),
    Func(L"ISCHECK", FunctionISCHECK, 1, 1, 0xFFFF, CheckFunction, 0x5A8, 0),
};

const TVarGroup VarGroups[] = {
    {0x2010, {long(std::size(Results)), Results}, 0},
    {0x200E, {long(std::size(Symbolic)), Symbolic}, 0x3FF},
    {0x200D, {long(std::size(PlotVars)), PlotVars}, 0},
    {0x200F, {long(std::size(NumericVars)), NumericVars}, 0},
    ModesVarsGroup,
};
const TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};

const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows, VarGroups[1].rows, VarGroups[2].rows, VarGroups[3].rows,
                                      ModesVarsGroup.rows};
const TAppRowGroup NameFuncGroups[] = {FuncGroups[0].rows};

// The rows that act on the plot window and open the Plot view at once: no Exit.
constexpr TView PresetView(void (*start)(const TView *), uint32_t kind, uint32_t title) {
  return {start, nullptr, 0, kind, title, 0x5C4, 0, ExamId, 0};
}
constexpr TView SymbView() { return {FunctionSymb::Start, FunctionSymb::Exit, 0, ViewSymb, 0x30, 0x4D, 0, ExamId, 0}; }
constexpr TView PlotView() { return {FunctionPlot::Start, FunctionPlot::Exit, 0, ViewPlot, 0x31, 0x4E, 0, ExamId, 0}; }
constexpr TView NumView() { return {FunctionNum::Start, FunctionNum::Exit, 0, ViewNum, 0x32, 0x50, 0, ExamId, 0}; }
constexpr TView NumSetupView() {
  return {FunctionNum::SetupStart, FunctionNum::SetupExit, 0, ViewNumSetup, 0x1C5E, 0x51, 0, ExamId, 0};
}
const TView Views[12] = {
    SymbView(),
    PlotView(),
    NumView(),
    {startStandardSymbSetup, exitStandardSymbSetup, 0, ViewSymbSetup, 0x33, 0x13, 0, ExamId, 0},
    {FunctionPlotSetup::Start, FunctionPlotSetup::Exit, 0, ViewPlotSetup, 0x34, 0x4F, 0, ExamId, 0},
    NumSetupView(),
    {FunctionPlot::StartDetail, FunctionPlot::Exit, 0, ViewPlotDetail, 0x1C23, 0x5C4, 0, ExamId, 0},
    {FunctionPlot::StartTable, FunctionPlot::Exit, 0, ViewPlotTable, 0x1C24, 0x5C4, 0, ExamId, 0},
    PresetView(BaseAutoscale::Start, ViewAutoscale, 0x3603),
    PresetView(BaseZoomDecimal::Start, ViewZoomDecimal, 0x3604),
    PresetView(BaseZoomInteger::Start, ViewZoomInteger, 0x3605),
    PresetView(BaseZoomTrig::Start, ViewZoomTrig, 0x1C2E),
};

long GetAppDataCB(CApp *app, TBaseApp::TCallBackType, void **, long, void **) {
  FunctionDataOf(app);
  return -1;
}

const TBaseApp Base = [] {
  TBaseApp b{};
  b.id = 0;
  b.examId = ExamId;
  b.nameId = 0x2031;
  b.helpId = 0x4C;
  b.Load = TData::Load;
  b.persistedType = TData::persisted_type;
  b.viewCount = 12;
  b.views = Views;
  b.varGroupCount = long(std::size(VarGroups));
  b.varGroups = VarGroups;
  b.funcGroupCount = 1;
  b.funcGroups = FuncGroups;
  b.OnFree = TData::OnFree;
  b.dataSize = sizeof(TData);
  b.GetAppDataCB = GetAppDataCB;
  b.GetExtraPTTInfo = TData::GetExtraPTTInfo;
  b.names = {0, NameVarGroups, long(std::size(NameVarGroups)), NameFuncGroups, 1, nullptr};
  return b;
}();

// ---- Formula access ----------------------------------------------------------------------------

TFormulaGroup *GroupAtIndex(long a) {
  TData *d = TData::Current();
  return d != nullptr && a >= 0 && a < TFormulaHome::Groups ? &d->symb.group[a] : nullptr;
}

void Changed(int32_t bits) {
  if (CApp *app = CurrentApp()) app->state |= bits;
}

void GetNameCB(long a, long, wchar_t *text, long room) {
  const long have = long(wcslen(text));
  if (room - have < 3) return;
  text[have] = L'F';
  text[have + 1] = wchar_t(L'0' + (a + 1) % 10);
  text[have + 2] = 0;
}

const wchar_t *GetDefnTextCB(long a, long b) {
  TData *d = TData::Current();
  if (d == nullptr) return nullptr;
  Changed(AppStateSave);
  return d->symb.FormulaText(a, b, false);
}

TZQObj *GetDefnCB(long a, long) {
  TFormulaGroup *g = GroupAtIndex(a);
  return g != nullptr ? g->formula.Obj() : nullptr;
}

bool SetDefnCB(long a, long, TZQObj *obj) {
  TFormulaGroup *g = GroupAtIndex(a);
  if (g == nullptr) return false;
  Changed(AppStateSave | AppStatePlot);
  return g->formula.Set(obj);
}

long NumBrushesCB(long) { return 1; }

uint32_t GetBrushCB(long a, long, long) {
  TFormulaGroup *g = GroupAtIndex(a);
  uint32_t w = 0;
  if (g != nullptr) memcpy(&w, &g->brush, 4);
  return w;
}

void SetBrushCB(long a, long, long, TBrush brush) {
  TFormulaGroup *g = GroupAtIndex(a);
  if (g == nullptr) return;
  g->brush = brush;
  Changed(AppStateSave | AppStatePlot);
}

}  // namespace

const CFormulaDorm::TAccess TData::access = {0,         GetNameCB,    GetDefnTextCB, GetDefnCB, nullptr,
                                             SetDefnCB, NumBrushesCB, GetBrushCB,    SetBrushCB};

const TApp AppFunction = {0,     0x60,   0, 0, 4, 0, const_cast<TData *>(&TData::defaults), {0, nullptr, 0},
                          &Base, {0, 0}, 0};

void FunctionAppInstall() {
  // Written once: a later calculator finds the type in place.
  if (BaseApps[0] != AppFunction.base) InstallAppType(&AppFunction);
}
