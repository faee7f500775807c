// The construction's instructions: their defaults, name lookup from the newest, and re-evaluation
// in order through the CAS.
#include "apps/geometry/geometry_data.h"

#include "kit/pictures/plot_background.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_list.h"
#include "apps/geometry/geometry_plot.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "cas/app_cas.h"
#include "decimal/zqreal.h"
#include "runtime/textconv.h"
#include "ui/gfx/text.h"

namespace {

// Room for one more pointer at the end of a counted array; false when memory runs out.
template <typename T>
bool Grow(T **&array, int64_t count) {
  void *grown = realloc(array, sizeof(T *) * size_t(count + 1));
  if (grown == nullptr) return false;
  array = static_cast<T **>(grown);
  return true;
}

// A UTF-8 name as wide characters, at most 32 of them.
std::wstring WideName(const char *name) {
  if (name == nullptr) return {};
  std::wstring wide(size_t(Utf8ToUnicode(name, nullptr, -1)) + 1, L'\0');
  Utf8ToUnicode(name, wide.data(), -1);
  wide.resize(std::wcslen(wide.c_str()));
  if (wide.size() > GeoNameLength + 1) wide.resize(GeoNameLength + 1);
  return wide;
}

// The range of a locus's parameter that a locus of two arguments gains: the window's width.
constexpr const wchar_t *LocusRange = L"t=Xmin..Xmin+PixSize*320";

// A locus of two arguments takes the window's range as its third.
void CompleteLocus(TGeometry::CGeoData &g) {
  const TCasValue *def = g.def.get();
  if (!CasIsCallOf(def, "locus") || CasCallArgumentCount(def) != 2) return;
  TGeoValue args[3], call;
  CasCallArgumentAt(def, 0, args[0].reset());
  CasCallArgumentAt(def, 1, args[1].reset());
  if (CasParseString(EngineCasParser, LocusRange, args[2].reset(), 100) != nullptr) return;
  const TCasValue raw[3] = {*args[0].get(), *args[1].get(), *args[2].get()};
  if (CasMakeCall("locus", raw, 3, call.reset()) == ERNone) g.def = call;
}

// The construction as the engine's history replays it: sto(definition, name) for each
// instruction.
TGeoValue ConstructionHistory(const TGeometry &app) {
  std::vector<TGeoValue> entries(size_t(app.Count()));
  std::vector<TCasValue> raw;
  for (long k = 0; k < app.Count(); ++k) {
    TGeoValue name, args[2];
    if (CasParseString(EngineCasParser, app.GeoData[k]->name, name.reset(), GeoNameLength + 1) != nullptr) continue;
    args[0] = app.GeoData[k]->def;
    args[1] = name;
    const TCasValue pair[2] = {*args[0].get(), *args[1].get()};
    if (CasMakeCall("sto", pair, 2, entries[size_t(k)].reset()) == ERNone) raw.push_back(*entries[size_t(k)].get());
  }
  TGeoValue list;
  CasMakeList(raw.data(), long(raw.size()), list.reset());
  return list;
}

// The value of the instruction i evaluated as the construction evaluates it; a locus with the
// construction in the engine's history, made once per pass into history.
void Evaluate(TGeometry::CGeoData &g, const TGeometry &app, TGeoValue &history, bool &made) {
  if (CasIsCallOf(g.def.get(), "locus")) {
    CompleteLocus(g);
    if (!made) history = ConstructionHistory(app);
    made = true;
    if (CasEvaluateWithHistory(g.def.get(), false, history.get(), g.value.reset()) != ERNone)
      CasMakeUndefined(g.value.reset());
    return;
  }
  const TCasValue *def = g.def.get();
  if (CasIsCallOf(def, "element") && CasCallArgumentCount(def) == 3) {
    // A slider's value is its current value as stored, without evaluation.
    CasCallArgumentAt(def, 2, g.value.reset());
    return;
  }
  const bool exact = CasIsCallOf(def, "isopolygon") || CasIsCallOf(def, "polygon") || CasIsCallOf(def, "plotseq");
  TGeoValue v;
  // An instruction the engine fails on stays undefined; the others go on.
  if (CasEvaluateOnce(def, exact, v.reset()) != ERNone) {
    CasMakeUndefined(g.value.reset());
    return;
  }
  if (CasIsCallOf(def, "inter") && CasElementCount(v.get()) == 1) {
    TGeoValue only;
    CasElementAt(v.get(), 0, only.reset());
    v = only;
  }
  g.value = v;
}

}  // namespace

TGeometry::CGeoData::CGeoData(const TCasValue *definition, const wchar_t *text, TGeometry *app)
    : font1(uint8_t(CalcFontSizeIndex())) {
  CasValueCopy(definition, def.reset());
  CasMakeUndefined(value.reset());
  for (long i = 0; text != nullptr && i < GeoNameLength && text[i] != 0; ++i) name[i] = text[i];
  SliderDetection(app);
}

TGeometry::CNumData::CNumData(const TCasValue *definition) : font(uint8_t(CalcFontSizeIndex())) {
  CasValueCopy(definition, def.reset());
}

const TCasValue *TGeometry::GetVar(const wchar_t *name, bool) const {
  const long i = GetVarInstruction(name);
  if (i < 0) return nullptr;
  const CGeoData &g = *GeoData[i];
  return CasIsUndefined(g.value.get()) ? g.def.get() : g.value.get();
}

const TCasValue *TGeometry::GetVar(const char *name, bool b) const { return GetVar(WideName(name).c_str(), b); }

long TGeometry::GetVarInstruction(const wchar_t *name) const {
  if (name == nullptr) return -1;
  for (long i = Count() - 1; i >= 0; --i)
    if (std::wcscmp(GeoData[i]->name, name) == 0) return i;
  return -1;
}

long TGeometry::GetVarInstruction(const char *name) const { return GetVarInstruction(WideName(name).c_str()); }

bool TGeometry::InstructionAddAtPos(CGeoData *item, long pos) {
  if (item == nullptr) return false;
  if (pos < 0 || pos > Count()) pos = Count();
  if (!Grow(GeoData, GeoDataCount)) {
    delete item;
    return false;
  }
  std::memmove(GeoData + pos + 1, GeoData + pos, sizeof(CGeoData *) * size_t(GeoDataCount - pos));
  GeoData[pos] = item;
  ++GeoDataCount;
  return true;
}

bool TGeometry::NumDataAdd(CNumData *item) {
  if (item == nullptr) return false;
  if (!Grow(NumData, NumDataCount)) {
    delete item;
    return false;
  }
  NumData[NumDataCount++] = item;
  return true;
}

namespace {

long EvaluationDepth = 0;

}  // namespace

bool GeometryEvaluating() { return EvaluationDepth > 0; }

void GeometryAutomaticName(const TGeometry &app, wchar_t *name) {
  constexpr long Letters = 26;
  constexpr long LongestAutomatic = 4;
  for (long length = 1, combinations = Letters; length <= LongestAutomatic; ++length, combinations *= Letters)
    for (long k = 0; k < combinations; ++k) {
      name[0] = L'G';
      for (long i = length, v = k; i >= 1; --i, v /= Letters) name[i] = wchar_t(L'A' + v % Letters);
      name[length + 1] = 0;
      // The two-letter GF is never given.
      if (std::wcscmp(name, L"GF") != 0 && app.GetVarInstruction(name) < 0) return;
    }
}

void TGeometry::instructionChanged(long n, bool, bool rebuild) {
  ++EvaluationDepth;
  TGeoValue history;
  bool made = false;
  for (long i = n < 0 ? 0 : n; i < Count(); ++i) Evaluate(*GeoData[i], *this, history, made);
  for (long i = 0; i < NumCount(); ++i) {
    CNumData *entry = NumData[i];
    entry->evalFlags &= uint8_t(~1u);
    CasEvaluateOnce(entry->def.get(), true, entry->value.reset());
  }
  --EvaluationDepth;
  // Every change of the construction (a tool's new instruction, a dragged point) is evaluated
  // from here: the app is marked changed so that it reaches the next save, which an idle save
  // since the view opened would otherwise leave out.
  GeometryMarkChanged(this);
  if (rebuild && plotView != nullptr) plotView->RebuildDisplay(n);
  if (plotView != nullptr) plotView->flags |= Cwindow::kRepaint;
  if (listView != nullptr) listView->flags |= Cwindow::kRepaint;
}

bool TGeometry::AnimationPos(long index, double t) {
  if (index < 0 || index >= Count() || !GeoData[index]->AnimationPos(t)) return false;
  instructionChanged(index, false, true);
  return true;
}

void TGeometry::Reset() {
  ResetVarsListing();
  ImageChoose::clean(background);
  for (long i = 0; i < Count(); ++i) delete GeoData[i];
  free(GeoData);
  GeoData = nullptr;
  GeoDataCount = 0;
  for (long i = 0; i < NumCount(); ++i) delete NumData[i];
  free(NumData);
  NumData = nullptr;
  NumDataCount = 0;
  free(legacyHeader);
  legacyHeader = nullptr;
  legacyHeaderSize = 0;
}

void TGeometry::InitPointers() {
  plotView = nullptr;
  listView = nullptr;
  varsListing = TVarsListing{};
}

TImageAsBackground TGeometry::DefaultBackground() {
  TImageAsBackground b{};
  b.ImageExtend[0] = ZQLit("-16");
  b.ImageExtend[1] = ZQLit("10.9");
  b.ImageExtend[2] = ZQLit("16");
  b.ImageExtend[3] = ZQLit("-11");
  b.opacity = ZQLit("75");
  b.Type = 2;
  return b;
}

const TGeometry TGeometry::defaults{};

TGeometry::CGeoData::TDisplayData *TGeometry::CGeoData::AddDisplayData(long kind, long points) {
  const auto Prepare = [&](TDisplayData &d) {
    d.flags = uint16_t((d.flags & GeoDisplayDrawingBits) | (kind & GeoDisplayKindMask));
    d.count = points;
    return &d;
  };
  const size_t next = size_t(displayUsed);
  for (size_t i = next; i < displayData.size(); ++i)
    if (displayData[i] != nullptr && displayData[i]->room >= points) {
      std::swap(displayData[i], displayData[next]);
      ++displayUsed;
      return Prepare(*displayData[next]);
    }
  if (next == displayData.size()) displayData.resize(displayData.size() + 8);
  auto record = std::make_unique<TDisplayData>();
  record->room = points;
  if (points > 0) record->points = std::make_unique<TDisplayData::Tpoint[]>(size_t(points));
  displayData[next] = std::move(record);
  ++displayUsed;
  return Prepare(*displayData[next]);
}
