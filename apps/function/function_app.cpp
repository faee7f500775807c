#include "apps/function/function_app.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "apps/framework/app_core.h"
#include "decimal/constants.h"

namespace {

using TData = TFunctionData;

constexpr uint32_t FunctionBrushes[TFormulaHome::Groups] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080,
                                                            0xFF00FF, 0x00FF00, 0x000080, 0x800000, 0xFFD700};
static_assert(FunctionBrushes[0] == ColorLoop[0] && FunctionBrushes[7] == ColorLoop[7],
              "the first eight colours are the colour cycle");

TData MakeDefaults() {
  TData d;
  memset(static_cast<void *>(&d), 0, sizeof d);
  const zqreal x = ZQLit("15.9"), y = ZQLit("10.9");
  d.grdata.r.xX = {ZQLit("-15.9"), x};
  d.grdata.r.yY = {ZQLit("-10.9"), y};
  d.grdata.zoom[0] = d.grdata.zoom[1] = ZQ_2;
  d.grdata.tick[0] = d.grdata.tick[1] = ZQ_1;
  d.grdata.flags = GraphAxes | GraphGridDots | GraphGridLines | GraphRecenter;
  d.grdata.bim.ImageExtend[0] = d.grdata.r.xX.lower;
  d.grdata.bim.ImageExtend[1] = d.grdata.r.xX.upper;
  d.grdata.bim.ImageExtend[2] = d.grdata.r.yY.lower;
  d.grdata.bim.ImageExtend[3] = d.grdata.r.yY.upper;
  d.grdata.bim.opacity = ZQLit("100");
  for (long i = 0; i < TFormulaHome::Groups; ++i) d.symb.group[i].brush.SetRGB(FunctionBrushes[i]);
  d.plot = {ZQ_0, ZQ_0, ZQ_0, ZQ_0, ZQ_0};
  d.numb.grating = {ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_0, ZQ_0};
  return d;
}

constexpr uint32_t Last = PersistCountLast;
constexpr unsigned PlotId = 0xCF;
constexpr uint32_t Version = 0x60;

#define AT(field) offsetof(Function::AppConstantsAndTypes::Plot, field)
const TPersistedType<5> PlotType = {
    {PlotId, sizeof(Function::AppConstantsAndTypes::Plot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 5, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, AT(signed_area)), 1, L"fcn.signed_area"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(extremum)), 1, L"fcn.extremum"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, AT(isect)), 1, L"fcn.isect"),
     PersistMember(PersistKey(PersistReal, PersistInline, 4, AT(root)), 1, L"fcn.root"),
     PersistMember(PersistKey(PersistReal, PersistInline, 5, AT(slope)), 1 | Last, L"fcn.slope")}};
#undef AT

#define AT(field) offsetof(TData, field)
const TPersistedType<4, 4> DataType = {
    {0x11F8, sizeof(TData), Version | Version << 16, 0, &TData::defaults, L"GutsDatatype<CAT>", nullptr, TData::LoadCB,
     4, 4},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, AT(grdata), GrapherDataTypeId), 1, L"grdata"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, AT(symb), FormulaHomeTypeId), 1, L"symb"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, AT(plot), PlotId), 1, L"plot"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 4, AT(numb), NumViewTypeId), 1 | Last, L"numb")},
    {GrapherDataPersistedType, FormulaHomePersistedType, &PlotType, NumViewPersistedType}};
#undef AT

// The five results and the grating as the packed stream holds them.
void PackReals(XferBytewise &x, TData &d) {
  zqreal *results[5] = {&d.plot.signed_area, &d.plot.extremum, &d.plot.isect, &d.plot.root, &d.plot.slope};
  for (zqreal *r : results) x.Real(r);
  zqreal *grating[5] = {&d.numb.grating.start, &d.numb.grating.step, &d.numb.grating.zoom, &d.numb.grating.unzoomStart,
                        &d.numb.grating.unzoomStep};
  for (zqreal *r : grating) x.Real(r);
  x.Word(&d.numb.table.type);
}

// An older raw image: every field read at its offset when the block holds it; the rest stay at
// their defaults.
void ReadRawImage(TData &d, const unsigned char *bytes, uint64_t size) {
  XferBytewise raw = {nullptr, XferBytewise::Raw, 0};
  d.grdata.PackUnpack(raw, bytes, size);
  uint32_t checked = 0;
  if (RawAt(bytes, size, 132, &checked, 4))
    for (long i = 0; i < TFormulaHome::Groups; ++i)
      d.symb.group[i].flags = (d.symb.group[i].flags & ~FormulaChecked) | (checked >> i & 1);
  for (long i = 0; i < TFormulaHome::Groups; ++i) {
    uint32_t rgb;
    if (RawAt(bytes, size, uint64_t(140 + 4 * i), &rgb, 4)) memcpy(&d.symb.group[i].brush, &rgb, 4);
  }
  zqreal *reals[10] = {&d.plot.signed_area,
                       &d.plot.extremum,
                       &d.plot.isect,
                       &d.plot.root,
                       &d.plot.slope,
                       &d.numb.grating.start,
                       &d.numb.grating.step,
                       &d.numb.grating.zoom,
                       &d.numb.grating.unzoomStart,
                       &d.numb.grating.unzoomStep};
  for (long i = 0; i < 10; ++i) RawRealAt(bytes, size, uint64_t(264 + 16 * i), reals[i]);
  RawAt(bytes, size, 424, &d.numb.table.type, 4);
}

}  // namespace

const TData TData::defaults = MakeDefaults();
const TPersistedTypeBase *const TData::persisted_type = &DataType;

TFunctionData *FunctionDataOf(CApp *app) {
  if (app == nullptr || app->record.type != 0 || app->record.base != AppFunction.base) return nullptr;
  if (app->record.data == nullptr) app->load();
  return static_cast<TFunctionData *>(app->record.data);
}

TData *TData::Current() { return FunctionDataOf(CurrentApp()); }

bool TData::Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag) {
  if (index < 0 || index > 11) return false;
  if (size < 0) size = 0;
  if (index == 0) {
    auto *d = static_cast<TData *>(malloc(sizeof(TData)));
    if (d == nullptr) return false;
    memcpy(static_cast<void *>(d), &defaults, sizeof(TData));
    if (record->data != nullptr) {
      static_cast<TData *>(record->data)->symb.FreeFormulas();
      free(static_cast<TData *>(record->data)->numb.table.data);
      free(record->data);
    }
    record->data = d;
    if (tag == 28) {
      ReadRawImage(*d, bytes, uint64_t(size));
      record->version = SystemApps[0]->version;
    } else {
      XferBytewise x = XferBytewise::Reader(bytes, uint64_t(size));
      d->grdata.PackUnpack(x, nullptr, 0);
      d->symb.PackUnpack(x, defaults.symb);
      PackReals(x, *d);
    }
    return true;
  }
  auto *d = static_cast<TData *>(record->data);
  if (d == nullptr) return false;
  if (index <= 10) {
    d->symb.group[index - 1].formula.Load(bytes, size);
    return true;
  }
  free(d->numb.table.data);
  d->numb.table.data = nullptr;
  d->numb.table.count = 0;
  const uint64_t n = uint64_t(size) / 8;
  if (n > 0) {
    d->numb.table.data = static_cast<uint64_t *>(malloc(n * 8));
    if (d->numb.table.data == nullptr) return false;
    memcpy(d->numb.table.data, bytes, n * 8);
    d->numb.table.count = n;
  }
  return true;
}

long TData::LoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                   TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
  if (int(stage) == 5 && object.object != nullptr) static_cast<TData *>(object.object)->symb.ReapDefaults();
  return 0;
}

void TData::OnFree(CApp *app) {
  auto *d = static_cast<TData *>(app->record.data);
  if (d == nullptr) return;
  d->symb.FreeFormulas();
  free(d->numb.table.data);
  d->numb.table.data = nullptr;
  d->numb.table.count = 0;
}

long TData::GetExtraPTTInfo(TBaseApp::TExtraPTTType kind, long n) {
  static constexpr long Features[3][2] = {{0x26, 0x201B}, {0x25, 0x1C9D}, {0x27, 0x202F}};
  if (kind == TBaseApp::ExtraCount) return 3;
  if (n < 0 || n > 2) return 0;
  return kind == TBaseApp::ExtraId ? Features[n][0] : Features[n][1];
}
