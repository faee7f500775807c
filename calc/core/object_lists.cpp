// The lists of stored objects: the calculator's variables in their fixed order (A-Z and θ, M1-M9
// and M0, L1-L9 and L0, Z1-Z9 and Z0, Ans, the Home variables, the programs' exported variables),
// then the CAS variables, each when the filter takes its kind.
#include "calc/core/object_lists.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "cas/cas.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "objects/core/object.h"
#include "objects/eval/names_host.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"
#include "runtime/textconv.h"

namespace {

// Rows stand in the order of calc.RARZT, so one index serves both the name and the value. Entries
// point straight into these tables: names of entries that are not CAS variables are borrowed and
// must outlive the list.
constexpr wchar_t RealNames[CalcRealVarCount][2] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I",
                                                    L"J", L"K", L"L", L"M", L"N", L"O", L"P", L"Q", L"R",
                                                    L"S", L"T", L"U", L"V", L"W", L"X", L"Y", L"Z", L"\u03B8"};
// The row number is the digit in the name, as in the two tables below, so slot 0 is M0 although it
// is listed last.
constexpr wchar_t MatrixNames[CalcSlotVarCount][3] = {L"M0", L"M1", L"M2", L"M3", L"M4",
                                                      L"M5", L"M6", L"M7", L"M8", L"M9"};
constexpr wchar_t ListNames[CalcSlotVarCount][3] = {L"L0", L"L1", L"L2", L"L3", L"L4",
                                                    L"L5", L"L6", L"L7", L"L8", L"L9"};
constexpr wchar_t ComplexNames[CalcSlotVarCount][3] = {L"Z0", L"Z1", L"Z2", L"Z3", L"Z4",
                                                       L"Z5", L"Z6", L"Z7", L"Z8", L"Z9"};
constexpr long GrowBy = 16;

// Each row fills one column and leaves -1 in the other, as calculator objects and CAS variables
// have separate kind numbers.
const TListTypes ListsFilter[] = {{ZQObjList, -1}, {-1, int8_t(CasKindList)}};
const TListTypes MatricesFilter[] = {{ZQObjMatrix, -1}, {-1, int8_t(CasKindOtherVector)}};

// A non-negative objectKind selects the object column, otherwise casKind is compared. The exclude
// flag turns the answer round: with no filter rows, exclude false takes nothing and exclude true
// takes everything.
bool Takes(const TListStruct &l, long objectKind, long casKind) {
  bool listed = false;
  for (long i = 0; i < l.filterCount && !listed; ++i)
    listed = objectKind >= 0 ? l.filter[i].objectKind == objectKind : l.filter[i].casKind == casKind;
  return listed != l.exclude;
}

// On short memory the list stays as it was and false is returned; the entry's name then still
// belongs to the caller. The total is the running sum of the entry sizes, so whatever changes a
// size or drops an entry must adjust it.
bool Append(TListStruct &l, const TListEntry &entry) {
  if (l.count == l.capacity) {
    auto *grown = static_cast<TListEntry *>(realloc(l.entries, sizeof(TListEntry) * size_t(l.capacity + GrowBy)));
    if (grown == nullptr) return false;
    l.entries = grown;
    l.capacity += GrowBy;
  }
  l.entries[l.count++] = entry;
  l.total += entry.size;
  return true;
}

// The matrix kind covers complex matrices too.
long KindOf(const TZQObj *obj) { return obj != nullptr ? long(obj->Kind()) : -1; }

// The entry keeps the address of the variable's pointer, not the object, so it follows a value
// stored later; the size is the one measured here. A failed Append can be ignored because the name
// is borrowed.
void AddObject(TListStruct &l, const wchar_t *name, TZQObj **holder, int64_t group, bool home) {
  if (holder == nullptr || *holder == nullptr || !Takes(l, KindOf(*holder), -1)) return;
  Append(l, {const_cast<wchar_t *>(name), false, holder, nullptr, SaveToMemSize(*holder), group, home});
}

void AddProgramVariables(TListStruct &l, CProgram *program) {
  if (program == nullptr) return;
  // The variables are read from the program's record, so a program not yet loaded is loaded first.
  if (!program->IsLoaded()) program->load();
  for (int64_t i = 0; i < program->record.varCount; ++i) {
    TProgramVar &v = program->record.vars[i];
    if (v.flags & ProgramVarExported) AddObject(l, v.name, &v.value, ListGroupOther, false);
  }
}

void AddObjects(TListStruct &l, CCalc &calc) {
  for (long i = 0; i < CalcRealVarCount; ++i) AddObject(l, RealNames[i], &calc.RARZT[i], ListGroupReal, false);
  for (long k = 1; k <= CalcSlotVarCount; ++k) {
    // Starting at 1 and wrapping puts slot 0 last: k = 1 to 9 give M1 to M9, then k = 10 gives 10
    // % 10 = 0, M0.
    const long i = k % CalcSlotVarCount;
    AddObject(l, MatrixNames[i], reinterpret_cast<TZQObj **>(calc.MatriceGetData(i)), ListGroupMatrix, false);
  }
  for (long k = 1; k <= CalcSlotVarCount; ++k) {
    const long i = k % CalcSlotVarCount;
    AddObject(l, ListNames[i], calc.ListsGetList(i), ListGroupList, false);
  }
  for (long k = 1; k <= CalcSlotVarCount; ++k) {
    const long i = k % CalcSlotVarCount;
    AddObject(l, ComplexNames[i], &calc.Z0Z9[i], ListGroupComplex, false);
  }
  AddObject(l, L"Ans", &calc.Ans, ListGroupOther, false);
  TCalcServices &s = calc.services;
  for (long i = 0; i < s.homeVarCount; ++i)
    AddObject(l, s.homeVars[i].name, &s.homeVars[i].value, ListGroupOther, true);
  if (l.noProgramVariables) return;
  for (long i = 0; i < s.programCount; ++i) AddProgramVariables(l, s.programs[i]);
  for (long i = 0; i < s.appCount; ++i) AddProgramVariables(l, s.apps[i]->program);
}

void AddCasVariable(const char *name, TCasValue *value, void *user) {
  TListStruct &l = *static_cast<TListStruct *>(user);
  if (!Takes(l, -1, CasVariableKind(value))) return;
  wchar_t *wide = Utf8ToUnicode(name);
  if (wide == nullptr) return;
  // The converted name belongs to the entry, whose cas flag tells Free and Remove to release it.
  // When the entry could not be added, it is released here.
  if (!Append(l, {wide, true, nullptr, value, int64_t(CasArchiveCount(value)), ListGroupOther, false})) free(wide);
}

// Reads only the settings fields, so an existing list can serve as its own recipe. The filter is
// kept as a pointer, not copied: the array must live as long as the list and its rebuilds.
TListStruct *Build(const TListStruct &settings) {
  auto *l = static_cast<TListStruct *>(calloc(1, sizeof(TListStruct)));
  if (l == nullptr) return nullptr;
  l->filterCount = settings.filterCount;
  l->exclude = settings.exclude;
  l->filter = settings.filter;
  l->withCas = settings.withCas;
  l->withObjects = settings.withObjects;
  l->noProgramVariables = settings.noProgramVariables;
  CasStateLoad();
  if (l->withObjects && Calc != nullptr) AddObjects(*l, *Calc);
  if (l->withCas) CasForEachVariable(AddCasVariable, l);
  return l;
}

// The slot index of a holder among ten slots, -1 when it is none of them.
template <typename T>
long SlotOf(TZQObj **holder, T *const (&slots)[CalcSlotVarCount]) {
  // Compares addresses, not values: a holder matches only when it points at the slot itself.
  for (long i = 0; i < CalcSlotVarCount; ++i)
    if (holder == reinterpret_cast<TZQObj *const *>(&slots[i])) return i;
  return -1;
}

// Without a usable new object the old value and its size both stay, so the caller's total does not
// move.
void Replace(TListEntry &entry, TZQObj *fresh) {
  if (fresh == nullptr || fresh->IsError()) return;
  zqObj::Store(*entry.holder, fresh);
  entry.size = SaveToMemSize(fresh);
}

// A system variable takes its empty value by group; a Home or CAS variable is deleted and the
// list built again.
void Delete(TListStruct *&list, long n, int64_t asGroup) {
  // The list is passed by reference because a rebuild frees it and puts another, or null on short
  // memory, in its place. The entry reference dies with it, hence the returns right after each
  // rebuild.
  if (list == nullptr || n < 0 || n >= list->count || Calc == nullptr) return;
  CCalc &calc = *Calc;
  TListEntry &entry = list->entries[n];
  if (entry.cas) {
    if (PurgeCasVar(entry.casValue)) list = ListAllVarsRecreate(list);
    return;
  }
  if (entry.homeVariable) {
    TCalcServices &s = calc.services;
    // The entry holds no index, so the Home variable is found again by the address of its value.
    for (long i = s.homeVarCount - 1; i >= 0; --i) {
      if (&s.homeVars[i].value != entry.holder) continue;
      calc.DeleteVar(i);
      list = ListAllVarsRecreate(list);
      return;
    }
    return;
  }
  const int64_t old = entry.size;
  // A slot is cleared by its own delete function only when the requested group agrees with it.
  // Other entries get a new empty object: 0+0i, an empty list or the real 0, which is also what
  // Ans and program variables listed under ListGroupOther get.
  if (const long i = SlotOf(entry.holder, calc.lists); i >= 0 && asGroup == ListGroupList) {
    calc.ListDel(i);
    entry.size = SaveToMemSize(*entry.holder);
  } else if (const long m = SlotOf(entry.holder, calc.matrices); m >= 0 && asGroup == ListGroupMatrix) {
    calc.MatriceDel(m);
    entry.size = SaveToMemSize(*entry.holder);
  } else if (asGroup == ListGroupComplex) {
    Replace(entry, TZQObj::NewComplex(&ZQ_0, &ZQ_0));
  } else if (asGroup == ListGroupList) {
    Replace(entry, TZQObj::NewList());
  } else {
    Replace(entry, TZQObj::NewReal(0));
  }
  // Only the difference is applied: an entry going from 120 to 20 bytes lowers the total by 100.
  list->total += entry.size - old;
}

}  // namespace

// Frees the structure itself too, so the pointer is dead afterwards. The listed variables are
// untouched.
void TListStruct::Free() {
  for (int64_t i = 0; i < count; ++i)
    if (entries[i].cas) free(entries[i].name);
  free(entries);
  free(this);
}

// Takes the entry off the list only; the variable keeps its value.
void TListStruct::Remove(long n) {
  if (n < 0 || n >= count) return;
  total -= entries[n].size;
  if (entries[n].cas) free(entries[n].name);
  for (int64_t i = n; i + 1 < count; ++i) entries[i] = entries[i + 1];
  --count;
}

wchar_t *TListStruct::PrintNth(long n) {
  if (n < 0 || n >= count) return nullptr;
  const TListEntry &entry = entries[n];
  if (entry.cas) return CasToText(entry.casValue);
  // The holder is read again here, since the variable may have been emptied after the list was
  // built.
  if (entry.holder == nullptr || *entry.holder == nullptr) return nullptr;
  CCalcPrintData print(true);
  return (*entry.holder)->print(&print);
}

TListStruct *ListAllVars(long filterCount, bool exclude, const TListTypes *filter, bool withCas, bool withObjects,
                         bool noProgramVariables) {
  TListStruct settings{};
  settings.filterCount = filterCount;
  settings.exclude = exclude;
  settings.filter = filter;
  settings.withCas = withCas;
  settings.withObjects = withObjects;
  settings.noProgramVariables = noProgramVariables;
  return Build(settings);
}

TListStruct *ListAllLists(bool noProgramVariables) {
  return ListAllVars(2, false, ListsFilter, true, true, noProgramVariables);
}

TListStruct *ListAllMatrices(bool noProgramVariables) {
  return ListAllVars(2, false, MatricesFilter, true, true, noProgramVariables);
}

TListStruct *ListAllVarsRecreate(TListStruct *list) {
  if (list == nullptr) return nullptr;
  // The new list is built first because its settings come from the old one. The old list is gone
  // even when null is returned.
  TListStruct *fresh = Build(*list);
  list->Free();
  return fresh;
}

void DeleteListObject(TListStruct *&list, long n) { Delete(list, n, ListGroupList); }
void DeleteMatrixObject(TListStruct *&list, long n) { Delete(list, n, ListGroupMatrix); }
void DeleteListedObject(TListStruct *&list, long n) {
  // The range is checked here as well, because the entry's group is read before Delete can check
  // it.
  if (list != nullptr && n >= 0 && n < list->count) Delete(list, n, list->entries[n].group);
}

wchar_t *SizeInBytesToString(wchar_t *out, long capacity, unsigned long long bytes, bool mark) {
  if (out == nullptr || capacity <= 0) return out;
  out[0] = 0;
  // Rounding to hundredths comes before the unit is chosen: 5 bytes round to 0 and print as 0KB, 6
  // bytes to 0.01. 2000 bytes give 1.95, shown without decimals as 2KB.
  const double kb = std::round(double(bytes) / 1024.0 * 100.0) / 100.0;
  const wchar_t *unit = L"KB";
  double value = kb;
  uint32_t decimals = 2;
  if (kb >= 1024.0 * 1024.0 * 1024.0) {
    value = kb / (1024.0 * 1024.0 * 1024.0), decimals = 1, unit = L"TB";
  } else if (kb >= 1024.0 * 1024.0) {
    value = kb / (1024.0 * 1024.0), decimals = 1, unit = L"GB";
  } else if (kb >= 1024.0) {
    value = kb / 1024.0, decimals = 2, unit = L"MB";
  } else if (kb >= 1.0) {
    decimals = 0;
  }
  // Room for the number and its terminator once the unit and mark are set aside: capacity 8 with
  // KB and a mark leaves 5, four characters and the terminator. This keeps both wcscat calls
  // inside the buffer; with no space for a digit the text stays empty.
  const long room = capacity - long(wcslen(unit)) - (mark ? 1 : 0);
  if (room <= 1) return out;
  if (kb == 0) {
    wcsncpy(out, L"0", size_t(room));
    out[room - 1] = 0;
  } else {
    zqreal x;
    fDoubleToZQ(value, &x);
    CCalcPrintData print(false);
    print.format = (NotationFixed << PrintNotationShift & PrintNotationMask) |
                   (decimals << PrintDigitsShift & PrintDigitsMask) | PrintLeadingZero;
    RealToDisplayText(&x, out, room, &print);
  }
  wcscat(out, unit);
  if (mark) wcscat(out, L"*");
  return out;
}
