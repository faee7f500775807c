// The Geometry app's variables for Home, programs and the CAS: the construction as text
// (Instruction), deletion (DelInstruction), the plot window and its switches, the background
// image, and one variable per construction object made when a name is recognised.
//
// A store into Instruction builds the whole new construction apart and puts it in place only when
// every line reads; a store into an attribute of an instruction that does not exist yet makes the
// instruction only when the attribute is accepted; names are identifiers of 1 to 31 characters.
// Nothing here changes the construction while it is being evaluated.
#include "apps/geometry/geometry_vars.h"

#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <cwchar>
#include <set>
#include <string>

#include "kit/core/app_reels.h"
#include "kit/core/app_vars.h"
#include "kit/core/formula_vars.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_plot.h"
#include "cas/app_cas.h"
#include "objects/eval/access.h"
#include "runtime/identifier.h"
#include "ui/windows/window.h"

namespace {

using CGeoData = TGeometry::CGeoData;

TZQObj *Refused() { return ZQStaticError(ERInvalidInput); }

// The data of the row's app, loaded, the app marked changed.
TGeometry *DataOfRow(const TZQVarFuncDef *row) {
  CApp *app = AppOfRow(row);
  TGeometry *g = app != nullptr ? GeometryDataOf(app) : nullptr;
  if (g != nullptr) app->state |= AppStateSave | AppStatePlot;
  // Home or a program used the construction or its window: the Plot view draws again.
  if (g != nullptr && g->plotView != nullptr) g->plotView->flags |= Cwindow::kRepaint;
  return g;
}

bool IsString(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjString; }

// A name as an instruction's: an identifier of 1 to 31 characters, nothing after it.
bool ValidName(const wchar_t *text) {
  const long n = FindEndOfValidIdentifier(text, 0);
  return n >= 1 && n <= GeoNameLength && text[n] == 0;
}

std::wstring TextOf(const CGeoData &g) {
  wchar_t *text = nullptr;
  long length = 0, capacity = 0;
  g.AddInText(text, length, capacity);
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

TZQObj *NewText(const std::wstring &s) { return TZQObj::NewString(s.c_str(), long(s.size())); }

TZQObj *ObjectOf(const TGeoValue &v, bool keepCas = true) {
  TZQObj *o = CasToObject(v.get(), keepCas);
  return o != nullptr ? o : Refused();
}

// A definition as a calculator expression: its exact numbers become the calculator's numbers, so
// that Home can evaluate and show it (a call holding CAS values as arguments it refuses).
TZQObj *DefinitionOf(const TGeoValue &v) { return ObjectOf(v, false); }

// The instruction an argument names: a whole number (0 the first, past the count the last), an
// unqualified name or a string (the newest of that name); -1 when none.
long Addressed(const TGeometry &g, const TZQObj *arg) {
  if (arg == nullptr || g.Count() == 0) return -1;
  long n = 0;
  if (arg->GetInteger(&n)) {
    if (n < 0) return -1;
    return n == 0 ? 0 : (n > g.Count() ? g.Count() - 1 : n - 1);
  }
  if (IsString(arg)) return g.GetVarInstruction(arg->String()->Text());
  if (arg->Kind() == ZQObjIdnt && arg->Idnt()->QualifierLength() == 0) {
    const std::wstring name(arg->Idnt()->Name(), size_t(arg->Idnt()->NameLength()));
    return g.GetVarInstruction(name.c_str());
  }
  return -1;
}

// ---- Attributes ---------------------------------------------------------------------------------

bool Truth(const TZQObj *v, bool &out) {
  double d = 0;
  if (v == nullptr || v->Kind() != ZQObjReal || !v->GetDouble(d)) return false;
  out = d != 0;
  return true;
}

void SetBit(CGeoData &g, uint8_t bit, bool on) { g.BitField1 = uint8_t(on ? g.BitField1 | bit : g.BitField1 & ~bit); }

TZQObj *GetName(const TGeometry &, const CGeoData &g) { return TZQObj::NewString(g.name, long(std::wcslen(g.name))); }
bool SetName(TGeometry &app, CGeoData &g, const TZQObj *v) {
  if (!IsString(v) || !ValidName(v->String()->Text())) return false;
  const long other = app.GetVarInstruction(v->String()->Text());
  if (other >= 0 && app.GeoData[other] != &g) return false;
  std::wcscpy(g.name, v->String()->Text());
  return true;
}
TZQObj *GetDefinition(const TGeometry &, const CGeoData &g) { return DefinitionOf(g.def); }
bool SetDefinition(TGeometry &, CGeoData &g, const TZQObj *v) {
  TGeoValue def;
  if (IsString(v)) {
    if (CasParseString(EngineCasParser, v->String()->Text(), def.reset(), 1 << 20) != nullptr) return false;
  } else if (v == nullptr || CasFromObject(v, false, def.reset()) != ERNone) {
    return false;
  }
  g.def = def;
  return true;
}
TZQObj *GetValue(const TGeometry &, const CGeoData &g) { return ObjectOf(g.value); }
bool SetNothing(TGeometry &, CGeoData &, const TZQObj *) { return false; }
TZQObj *GetColor(const TGeometry &, const CGeoData &g) { return TZQObj::NewInt((long long)g.color, 32, 16); }
bool SetColor(TGeometry &, CGeoData &g, const TZQObj *v) {
  unsigned long long c = 0;
  double d = 0;
  if (v == nullptr || !v->GetDouble(d) || d < 0 || !v->GetInteger(&c, true) || c > 0xFFFFFFFEull) return false;
  g.color = uint32_t(c);
  return true;
}
template <uint8_t Bit, bool Inverted>
TZQObj *GetFlag(const TGeometry &, const CGeoData &g) {
  return TZQObj::NewReal(int(((g.BitField1 & Bit) != 0) != Inverted));
}
template <uint8_t Bit, bool Inverted>
bool SetFlag(TGeometry &, CGeoData &g, const TZQObj *v) {
  bool on = false;
  if (!Truth(v, on)) return false;
  SetBit(g, Bit, on != Inverted);
  return true;
}
TZQObj *GetStyle(const TGeometry &, const CGeoData &g) {
  return TZQObj::NewReal(int((g.BitField1 & GeoPointStyleMask) >> GeoPointStyleShift));
}
bool SetStyle(TGeometry &, CGeoData &g, const TZQObj *v) {
  long s = -1;
  if (v == nullptr || !v->GetInteger(&s) || s < 0 || s > 7) return false;
  g.BitField1 = uint8_t((g.BitField1 & ~GeoPointStyleMask) | (s << GeoPointStyleShift));
  return true;
}

// A list of reals made from the values; the refusal when memory runs out.
TZQObj *RealList(std::initializer_list<double> values) {
  TZQObj *list = TZQObj::NewList(long(values.size()));
  if (list == nullptr || list->IsError()) return Refused();
  long i = 0;
  for (double v : values) {
    TZQObj *element = TZQObj::NewReal(v);
    element->IncRef();
    list->List()->Items()[i++] = element;
  }
  return list;
}

// The reals of a list of exactly n of them; false for anything else.
bool ListOfReals(const TZQObj *v, long n, double *out) {
  if (v == nullptr || v->Kind() != ZQObjList || v->List()->Length() != n) return false;
  for (long i = 0; i < n; ++i) {
    const TZQObj *e = v->List()->Item(i);
    if (e == nullptr || e->Kind() != ZQObjReal || !e->GetDouble(out[i]) || !std::isfinite(out[i])) return false;
  }
  return true;
}
bool EmptyList(const TZQObj *v) { return v != nullptr && v->Kind() == ZQObjList && v->List()->Length() == 0; }
bool Whole(double v, double most) { return v >= 0 && v <= most && v == std::floor(v); }

// The pinned text: font, units per pixel then, offset; an empty list while it is not pinned.
TZQObj *GetText(const TGeometry &, const CGeoData &g) {
  if (!(g.BitField1 & GeoTextPinned)) return TZQObj::NewList(0L);
  return RealList({double(g.font1), g.dpi, g.textX, g.textY});
}
bool SetText(TGeometry &, CGeoData &g, const TZQObj *v) {
  if (EmptyList(v)) {
    g.BitField1 &= uint8_t(~GeoTextPinned);
    return true;
  }
  double t[4];
  if (!ListOfReals(v, 4, t) || !Whole(t[0], 7)) return false;
  g.font1 = uint8_t(t[0]);
  g.dpi = t[1];
  g.textX = t[2];
  g.textY = t[3];
  g.BitField1 |= GeoTextPinned;
  return true;
}

// The animation: mode, speed, pause, start, end, step; an empty list while it is not animated.
constexpr long SpeedShift = 3;
constexpr long PauseShift = 8;
constexpr uint16_t SpeedMask = 0xF << SpeedShift, PauseMask = 0xF << PauseShift;
TZQObj *GetAnimation(const TGeometry &, const CGeoData &g) {
  if (g.AnimationMode() == GeoAnimNone) return TZQObj::NewList(0L);
  return RealList({double(g.AnimationMode()), double((g.BitField2 & SpeedMask) >> SpeedShift),
                   double((g.BitField2 & PauseMask) >> PauseShift), g.AnimationStart[0], g.AnimationStart[1],
                   g.AnimationStart[2]});
}
bool SetAnimation(TGeometry &, CGeoData &g, const TZQObj *v) {
  if (EmptyList(v)) {
    g.SetAnimationMode(GeoAnimNone);
    return true;
  }
  double a[6];
  if (!ListOfReals(v, 6, a) || !Whole(a[0], 3) || !Whole(a[1], 15) || !Whole(a[2], 15)) return false;
  g.BitField2 = uint16_t((g.BitField2 & ~(SpeedMask | PauseMask)) | (uint16_t(a[1]) << SpeedShift) |
                         (uint16_t(a[2]) << PauseShift));
  g.SetAnimationMode(long(a[0]));
  for (long i = 0; i < 3; ++i) g.AnimationStart[i] = a[3 + i];
  return true;
}

// One attribute of an instruction, as Instruction(n, k + 2) reads and stores it.
struct TAttributeRow {
  TZQObj *(*get)(const TGeometry &, const CGeoData &);
  bool (*set)(TGeometry &, CGeoData &, const TZQObj *);
};
const TAttributeRow Attributes[] = {
    {GetName, SetName},
    {GetDefinition, SetDefinition},
    {GetValue, SetNothing},
    {GetColor, SetColor},
    {GetFlag<GeoVisible, false>, SetFlag<GeoVisible, false>},
    {GetStyle, SetStyle},
    {GetFlag<GeoFilled, false>, SetFlag<GeoFilled, false>},
    {GetFlag<GeoTraced, false>, SetFlag<GeoTraced, false>},
    {GetFlag<GeoLabelHidden, true>, SetFlag<GeoLabelHidden, true>},
    {GetText, SetText},
    {GetAnimation, SetAnimation},
};
constexpr long AttributeCount = long(std::size(Attributes));
// The selector k of Instruction(n, k): 0 the text, 1 every attribute, 2 on the attributes.
constexpr long SelectText = 0, SelectAll = 1, FirstAttribute = 2;

// The text of the whole construction.
std::wstring ConstructionText(const TGeometry &g) {
  std::wstring s;
  for (long i = 0; i < g.Count(); ++i) s += TextOf(*g.GeoData[i]);
  return s;
}

// Reads a whole construction into a fresh block; the position where reading stopped, -1 when
// every line read.
long ReadConstruction(const wchar_t *text, TOwnedGeometry &into) {
  const wchar_t *p = text;
  for (;;) {
    while (*p != 0 && (*p <= 32 || (*p >= 127 && *p <= 160))) ++p;
    if (*p == 0) return -1;
    if (CGeoData::FromText(p, &into) == nullptr) return long(p - text);
  }
}

// The construction of `from` moved into `to`, whose instructions are deleted.
void TakeInstructions(TGeometry &to, TGeometry &from) {
  for (long i = 0; i < to.Count(); ++i) delete to.GeoData[i];
  free(to.GeoData);
  to.GeoData = from.GeoData;
  to.GeoDataCount = from.GeoDataCount;
  from.GeoData = nullptr;
  from.GeoDataCount = 0;
}

void DeleteRange(TGeometry &g, long first, long last) {
  for (long i = last; i >= first; --i) {
    delete g.GeoData[i];
    std::memmove(g.GeoData + i, g.GeoData + i + 1, sizeof(CGeoData *) * size_t(g.Count() - i - 1));
    --g.GeoDataCount;
  }
  if (g.GeoDataCount == 0) {
    free(g.GeoData);
    g.GeoData = nullptr;
  }
}

// ---- Handlers -----------------------------------------------------------------------------------

TZQObj *GetInstructionVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TGeometry *g = DataOfRow(row);
  if (g == nullptr) return Refused();
  if (n == 0) return NewText(ConstructionText(*g));
  const long i = Addressed(*g, args[0]);
  if (i < 0) return Refused();
  if (n == 1) return DefinitionOf(g->GeoData[i]->def);
  long k = -1;
  if (!args[1]->GetInteger(&k) || k < 0 || k >= FirstAttribute + AttributeCount) return Refused();
  const CGeoData &item = *g->GeoData[i];
  if (k == SelectText) return NewText(TextOf(item));
  if (k >= FirstAttribute) return Attributes[k - FirstAttribute].get(*g, item);
  TZQObj *list = TZQObj::NewList(AttributeCount);
  if (list == nullptr || list->IsError()) return Refused();
  for (long a = 0; a < AttributeCount; ++a) {
    TZQObj *element = Attributes[a].get(*g, item);
    element->IncRef();
    list->List()->Items()[a] = element;
  }
  return list;
}

TZQObj *SetInstructionVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  TGeometry *g = DataOfRow(row);
  if (g == nullptr || GeometryEvaluating() || value == nullptr) return Refused();
  if (n == 0) {
    if (!IsString(value)) return Refused();
    TOwnedGeometry fresh;
    fresh.dims[0] = g->dims[0];
    const long stopped = ReadConstruction(value->String()->Text(), fresh);
    if (stopped >= 0) return TZQObj::NewReal(stopped);
    TakeInstructions(*g, fresh);
    return TZQObj::NewReal(0);
  }
  long k = 1 + FirstAttribute;  // the definition
  if (n >= 2 && (!args[1]->GetInteger(&k) || k < 0 || k >= FirstAttribute + AttributeCount)) return Refused();
  long number = 0;
  const bool byNumber = args[0]->GetInteger(&number);
  const long i = byNumber ? (number >= 1 && number <= g->Count() ? number - 1 : -1) : Addressed(*g, args[0]);
  if (!byNumber && i < 0) return Refused();
  // A new instruction is made apart and joins the construction once its attribute is accepted:
  // appended for 0 or past the count, inserted at 1 - n for a negative n.
  std::unique_ptr<CGeoData> made;
  CGeoData *item = i >= 0 ? g->GeoData[i] : nullptr;
  if (item == nullptr) {
    TGeoValue zero;
    made = std::make_unique<CGeoData>(zero.get(), nullptr, g);
    GeometryAutomaticName(*g, made->name);
    item = made.get();
  }
  bool accepted;
  if (k == SelectText) {
    const wchar_t *p = IsString(value) ? value->String()->Text() : nullptr;
    CGeoData *read = p != nullptr ? CGeoData::FromText(p, nullptr) : nullptr;
    accepted = read != nullptr;
    if (accepted && i >= 0) {
      delete g->GeoData[i];
      g->GeoData[i] = read;
    } else if (accepted) {
      made.reset(read);
    }
  } else if (k == SelectAll) {
    accepted = value->Kind() == ZQObjList;
    for (long a = 0; accepted && a < value->List()->Length() && a < AttributeCount; ++a)
      if (a != 2) accepted = Attributes[a].set(*g, *item, value->List()->Item(a));
  } else {
    accepted = Attributes[k - FirstAttribute].set(*g, *item, value);
  }
  if (!accepted) return Refused();
  if (made) {
    const long at = byNumber && number < 0 ? (1 - number > g->Count() ? g->Count() : 1 - number) : g->Count();
    if (!g->InstructionAddAtPos(made.release(), at)) return Refused();
  }
  return TZQObj::NewReal(1);
}

TZQObj *DelInstructionVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TGeometry *g = DataOfRow(row);
  if (g == nullptr || GeometryEvaluating()) return Refused();
  long first = 1, last = g->Count();
  if (n >= 1) {
    long a = 0;
    if (!args[0]->GetInteger(&a) || a < 0) return Refused();
    first = last = a == 0 ? g->Count() : std::min(a, g->Count());
  }
  if (n >= 2) {
    long b = 0;
    if (!args[1]->GetInteger(&b) || b < 0) return Refused();
    last = b == 0 ? g->Count() : std::min(b, g->Count());
    if (last < first) return Refused();
  }
  if (g->Count() > 0 && first >= 1) DeleteRange(*g, first - 1, last - 1);
  return TZQObj::NewReal(1);
}

// The plot window and its switches, by the row's index.
enum TWindowVar : long {
  VarXmin,
  VarYmin,
  VarPixSize,
  VarXtick,
  VarYtick,
  VarAxes,
  VarLabels,
  VarGridDots,
  VarGridLines,
  VarScrollText
};
constexpr double Limit = 10000, SmallestPixel = 0.001;
// The switch bit of a row, and whether it reads inverted.
struct TSwitch {
  uint32_t bit;
  bool inverted;
};
constexpr TSwitch Switches[] = {
    {GeoAxes, true}, {GeoLabels, false}, {GeoGridDots, true}, {GeoGridLines, true}, {GeoScrollText, false}};

double *WindowField(TGeometry &g, long index) {
  TGeometry::TDims &d = g.dims[0];
  double *fields[] = {&d.window_xmin[0], &d.window_xmin[1], &d.CartToPix[1], &d.x_tick[0], &d.x_tick[1]};
  return fields[index];
}

TZQObj *GetWindowVar(const TZQVarFuncDef *row, const TZQObj **, long) {
  TGeometry *g = DataOfRow(row);
  if (g == nullptr) return Refused();
  if (row->param < VarAxes) return TZQObj::NewReal(*WindowField(*g, long(row->param)));
  const TSwitch s = Switches[row->param - VarAxes];
  return TZQObj::NewReal(int(((g->flagsForPersistence & s.bit) != 0) != s.inverted));
}

TZQObj *SetWindowVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  TGeometry *g = DataOfRow(row);
  double v = 0;
  if (g == nullptr || value == nullptr || value->Kind() != ZQObjReal || !value->GetDouble(v) || std::isnan(v))
    return Refused();
  v = std::fmax(-Limit, std::fmin(Limit, v));
  const long index = long(row->param);
  if (index >= VarAxes) {
    const TSwitch s = Switches[index - VarAxes];
    if ((v != 0) != s.inverted)
      g->flagsForPersistence |= s.bit;
    else
      g->flagsForPersistence &= ~s.bit;
    return TZQObj::NewReal(v);
  }
  if ((index == VarPixSize && v <= SmallestPixel) || ((index == VarXtick || index == VarYtick) && v <= 0))
    return Refused();
  *WindowField(*g, index) = v;
  if (index == VarPixSize) g->dims[0].CartToPix[0] = 1 / v;
  return TZQObj::NewReal(v);
}

constexpr uint16_t VarFlags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;

constexpr TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t param, uint8_t maxArgs,
                            THelpID help) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = get;
  row.store = set;
  row.maxArgs = maxArgs;
  row.evalMask = 0xFFFF;
  row.param = param;
  row.flags = VarFlags;
  row.helpId = help;
  row.menuSections[0] = 0x4E;
  return row;
}

// The background image record's place for the framework's image handlers: a 4-byte word index,
// and for its display mode a 2-byte element index.
constexpr size_t ImageAt = offsetof(TGeometry, background);
static_assert(ImageAt % 4 == 0, "the image record lies on a word");
constexpr int64_t ImageWord(size_t within) { return int64_t((ImageAt + within) / 4); }

const TZQVarFuncDef Rows[] = {
    Row(L"Instruction", GetInstructionVar, SetInstructionVar, 0, 2, 0xD6),
    Row(L"DelInstruction", DelInstructionVar, nullptr, 0, 2, 0xD7),
    Row(L"Xmin", GetWindowVar, SetWindowVar, VarXmin, 0, 0x1C),
    Row(L"Ymin", GetWindowVar, SetWindowVar, VarYmin, 0, 0x1E),
    Row(L"PixSize", GetWindowVar, SetWindowVar, VarPixSize, 0, 0x78),
    Row(L"Xtick", GetWindowVar, SetWindowVar, VarXtick, 0, 0x20),
    Row(L"Ytick", GetWindowVar, SetWindowVar, VarYtick, 0, 0x21),
    Row(L"Axes", GetWindowVar, SetWindowVar, VarAxes, 0, 0x22),
    Row(L"Labels", GetWindowVar, SetWindowVar, VarLabels, 0, 0x23),
    Row(L"GridDots", GetWindowVar, SetWindowVar, VarGridDots, 0, 0x24),
    Row(L"GridLines", GetWindowVar, SetWindowVar, VarGridLines, 0, 0x25),
    Row(L"ScrollText", GetWindowVar, SetWindowVar, VarScrollText, 0, 0x79),
    Row(L"ImageName", VariableGetImageName, VariableSetImageName, ImageWord(0), 0, 0x27),
    Row(L"ImageDisplay", UIntReel<unsigned short>::Get, UIntReel<unsigned short>::Set,
        UIntLocator(unsigned((ImageAt + offsetof(TImageAsBackground, Type)) / 2), 0, 5), 0, 0x28),
    Row(L"ImageOpacity", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fTween0100>::Set,
        ImageWord(offsetof(TImageAsBackground, opacity)), 0, 0x29),
    Row(L"ImageXmin", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        ImageWord(offsetof(TImageAsBackground, ImageExtend)), 0, 0x2A),
    Row(L"ImageXmax", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        ImageWord(offsetof(TImageAsBackground, ImageExtend) + sizeof(zqreal)), 0, 0x2B),
    Row(L"ImageYmin", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        ImageWord(offsetof(TImageAsBackground, ImageExtend) + 2 * sizeof(zqreal)), 0, 0x2C),
    Row(L"ImageYmax", RealReel<zqreal>::Get, RealReel<zqreal>::Set,
        ImageWord(offsetof(TImageAsBackground, ImageExtend) + 3 * sizeof(zqreal)), 0, 0x2D),
};
static_assert(std::size(Rows) == 19, "the app's own group has 19 rows");

// ---- Object variables ---------------------------------------------------------------------------

// Names of objects met by the name recognition, kept for the program's life: a row made for a
// name may live on in a stored program after its instruction has gone.
const wchar_t *KeptName(const wchar_t *text, long n) {
  static std::set<std::wstring> names;
  return names.emplace(text, size_t(n)).first->c_str();
}

}  // namespace

TZQObj *GetGeoObjectVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TGeometry *g = DataOfRow(row);
  const long i = g != nullptr ? g->GetVarInstruction(row->name) : -1;
  if (i < 0) return Refused();
  const CGeoData &item = *g->GeoData[i];
  TZQObj *o = CasToObject(CasIsUndefined(item.value.get()) ? item.def.get() : item.value.get(), true);
  if (o == nullptr) return Refused();
  return DoRclOnTemporaryObj(o, args, n);
}

namespace {

TZQObj *SetGeoObjectVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  TGeometry *g = DataOfRow(row);
  const long i = g != nullptr ? g->GetVarInstruction(row->name) : -1;
  if (i < 0 || value == nullptr) return Refused();
  CGeoData &item = *g->GeoData[i];
  TZQObj *stored = value;
  TZQObj *whole = nullptr;
  if (n > 0) {
    whole = CasToObject(item.value.get(), true);
    if (whole == nullptr) return Refused();
    whole->IncRef();
    stored = DoStoOnObj(&whole, value, args, n, false);
    if (stored == nullptr || stored->IsError()) {
      TZQObj::Release(whole);
      return stored != nullptr ? stored : Refused();
    }
  }
  TGeoValue converted;
  const Errors code = CasFromObject(n > 0 ? whole : value, false, converted.reset());
  if (whole != nullptr) TZQObj::Release(whole);
  if (code != ERNone) return Refused();
  item.value = converted;
  return value;
}

}  // namespace

// A constant, so that the type record made in another file reads its rows made.
constinit const TVarGroup GeometryVarGroups[2] = {{0x200D, {long(std::size(Rows)), Rows}, 0}, ModesVarsGroup};

long GeometryNameHook(const wchar_t *text, const TZQVarFuncDef **out, CApp *app) {
  TGeometry *g = app != nullptr ? GeometryDataOf(app) : nullptr;
  if (g == nullptr || text == nullptr) return 0;
  app->state |= AppStateSave | AppStatePlot;
  const long n = FindEndOfValidIdentifier(text, 0);
  if (n < 1 || n > GeoNameLength) return 0;
  const std::wstring name(text, size_t(n));
  if (g->GetVarInstruction(name.c_str()) < 0) return 0;
  if (out != nullptr) {
    TZQVarFuncDef *row = VarFuncDefMalloc();
    if (row == nullptr) return 0;
    row->flags = VarFuncRunTime | VarFuncVariable | VarFuncCaseSensitive;
    row->name = KeptName(text, n);
    row->evaluate = GetGeoObjectVar;
    row->store = SetGeoObjectVar;
    row->maxArgs = 15;
    row->evalMask = 0xFFFF;
    row->helpId = NoHelpId;
    row->owner = app;
    *out = row;
  }
  return n;
}
