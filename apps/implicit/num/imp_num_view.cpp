// The Implicit Numeric view's common part, its In/Out tables, the mode word and its choosers, and
// the view's starter.
#include "apps/implicit/num/imp_num_view.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "kit/core/app_core.h"
#include "kit/curve/formula_access.h"
#include "kit/numview/base_num.h"
#include "decimal/constants.h"
#include "runtime/resfile.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace Implicit {

namespace {

constexpr THelpID kNumHelp = 0x67;
constexpr TStringID kStrX = 0x2E18, kStrY = 0x2E19, kStrTrue = 0x2E2C, kStrFalse = 0x2E2D;
constexpr TStringID kStrHolds = 0x2E1A, kStrFails = 0x2E1B;
constexpr TStringID kStrTraceOff = 0x1C02, kStrTraceOn = 0x1C03;
constexpr TStringID kStrTraceTitle = 0x2E03, kStrOff = 0x2E04, kStrBoundary = 0x2E06, kStrPoi = 0x2E10;
constexpr TStringID kStrXIntercepts = 0x2E11, kStrYIntercepts = 0x2E12, kStrIntersectionsOf = 0x2E2E;
constexpr TStringID kStrIntersectionsOfMany = 0x2E2F;
constexpr TStringID kStrPoiTitle = 0x2E30;
// The plan flags of the row tables and of the point tables.
constexpr unsigned kRowsPlan = 0x30060000, kStackPlan = 0x10060000;

TImplicitData *Data() { return TImplicitData::Kit::Current(); }

// ---- The choosers ----------------------------------------------------------------------------------------------

void ShowKind(ABCImpNumView *view, long kind) {
  // The chooser is opened with the key remembered in traceKey by TraceClick, so a second chooser
  // belongs to the same key as the first. A kind the view does not offer gives a warning.
  const TChooserProto<ABCNumView> *proto = view != nullptr ? view->ChooserProto(kind) : nullptr;
  if (proto == nullptr)
    CalcWarning();
  else
    proto->ShowFor(view, view->traceKey);
}

constexpr TChoose2Item Plain(TStringID text) {
  return {{Choose2Header(kChooseItem, text, kNumHelp), nullptr}, nullptr, 0, nullptr};
}

const TChoose2Item kTraceItems[] = {Plain(kStrOff), Plain(kStrBoundary), Plain(kStrPoi)};
const TChoose2Obj *const kTraceEntries[] = {&kTraceItems[0], &kTraceItems[1], &kTraceItems[2]};
const TChoose2Container trace_chooser = {
    {Choose2Header(kChooseContainer, kStrTraceTitle, kNumHelp, kChooseTitle), nullptr},
    kTraceEntries,
    3,
    nullptr,
    nullptr,
    nullptr,
    ABCImpNumView::kChooserTrace,
    nullptr};

// Off takes effect at once. Boundary does too when a single relation is checked, as there is
// nothing to choose, and starts with ordinal 0 along y; otherwise a second chooser asks for the
// relation or the kind of point.
void TraceChosen(ABCNumView *view, long item) {
  TImplicitData *d = Data();
  auto *v = dynamic_cast<ABCImpNumView *>(view);
  if (d == nullptr || v == nullptr) return;
  switch (item) {
    case 0:
      ABCImpNumView::CAff::SetTracingMode(ModeOff);
      break;
    case 1:
      if (CheckedCount(*d) == 1)
        ABCImpNumView::CAff::SetTracingMode(ModeBoundaryY);
      else
        ShowKind(v, ABCImpNumView::kChooserBoundary);
      break;
    case 2:
      ShowKind(v, ABCImpNumView::kChooserPoi);
      break;
    default:
      break;
  }
}

long TraceInitial(ABCNumView *, TChooserStash &) {
  const TImplicitData *d = Data();
  // Shifting by 9 leaves the mode's group: 0x402 gives 2, the boundary item. The groups above it
  // share the last item, and no data counts as off.
  const uint32_t kind = d != nullptr ? d->numb.mode >> 9 : 1;
  return kind == 1 ? 0 : kind == 2 ? 1 : 2;
}

// The boundary chooser: one entry per checked relation.
const wchar_t *CheckedNameCB(CChoose2 *, long index) {
  // The caller gets a pointer, so the names live in static storage, with a buffer per row so that
  // one name does not overwrite another. SlotName gives two characters, which with the ending zero
  // fill the three places.
  static wchar_t names[10][3];
  const TImplicitData *d = Data();
  const long slot = d != nullptr ? NthChecked(*d, index) : -1;
  if (slot < 0 || index >= 10) return L"";
  const std::wstring name = SlotName(slot);
  names[index][0] = name[0];
  names[index][1] = name[1];
  names[index][2] = 0;
  return names[index];
}
const TChoose2Item kCheckedItem = {{Choose2Header(kChooseItem, 0, kNumHelp), nullptr}, CheckedNameCB, 0, nullptr};
long CheckedCounter(CChoose2 *, const TChoose2Obj *) {
  const TImplicitData *d = Data();
  return d != nullptr ? CheckedCount(*d) : 0;
}
const TChoose2Container boundary_chooser = {
    {Choose2Header(kChooseContainer, kStrBoundary, kNumHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    TChoose2Item::ClonesCB<kCheckedItem>,
    CheckedCounter,
    nullptr,
    ABCImpNumView::kChooserBoundary,
    nullptr};

// Keeps the axis when an x boundary is already shown and takes y otherwise. item is the ordinal
// among the checked relations, which is what the low bits of the mode hold.
void BoundaryChosen(ABCNumView *, long item) {
  const TImplicitData *d = Data();
  if (d == nullptr || item < 0) return;
  const bool stepsX = d->numb.mode >= ModeBoundaryX && d->numb.mode <= ModeBoundaryX + 9;
  ABCImpNumView::CAff::SetTracingMode((stepsX ? ModeBoundaryX : ModeBoundaryY) + uint32_t(item));
}

long BoundaryInitial(ABCNumView *, TChooserStash &) {
  const TImplicitData *d = Data();
  // Ordinals run from 0 to 9, so 10 names no relation when the present mode is not a boundary.
  return d != nullptr && d->numb.mode >> 9 == 2 ? long(d->numb.mode & 15) : 10;
}

// The points-of-interest chooser: the intercepts, and with two or more checked relations their
// intersections: with exactly two the item names them, with more it opens the two-relation dialog.
const wchar_t *IntersectionsText(CChoose2 *, long) {
  // Static because the returned pointer must outlive the call; the next call replaces the text.
  static std::wstring text;
  const TImplicitData *d = Data();
  if (d == nullptr) return L"";
  // The two names can be put into the item only when exactly two relations are checked; for other
  // counts the general text is used.
  if (CheckedCount(*d) != 2) return CResourceFile::StringFromID(kStrIntersectionsOfMany, 0);
  text = TextWithMarks(kStrIntersectionsOf, {SlotName(NthChecked(*d, 0)), SlotName(NthChecked(*d, 1))});
  return text.c_str();
}
const TChoose2Item kPoiItems[] = {
    Plain(kStrXIntercepts),
    Plain(kStrYIntercepts),
    {{Choose2Header(kChooseItem, 0, kNumHelp), nullptr}, IntersectionsText, 0, nullptr},
    Plain(0x2E14),
    Plain(0x2E15),
    Plain(0x2E13),
};
// The intersections entry only with two or more checked relations.
bool WithIntersections() {
  const TImplicitData *d = Data();
  return d != nullptr && CheckedCount(*d) >= 2;
}
long PoiCount(CChoose2 *, const TChoose2Obj *) { return WithIntersections() ? 6 : 5; }
// The table's entry of chooser row i.
long PoiRow(long i) { return WithIntersections() || i < 2 ? i : i + 1; }
// Without the intersections entry PoiRow turns rows 2, 3 and 4 into table entries 3, 4 and 5. The
// clamp keeps an index outside the list within the six items.
const TChoose2Obj *PoiEntry(CChoose2 *, long i) { return &kPoiItems[std::clamp(PoiRow(i), 0L, 5L)]; }
const TChoose2Container poi_chooser = {{Choose2Header(kChooseContainer, kStrPoiTitle, kNumHelp, kChooseTitle), nullptr},
                                       nullptr,
                                       0,
                                       PoiEntry,
                                       PoiCount,
                                       nullptr,
                                       ABCImpNumView::kChooserPoi,
                                       nullptr};

void PoiChosen(ABCNumView *, long item) {
  // In the order of kPoiItems, since PoiRow gives one index for both. The low two digits of an
  // intersections mode are the ordinals of its pair, so + 1 means the first and second checked
  // relations.
  static constexpr uint32_t kModes[] = {ModeXIntercepts, ModeYIntercepts, ModeIntersections + 1,
                                        ModeExtremaY,    ModeExtremaX,    ModeInflections};
  const long row = PoiRow(item);
  if (item < 0 || row >= long(std::size(kModes))) return;
  const TImplicitData *d = Data();
  // With more than two checked relations the pair is not settled, so the dialog asks for it
  // instead of a mode being set here.
  if (kModes[row] >> 8 == ModeIntersections >> 8 && d != nullptr && CheckedCount(*d) > 2)
    ABCImpNumView::CAff::CIODialog::Open();
  else
    ABCImpNumView::CAff::SetTracingMode(kModes[row]);
}

// The reverse of PoiRow: the modes after intersections move up by one row when that entry is left
// out. The low byte is shifted away, so the relations chosen do not matter, and -1 is given for
// modes outside this list.
long PoiInitial(ABCNumView *, TChooserStash &) {
  const TImplicitData *d = Data();
  if (d == nullptr) return -1;
  switch (d->numb.mode >> 8) {
    case ModeXIntercepts >> 8:
      return 0;
    case ModeYIntercepts >> 8:
      return 1;
    case ModeIntersections >> 8:
      return 2;
    case ModeExtremaY >> 8:
      return WithIntersections() ? 3 : 2;
    case ModeExtremaX >> 8:
      return WithIntersections() ? 4 : 3;
    case ModeInflections >> 8:
      return WithIntersections() ? 5 : 4;
    default:
      return -1;
  }
}

const TChooserProto<ABCNumView> trace_cp = {&trace_chooser, nullptr, TraceChosen,  nullptr, nullptr,
                                            nullptr,        nullptr, TraceInitial, nullptr, nullptr};
const TChooserProto<ABCNumView> boundary_cp = {&boundary_chooser, nullptr, BoundaryChosen,  nullptr, nullptr,
                                               nullptr,           nullptr, BoundaryInitial, nullptr, nullptr};
const TChooserProto<ABCNumView> poi_cp = {&poi_chooser, nullptr, PoiChosen,  nullptr, nullptr,
                                          nullptr,      nullptr, PoiInitial, nullptr, nullptr};

const wchar_t *TraceLabelCB(const TMenuItem *) {
  return CResourceFile::StringFromID(ABCImpNumView::CAff::TraceLabel(), 0);
}
bool TraceClick(const TMenuItem *, long key) {
  // The key is noted before the chooser opens, because choosing an item may open a second chooser
  // through ShowKind, which reads it.
  if (auto *open = dynamic_cast<ABCImpNumView *>(BaseNum::Current())) open->traceKey = key;
  ABCNumView::ShowChooser(ABCImpNumView::kChooserTrace, key);
  return true;
}

}  // namespace

long CheckedCount(const TImplicitData &d) { return std::popcount(d.symb.CheckedMask()); }

// n counts down at checked slots alone, because the mask test comes first. With slots 1 and 4
// checked and n = 1, slot 1 lowers n to 0 and slot 4 is returned. A negative n or one past the
// last gives -1.
long NthChecked(const TImplicitData &d, long n) {
  const uint32_t mask = d.symb.CheckedMask();
  for (long slot = 0; slot < 10; ++slot)
    if ((mask >> slot & 1) && n-- == 0) return slot;
  return -1;
}

// Slots 0 to 8 are V1 to V9, and slot 9 wraps round to V0.
std::wstring SlotName(long slot) { return std::wstring(L"V") + wchar_t(L'0' + (slot + 1) % 10); }

namespace {
// In the open list a digit key chooses the checked relation of that digit (1 for V1, 0 for V0);
// a digit no checked relation has is refused.
long CheckedListEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *param) {
  // Events returned unchanged are left to the chooser; 0 marks a digit key as dealt with here,
  // whether it matched or not.
  if (event != kChooseEvKey || param == nullptr) return event;
  const long key = static_cast<TKeyEvent *>(param)->key;
  static constexpr long kDigitKeys[10] = {K_0, K_1, K_2, K_3, K_4, K_5, K_6, K_7, K_8, K_9};
  const long *found = std::find(std::begin(kDigitKeys), std::end(kDigitKeys), key);
  if (found == std::end(kDigitKeys)) return event;
  const long digit = long(found - std::begin(kDigitKeys));
  const TImplicitData *d = TImplicitData::Kit::Current();
  // Undoes the numbering of SlotName: digit 1 gives slot 0 and digit 0 gives slot 9. The loop then
  // looks for the row showing that slot, as rows are ordinals and not slots.
  const long wanted = (digit + 9) % 10;
  for (long i = 0, n = d != nullptr ? CheckedCount(*d) : 0; i < n; ++i)
    if (NthChecked(*d, i) == wanted) {
      // The row is selected before the choose event is sent, and the event carries the row number
      // itself in its pointer argument.
      chooser->SetSelected(i);
      chooser->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(i));
      return 0;
    }
  CalcWarning();
  return 0;
}
const TChoose2Callbacks kCheckedListCallbacks = {.event = CheckedListEvent};
}  // namespace

const TChoose2Container checked_options = TChoose2Container::Clones<kCheckedItem>(
    Choose2Header(kChooseContainer, 0, kNumHelp), &kCheckedListCallbacks, CheckedCounter);

// Fills the diamond marks from left to right. The search resumes after the inserted piece, so a
// mark inside a piece is left alone. Pieces beyond the last mark are dropped, marks beyond the
// last piece stay, and a text that is not found gives an empty string.
std::wstring TextWithMarks(TStringID id, std::initializer_list<std::wstring> pieces) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  std::wstring s = text != nullptr ? text : L"";
  size_t from = 0;
  for (const std::wstring &piece : pieces) {
    const size_t mark = s.find(L'\u25C7', from);
    if (mark == std::wstring::npos) break;
    s.replace(mark, 1, piece);
    from = mark + piece.size();
  }
  return s;
}

std::wstring PointText(const zqreal &x, const zqreal &y) {
  TStrung a, b;
  a.Set(x, 14, 0);
  b.Set(y, 14, 0);
  return std::wstring(L"(") + a.text + L", " + b.text + L")";
}

// ---- The mode word -------------------------------------------------------------------------------------------------

const TMenuItem ABCImpNumView::CAff::mi_trace = {TraceLabelCB, kStrTraceOff, TraceClick, nullptr};

// Brings a mode into line with c checked relations. Modes store ordinals, so unchecking a relation
// can leave one pointing past the end.
uint32_t ABCImpNumView::CAff::Valid(uint32_t mode, long c) {
  if (c <= 0) return ModeOff;
  // A boundary ordinal that is too large falls back to the first relation on the same axis: with c
  // = 2, ModeBoundaryX + 3 becomes ModeBoundaryX.
  if (mode >= 0x400 && mode < 0x600 && long(mode & 15) >= c)
    return mode >= ModeBoundaryX && mode <= ModeBoundaryX + 9 ? ModeBoundaryX : ModeBoundaryY;
  // Both ordinals of the pair are tested. If either is too large, the first two checked relations
  // are taken, or tracing goes off when there are not two.
  if (mode >= 0x800 && mode < 0xA00 && (long(mode >> 4 & 15) >= c || long(mode & 15) >= c))
    return c >= 2 ? ModeIntersections + 1 : ModeOff;
  return mode;
}

uint32_t ABCImpNumView::CAff::Valid(uint32_t mode) {
  const TImplicitData *d = Data();
  return Valid(mode, d != nullptr ? CheckedCount(*d) : 0);
}

TStringID ABCImpNumView::CAff::TraceLabel() {
  const TImplicitData *d = Data();
  return d == nullptr || d->numb.mode == ModeOff ? kStrTraceOff : kStrTraceOn;
}

// The one place where the mode is stored and its view is built. The order matters: the mode is
// corrected, what the old view must pass on is read, that view is closed, and then the new one is
// made.
void ABCImpNumView::CAff::SetTracingMode(uint32_t mode) {
  TImplicitData *d = Data();
  if (d == nullptr || Desktop == nullptr) return;
  const uint32_t m = Valid(mode, CheckedCount(*d));
  bool reopened = false;
  unsigned defnFlag = 0;
  uint8_t counter = 0;
  if (auto *open = dynamic_cast<ABCImpNumView *>(BaseNum::Current())) {
    // An unchanged mode ends the call only while one of these views is open. Num::Start passes the
    // stored mode itself and must still get its view.
    if (m == d->numb.mode) return;
    // Read before BaseNum::Exit, after which open is not used again.
    defnFlag = open->flags & kDefnMode;
    counter = open->defnCounter;
    reopened = true;
    BaseNum::Exit(nullptr);
  }
  d->numb.mode = m;
  MarkCurrentAppChanged(AppStateSave);
  ABCImpNumView *view = nullptr;
  // Shifting by 9 picks the family of tables, and the low bits then select within it. The view
  // need not be kept here, since the constructor of ABCImpNumView hands it to BaseNum::StartWith.
  switch (m >> 9) {
    case 2: {
      Cbitmap::CPlan plan(kRowsPlan);
      // The x boundary modes lie below the y ones, so a single comparison tells the axis; the low
      // four bits are the relation's ordinal.
      view = new CAffNumView_Boundary(plan, *d, m <= ModeBoundaryX + 9, long(m & 15));
      break;
    }
    case 3: {
      Cbitmap::CPlan plan(kStackPlan);
      view = new CAffNumView_Intercepts(plan, *d, m == ModeXIntercepts);
      break;
    }
    case 4: {
      Cbitmap::CPlan plan(kStackPlan);
      view = new CAffNumView_Intersections(plan, *d, long(m >> 4 & 15), long(m & 15));
      break;
    }
    case 5:
    // The extrema and inflection modes spread over two groups because the shift drops bit 8.
    // Masking with 0xF00 brings that bit back, and the view tells its kinds apart by it.
    case 6: {
      Cbitmap::CPlan plan(kStackPlan);
      view = new CAffNumView_PointsOfInterest(plan, *d, m & 0xF00);
      break;
    }
    default: {
      Cbitmap::CPlan plan(kRowsPlan);
      auto *off = new CAffNumView_Off(plan, *d);
      // The other tables fill dorm in their constructors; this one gets its relations, with the X
      // and Y columns, once it is built.
      off->AddFormulas(true);
      view = off;
      break;
    }
  }
  // Carries the definition display over, so changing the mode does not drop the user out of it.
  if (reopened && view != nullptr) {
    view->flags |= defnFlag;
    view->defnCounter = counter;
  }
}

// ---- The common part
// -------------------------------------------------------------------------------------------------

ABCImpNumView::ABCImpNumView(const CPlan &plan, TImplicitData &d, TGrating &grating)
    : ABCXYNumView(plan, CRowSource{&grating, &d.numb.table}, d.numb.x, d.numb.y), data(d) {
  // Set here because the constructors of the derived views pass it to dorm.Set, directly or
  // through AddFormulas.
  access = &TImplicitData::access;
  BaseNum::StartWith(this, kNumHelp);
  SetKeys(nullptr);
}

// Changes the view's own copy of the menu, leaving the shared one as it is. The trace key appears
// only in the automatic table and with at least one relation checked. A null key4 leaves that
// place empty, as the base constructor does until a table sets its own key.
void ABCImpNumView::SetKeys(const TMenuItem *key4) {
  const bool automatic = !BYO_Active();
  ownMenu = automatic ? aff_num_menu : byo_num_menu;
  ownMenu.items[3] = key4 != nullptr ? key4 : &MenuItemNull;
  ownMenu.items[4] = automatic && data.symb.CheckedMask() != 0 ? &CAff::mi_trace : &MenuItemNull;
  ownMenu.items[5] = &mi_defn;
  menu = &ownMenu;
  // Before the first layout the menu is only pointed to; a view already laid out needs it
  // installed at once for the new keys to show.
  if (IsLaidOut()) InstallMenu();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= kRepaint;
}

void ABCImpNumView::AddFormulas(bool withVariables) {
  const uint32_t mask = data.symb.CheckedMask();
  if (withVariables)
    dorm.Set(access, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), mask);
  else
    dorm.Set(access, mask);
  // New columns make the old widths and layout wrong, so both are marked stale before the cursor
  // is set again at its present place.
  state &= ~(kStateWidthsSet | kStateLayoutValid);
  SetCursor(cursorRow, cursorCol, 0);
  flags |= kRepaint;
}

// An entry past the end is compiled from a null definition, so callers get an object they can
// dereference and find the lack of a program through HasProgram.
std::unique_ptr<CCompiled> ABCImpNumView::CompileEntry(uint64_t n) const {
  const TZQObj *definition = n < dorm.Count() ? data.symb.group[dorm.GroupSlot(long(n))].Formula(0).Obj() : nullptr;
  return std::make_unique<CCompiled>(definition, true);
}

std::wstring ABCImpNumView::NameOf(uint64_t n) const {
  return n < dorm.Count() ? SlotName(dorm.GroupSlot(long(n))) : std::wstring();
}

// Gives text such as V1: followed by the definition, or just the name and colon when there is no
// definition text. An entry past the end gives an empty string.
std::wstring ABCImpNumView::NameAndDefinition(uint64_t n) const {
  if (n >= dorm.Count()) return L"";
  const wchar_t *text = access->GetDefnText(dorm.GroupSlot(long(n)), 0);
  return NameOf(n) + L": " + (text != nullptr ? text : L"");
}

void ABCImpNumView::IndepColDefn(CTextBundle &b) const {
  if (const wchar_t *text = CResourceFile::StringFromID(cursorCol == 1 ? kStrY : kStrX, 0)) b.scaffold.Paste(text);
}

void ABCImpNumView::DepColDefn(CTextBundle &b) const { ModeColumnText(b); }

void ABCImpNumView::ModeColumnText(CTextBundle &b) const {
  const long col = DepOf(cursorCol);
  if (col >= 0) b.scaffold.Paste(NameAndDefinition(uint64_t(col)).c_str());
}

// The limits passed in are replaced by the two infinities, so the caller's range does not bound
// the rows.
void ABCImpNumView::Reanchor(const zqreal &, const zqreal &) { ABCXYNumView::Reanchor(ZQ_NInf, ZQ_PInf); }

// The trace, boundary and point choosers belong to the automatic table. The zoom chooser here
// serves tables with a single independent column, and other requests go to the base class.
const TChooserProto<ABCNumView> *ABCImpNumView::ChooserProto(long kind) const {
  if (!BYO_Active()) {
    if (kind == kChooserZoom && NumIndepCols() == 1) return &zoom_cp;
    if (kind == kChooserTrace) return &trace_cp;
    if (kind == kChooserBoundary) return &boundary_cp;
    if (kind == kChooserPoi) return &poi_cp;
  }
  return ABCXYNumView::ChooserProto(kind);
}

bool ABCImpNumView::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  // Codes 50 to 53 are put to the base class even for an empty table; the rest are hidden until
  // the table has something in it.
  if (code >= 50 && code <= 53) return ABCXYNumView::MoreVisibleFunc(code, text, help, checked);
  return !TableIsEmpty() && ABCXYNumView::MoreVisibleFunc(code, text, help, checked);
}

// ---- In/Out ---------------------------------------------------------------------------------------------------------

CImpNumView_InOrOut::CImpNumView_InOrOut(const CPlan &plan, TImplicitData &d) : ABCImpNumView(plan, d, d.numb.x) {}

zqreal CImpNumView_InOrOut::DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const {
  // NaN stands for no result, both for a column without a relation and for a y past its end;
  // DoDepColText shows it as false.
  if (col < 0 || uint64_t(col) >= dorm.Count() || IsPastTheEnd(vals.y)) return ZQ_NaN;
  return dorm.DoEval(uint64_t(col), vals.x, vals.y, accel);
}

void CImpNumView_InOrOut::DoDepColText(CTextBundle &b, long col) const {
  // A relation evaluates to 1 when it holds. NaN is ruled out before the comparison, so an
  // undefined result reads as false, as does a number other than 1.
  const bool holds = !zqIsNaN(&b.dep) && fEQ(&b.dep, &ZQ_1);
  // The bottom line has room for a sentence naming the relation and the point, while the cell
  // itself gets just the word for true or false.
  if (b.purpose & kPurposeBottom) {
    const std::wstring text =
        TextWithMarks(holds ? kStrHolds : kStrFails, {NameOf(uint64_t(col)), PointText(b.x, b.y)});
    b.scaffold.Paste(text.c_str());
    return;
  }
  if (const wchar_t *text = CResourceFile::StringFromID(holds ? kStrTrue : kStrFalse, 0)) b.scaffold.Paste(text);
}

// ---- The starter
// -------------------------------------------------------------------------------------------------------

namespace Num {

void Start(const TView *) {
  TImplicitData *d = Data();
  if (d == nullptr || Desktop == nullptr) return;
  MarkCurrentAppChanged(AppStateSave);
  // Table type 1 is built directly and takes no notice of the mode word. Other types go through
  // SetTracingMode, which checks the stored mode against the relations checked now, as they may
  // have changed since it was stored.
  if (d->numb.table.type == 1) {
    Cbitmap::CPlan plan(kRowsPlan);
    auto *view = new CBYONumView(plan, *d);
    view->AddFormulas(true);
    return;
  }
  ABCImpNumView::CAff::SetTracingMode(d->numb.mode);
}

}  // namespace Num

}  // namespace Implicit
