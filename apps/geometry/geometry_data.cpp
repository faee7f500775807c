// The construction's instructions: their defaults, name lookup from the newest, and re-evaluation
// in order through the CAS.
#include "apps/geometry/geometry_data.h"

#include <cwchar>
#include <string>

#include "cas/app_cas.h"
#include "runtime/textconv.h"
#include "ui/gfx/text.h"

namespace {

// A UTF-8 name as wide characters, at most 32 of them.
std::wstring WideName(const char *name) {
  if (name == nullptr) return {};
  std::wstring wide(size_t(Utf8ToUnicode(name, nullptr, -1)) + 1, L'\0');
  Utf8ToUnicode(name, wide.data(), -1);
  wide.resize(std::wcslen(wide.c_str()));
  if (wide.size() > GeoNameLength + 1) wide.resize(GeoNameLength + 1);
  return wide;
}

// The value of the instruction i evaluated as the construction evaluates it.
void Evaluate(TGeometry::CGeoData &g) {
  const TCasValue *def = g.def.get();
  if (CasIsCallOf(def, "element") && CasCallArgumentCount(def) == 3) {
    // A slider's value is its current value as stored, without evaluation.
    CasCallArgumentAt(def, 2, g.value.reset());
    return;
  }
  const bool exact = CasIsCallOf(def, "isopolygon") || CasIsCallOf(def, "polygon") || CasIsCallOf(def, "plotseq");
  TGeoValue v;
  CasEvaluateOnce(def, exact, v.reset());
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
  const CGeoData &g = *GeoData[size_t(i)];
  return CasIsUndefined(g.value.get()) ? g.def.get() : g.value.get();
}

const TCasValue *TGeometry::GetVar(const char *name, bool b) const { return GetVar(WideName(name).c_str(), b); }

long TGeometry::GetVarInstruction(const wchar_t *name) const {
  if (name == nullptr) return -1;
  for (long i = Count() - 1; i >= 0; --i)
    if (std::wcscmp(GeoData[size_t(i)]->name, name) == 0) return i;
  return -1;
}

long TGeometry::GetVarInstruction(const char *name) const { return GetVarInstruction(WideName(name).c_str()); }

void TGeometry::InstructionAddAtPos(CGeoData *item, long pos) {
  if (pos < 0 || pos > Count()) pos = Count();
  GeoData.insert(GeoData.begin() + pos, std::unique_ptr<CGeoData>(item));
}

void TGeometry::instructionChanged(long n, bool, bool) {
  for (long i = n < 0 ? 0 : n; i < Count(); ++i) Evaluate(*GeoData[size_t(i)]);
  for (auto &entry : NumData) {
    entry->evalFlags &= uint8_t(~1u);
    CasEvaluateOnce(entry->def.get(), true, entry->value.reset());
  }
}

bool TGeometry::AnimationPos(long index, double t) {
  if (index < 0 || index >= Count() || !GeoData[size_t(index)]->AnimationPos(t)) return false;
  instructionChanged(index, false, true);
  return true;
}

void TGeometry::Reset() {
  GeoData.clear();
  NumData.clear();
}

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
