/*
 * Holds the Solve app's data handling: the default block, the loading and freeing of its parts,
 * and the checking of equations. Load makes a fresh block from the defaults at index 0, and the
 * later indexes add formulas and unknown marks to that block, so index 0 has to come first.
 * CheckGroup and UncheckGroup change the check flags and drop the numeric memory with them;
 * CheckGroup also picks the current variable. The block owns its formulas and marks, and FreeBlock
 * releases both.
 */
#include "apps/solve/solve_app.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app_kit.h"
#include "objects/eval/numserv.h"

namespace {

using TData = TSolveData;
using TPlot = SolveConstantsAndTypes::Plot;
using TNumb = SolveConstantsAndTypes::Numb;

constexpr uint32_t SolveBrushes[TFormulaHome::Groups] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080,
                                                         0xFF00FF, 0x00FF00, 0x000080, 0x800000, 0xFFD700};

const TPersistedType<1> PlotType = {{TPlot::TypeId, sizeof(TPlot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 1, 0},
                                    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TPlot, cCurrVar)),
                                                   uint32_t(TPlot::NameRoom) | PersistCountLast, L"cCurrVar")}};
// The numeric memory is never stored: its record has no members.
const TPersistedTypeBase NumbType = {TNumb::TypeId, sizeof(TNumb), 0, 0, nullptr, L"Numb", nullptr, nullptr, 0, 0};

TData MakeDefaults() {
  TData d = GraphingWindowDefaults<TData>(SolveBrushes);
  d.plot.Pick(L"A");
  return d;
}

void FreeBlock(TData &d) {
  d.symb.FreeFormulas();
  d.numb.Clear();
}

// The older block's current variable, focused field and page: raw at their offsets, or packed in
// that order. A name the block does not hold whole keeps the default; the one read is cut to the
// room with its terminator.
void TransferNumbAndVariable(XferBytewise &x, TData &d, const unsigned char *bytes, uint64_t size) {
  // Reading into a copy keeps a partial name out of the block.
  TPlot read = d.plot;
  bool got;
  if (x.mode == XferBytewise::kRaw) {
    got = RawAt(bytes, size, TData::RawCurrVarAt, read.cCurrVar, sizeof read.cCurrVar);
    RawAt(bytes, size, TData::RawFieldAt, &d.numb.field, 1);
    RawAt(bytes, size, TData::RawPageAt, &d.numb.page, 1);
  } else {
    got = x.ShuffleBlock(sizeof read.cCurrVar, read.cCurrVar);
    x.ShuffleBlock(1, &d.numb.field);
    x.ShuffleBlock(1, &d.numb.page);
  }
  read.cCurrVar[TPlot::NameRoom - 1] = 0;
  // An empty name is refused too, so the variable from the defaults stays.
  if (got && read.cCurrVar[0] != 0) d.plot = read;
}

}  // namespace

const TMenuItem SolveEqualsKey = {TMenuItem::LabelCB<L'='>, 0, nullptr, nullptr};

const TPersistedTypeBase *const TPlot::persisted_type = &PlotType;
const TPersistedTypeBase *const TNumb::persisted_type = &NumbType;
const TData TData::defaults = MakeDefaults();
const TPersistedTypeBase *const TData::persisted_type = TData::Kit::Record();

const TApp &TData::AppType() { return AppSolve; }

bool TPlot::Pick(const wchar_t *name) {
  if (name == nullptr || name[0] == 0) return false;
  const size_t n = wcsnlen(name, size_t(NameRoom));
  // wcsnlen stops at 66, so a name of 65 characters passes and is copied with its terminator,
  // while one of 66 or more is refused before anything is written.
  if (n >= size_t(NameRoom)) return false;
  wmemcpy(cCurrVar, name, n + 1);
  return true;
}

void TPlot::AutopickVariable(const TZQObj *object) {
  if (object == nullptr) return;
  wchar_t *names = nullptr;
  // The list holds terminated names one after another, so Pick, which stops at the first
  // terminator, takes the first name.
  if (ListIdnt(object, &names, 0) > 0 && names != nullptr) Pick(names);
  free(names);
}

void TNumb::Clear() {
  free(marks);
  marks = nullptr;
  markCount = 0;
  field = page = 0;
}

bool TNumb::TakeMarks(const unsigned char *bytes, long n) {
  // The old marks go before the new ones are allocated, so a failed allocation leaves an empty
  // memory with a count of 0. The bytes must therefore not point into the present marks.
  free(marks);
  marks = nullptr;
  markCount = 0;
  if (n <= 0 || bytes == nullptr) return true;
  marks = static_cast<uint8_t *>(malloc(size_t(n)));
  if (marks == nullptr) return false;
  memcpy(marks, bytes, size_t(n));
  markCount = n;
  return true;
}

bool TData::CheckGroup(long g) {
  if (g < 0 || g >= TFormulaHome::Groups) return false;
  TFormulaGroup &group = symb.group[g];
  TZQObj *equation = group.formula.Obj();
  // The equation is tested before the flag is set, so an empty group cannot become checked.
  if (equation == nullptr) return false;
  group.flags |= FormulaChecked;
  plot.AutopickVariable(equation);
  numb.Clear();
  return true;
}

void TData::UncheckGroup(long g) {
  // A group that is not checked returns here, so the numeric memory survives a call that changes
  // nothing.
  if (g < 0 || g >= TFormulaHome::Groups || !(symb.group[g].flags & FormulaChecked)) return;
  symb.group[g].flags &= ~FormulaChecked;
  numb.Clear();
}

bool TData::Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag) {
  if (size < 0) size = 0;
  const bool raw = tag == RawTag;
  if (index == 0) {
    TData *d = FreshDataBlock(record, defaults, FreeBlock);
    if (d == nullptr) return false;
    XferBytewise x = raw ? XferBytewise{nullptr, XferBytewise::kRaw, 0} : Xfer::Reader(bytes, uint64_t(size));
    // The packed reader moves forward through one stream, so these three transfers must keep the
    // order graphing data, formulas, then variable with field and page.
    d->grdata.PackUnpack(x, bytes, uint64_t(size));
    d->symb.PackUnpack(x, defaults.symb);
    TransferNumbAndVariable(x, *d, bytes, uint64_t(size));
    if (raw) record->version = SystemApps[AppSolve.type]->version;
    return true;
  }
  auto *d = static_cast<TData *>(record->data);
  if (d == nullptr) return false;
  if (index >= 1 && index <= TFormulaHome::Groups) {
    // Block 1 belongs to group 0 and block 10 to group 9.
    d->symb.group[index - 1].formula.Load(bytes, size);
    return true;
  }
  // The marks come packed in block 11, raw in block 12; a block 11 of a raw file is dropped.
  if (index == MarksBlock && raw) return true;
  if ((index == MarksBlock && !raw) || (index == RawMarksBlock && raw)) return d->numb.TakeMarks(bytes, size);
  return false;
}

void TData::OnFree(CApp *app) {
  // An app whose data was never loaded has a null block and nothing to free.
  if (auto *d = static_cast<TData *>(app->record.data)) FreeBlock(*d);
}
