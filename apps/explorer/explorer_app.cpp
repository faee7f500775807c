// The Explorer's data block: its defaults, the family's lookups, the reset to the family's
// initial function, the older packed form, and the Method variable.
#include "apps/explorer/explorer_app.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "kit/core/app_vars.h"
#include "kit/curve/formula_access.h"
#include "kit/core/xfer.h"
#include "objects/eval/zqobj.h"

namespace {

using TData = TExplorerData;
using TPlot = ExplorerConstantsAndTypes::Plot;

// A family's labels start at offset in the sidebar's one label table and run for size entries. The
// same size is also the number of characteristic values, so the table of labels and the computed
// values must agree. Each offset is the sum of the sizes before it: Cubic is 7 + 4 = 11, where
// Exponential begins.
struct TFamily {
  const wchar_t *initial;
  long offset, size;
};
constexpr TFamily Families[TPlot::MethodCount] = {
    {L"X", 0, 3}, {L"X^2", 3, 4}, {L"X^3", 7, 4}, {L"e^X", 11, 1}, {L"LN(X)", 12, 1}, {L"SIN(X)", 13, 4},
};
static_assert(Families[TPlot::Sinusoidal].offset + Families[TPlot::Sinusoidal].size == 17,
              "the families' labels fill the sidebar's table of 17");

const TPersistedType<1> PlotType = {{TPlot::TypeId, sizeof(TPlot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 1, 0},
                                    {PersistMember(PersistKey(PersistS32, PersistInline, 1, offsetof(TPlot, method)),
                                                   1 | PersistCountLast, L"method")}};

// The sketch is 201 x 171 pixels, so 10 / 200 and 8.5 / 170 both give 0.05 a step and the two axes
// keep one scale.
const TRange<zqreal> DefaultX = {ZQLit("-5"), ZQLit("5")}, DefaultY = {ZQLit("-4.25"), ZQLit("4.25")};

TData MakeDefaults() {
  const uint32_t brush = 0x0000FF;
  TData d = GraphingWindowDefaults<TData>(&brush);
  d.grdata.r.xX = DefaultX;
  d.grdata.r.yY = DefaultY;
  d.grdata.flags = GraphAxes | GraphGridDots | GraphGridLines | GraphRecenter;
  d.grdata.bim.ImageExtend[0] = ZQ_0;
  d.grdata.bim.ImageExtend[1] = ZQLit("30");
  d.grdata.bim.ImageExtend[2] = ZQ_0;
  d.grdata.bim.ImageExtend[3] = ZQLit("20");
  d.grdata.bim.opacity = ZQLit("75");
  d.symb.group[0].flags = FormulaChecked;
  // A static default text: the first load turns it into the formula.
  d.symb.group[0].formula.text = const_cast<wchar_t *>(Families[TPlot::Quadratic].initial);
  // Must name the family whose initial text was set just above, or the sidebar would look for
  // another family's values.
  d.plot.method = TPlot::Quadratic;
  d.numb.grating = {ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_0, ZQ_0};
  return d;
}

}  // namespace

const TPersistedTypeBase *const TPlot::persisted_type = &PlotType;
// Runs after DefaultX and DefaultY are set, because initialisation within one source file follows
// the order of definition. Keep it below them.
const TData TData::defaults = MakeDefaults();
const TPersistedTypeBase *const TData::persisted_type = TData::Kit::Record();

const TApp &TData::AppType() { return AppExplorer; }

const wchar_t *TPlot::InitialFunction(int32_t method) { return Families[Sound(method)].initial; }
long TPlot::GetTypeOffset(int32_t method) { return Families[Sound(method)].offset; }
long TPlot::GetTypeSize(int32_t method) { return Families[Sound(method)].size; }

// Reads plot.method, so a new family must be stored before the call. Of the window only the two
// ranges return to the defaults; grid, axes and image settings stay.
void TData::ResetToMethodDefault() {
  MarkCurrentAppChanged(AppStateSave | AppStatePlot);
  symb.group[0].formula.Set(TPlot::InitialFunction(plot.method));
  grdata.r.xX = defaults.grdata.r.xX;
  grdata.r.yY = defaults.grdata.r.yY;
}

bool TData::Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t) {
  // A negative size would turn into a huge count in the unsigned conversions below.
  if (size < 0) size = 0;
  if (index == 0) {
    TData *d = Kit::Fresh(record);
    if (d == nullptr) return false;
    // A block that ends early leaves the rest at the defaults.
    XferBytewise x = Xfer::Reader(bytes, uint64_t(size));
    // The reader moves on with each call, so these reads must keep the order of the packed record.
    d->grdata.PackUnpack(x, nullptr, 0);
    d->symb.group[0].PackUnpack(x, defaults.symb.group[0]);
    PackUnpackFiveReals(&d->numb.grating.start, x, 0);
    Xfer::Word(x, &d->numb.table.type);
    // A definition the block did not hold keeps the default's; the load's finish makes it a formula.
    return true;
  }
  // Blocks 1 and 2 fill the data that block 0 made, so block 0 has to come first.
  auto *d = static_cast<TData *>(record->data);
  if (d == nullptr) return false;
  if (index == DefinitionBlock) {
    d->symb.group[0].formula.Load(bytes, size);
    return true;
  }
  if (index != ListBlock) return false;
  // The numeric view's own X values replace the previous list.
  free(d->numb.table.data);
  // Cleared before the early returns, so that an empty block or a failed allocation leaves an
  // empty list and no freed pointer.
  d->numb.table.data = nullptr;
  d->numb.table.count = 0;
  // Whole 8-byte entries only: 20 bytes give 2 entries and the last 4 bytes are ignored.
  const uint64_t n = uint64_t(size) / 8;
  if (n == 0) return true;
  d->numb.table.data = static_cast<uint64_t *>(malloc(n * 8));
  if (d->numb.table.data == nullptr) return false;
  memcpy(d->numb.table.data, bytes, n * 8);
  d->numb.table.count = n;
  return true;
}

namespace Explorer {

TZQObj *VariableGetMethod(const TZQVarFuncDef *row, const TZQObj **, long) {
  TData *d = TData::Kit::DataOf(AppOfRow(row));
  if (d == nullptr) return ZQStaticError(ERInvalidInput);
  return TZQObj::NewReal(long(d->plot.method));
}

TZQObj *VariableSetMethod(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  TData *d = TData::Kit::DataOf(app);
  if (d == nullptr || value == nullptr) return ZQStaticError(ERInvalidInput);
  unsigned long long method = 0;
  // A failed conversion has two causes: an integer that does not fit is out of bounds, anything
  // else is invalid input.
  if (!value->GetInteger(&method)) return ZQStaticError(value->IsAnInteger() ? ERooBounds : ERInvalidInput);
  if (method > 5) return ZQStaticError(ERooBounds);
  // The reset mark is not set here, so storing Method alone leaves the definition and the window
  // as they are.
  d->plot.method = int32_t(method);
  // The app comes from the row, so it is marked directly and not through the current app.
  app->state |= AppStateSave | AppStatePlot;
  return value;
}

}  // namespace Explorer
