// The Triangle Solver's Numeric view: a dialog of the six values with the status line, the
// triangle picture, and the keys for the angle unit, the right-triangle mode, the other triangle of
// the ambiguous case and Solve.
#include <climits>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/form_view.h"
#include "apps/solvers/trisolve_app.h"
#include "decimal/constants.h"
#include "objects/eval/calc_state.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

namespace trisolveapp {

namespace {

constexpr TStringID TitleId = 10752, StatusReady = 10766, StatusNotEnough = 10760, StatusNoSide = 10761,
                    StatusNoSolution = 10762, StatusSolved = 10763, StatusBadAngles = 10764,
                    StatusBadAnglesDegrees = 10765, StatusInfinite = 10776, KeyRight = 10759, KeyRightOn = 10768,
                    KeyAlt = 10769, KeySolve = 6656, KeyRadian = 3077, KeyDegree = 3078, InvalidInput = 32;
constexpr THelpID NumHelp = 454;

// The open view: its dialog, the last solve and the status it shows.
class CTriangleSolverView : public CFormView {
 public:
  // Kept after the solve so that the other triangle can be shown without solving again. Once a
  // solve has found two triangles, its second mark also tells AltClick which set to show next.
  TTriangleResults results{};
  TStringID status = StatusReady;
  bool alternative = false;  // the next-solution key is shown
  // Owns the characters StatusLabel hands out, which must stay valid after that call returns.
  std::wstring statusText;
};
CTriangleSolverView *Open() { return OpenViewOf<CTriangleSolverView>(); }

void MarkChanged() {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave;
}

// The right-triangle text is the next string id: 10766 for a general triangle, 10767 for a right
// one.
TStringID ReadyStatus(const TTriangleSolver &record) { return StatusReady + (record.Right() ? 1 : 0); }

// The id is resolved at each call, so a change of angle unit also changes the wording of the
// bad-angles message without touching the stored status.
const wchar_t *StatusLabel(const TLabelStringDef *, Cdialog *, long) {
  CTriangleSolverView *open = Open();
  if (open == nullptr) return L"";
  const TStringID id =
      open->status == StatusBadAngles && CalcAngleMode() == AngleDegrees ? StatusBadAnglesDegrees : open->status;
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  open->statusText = text != nullptr ? text : L"";
  return open->statusText.c_str();
}

// A field starts at -1, the mark for not given, which the show event turns into an empty text.
TDialogEdit Field(long x, long y, TStringID label, TStringID cue) {
  TDialogEdit e = RealEditField(x, y, 125, TLabelStringDef{nullptr, label, nullptr}, cue);
  e.initialValue = ZQ_N1;
  return e;
}
// The order must be that of TField, since a field's index in the dialog is used directly as its
// index in the record's values. Sides stand in the left column, angles in the right.
const TDialogEdit Fields[FieldCount] = {
    Field(31, 50, 10773, 10753),  Field(31, 76, 10774, 10754),  Field(31, 102, 10775, 10755),
    Field(188, 50, 10770, 10756), Field(188, 76, 10771, 10757), Field(188, 102, 10772, 10758),
};
TDialogLabel StatusLine() {
  TDialogLabel l{};
  l.x = 15;
  l.y = 24;
  l.width = 304;
  l.text = TLabelStringDef{StatusLabel, 0, nullptr};
  l.flags = kLabelCompanionNoColon;
  return l;
}
const TDialogLabel Labels[] = {StatusLine()};

bool HandleEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);

TDialogDef Page() {
  TDialogDef d{};
  d.flags = kDialogTitleReserve;
  d.labelCount = 1;
  d.labels = Labels;
  d.editCount = FieldCount;
  d.edits = Fields;
  d.focusKind = kFieldEdit;
  d.handler = HandleEvent;
  d.title = TitleId;
  d.help = NumHelp;
  return d;
}
const TDialogDef TriangleDialog = Page();

void Repaint() {
  if (CTriangleSolverView *open = Open(); open != nullptr && open->Dialog() != nullptr)
    open->Dialog()->flags |= Cwindow::kRepaint;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// Changes only what the dialog holds; callers that need the record to follow write it themselves.
void ShowValue(long field, const zqreal &value) {
  if (CTriangleSolverView *open = Open(); open != nullptr && open->Dialog() != nullptr)
    open->Dialog()->InternalChangeEditFieldValue(field, &value);
}

// Shows one triangle of the last solve (first 0 or 3) in the computed fields and stores it.
void ShowSolution(long first) {
  CTriangleSolverView *open = Open();
  TTriangleSolver *record = Current();
  Cdialog *dialog = open != nullptr ? open->Dialog() : nullptr;
  if (record == nullptr || dialog == nullptr) return;
  // The marks are added bit by bit below, so those of the previous solution must go first.
  dialog->highlight = 0;
  // The index k walks the packed results while f walks all fields. With SideC, AngleB and AngleC
  // computed and first = 3, they take results 3, 4 and 5. The highlight uses bit f, the reverse of
  // FieldBit's order: SideC is bit 2 there but bit 3 in the computed mask.
  long k = first;
  for (long f = 0; f < FieldCount; ++f)
    if (open->results.computed & FieldBit(f)) {
      const zqreal value = open->results.results[k++];
      ShowValue(f, value);
      dialog->highlight |= 1u << f;
      record->values[f] = value;
    }
  open->status = StatusSolved;
  Repaint();
}

const wchar_t *UnitText(const TMenuItem *) {
  return CResourceFile::StringFromID(CalcAngleMode() == AngleRadians ? KeyRadian : KeyDegree, 0);
}
const wchar_t *RightText(const TMenuItem *) {
  const TTriangleSolver *record = Current();
  return CResourceFile::StringFromID(record != nullptr && record->Right() ? KeyRightOn : KeyRight, 0);
}
bool UnitClick(const TMenuItem *, long);
bool RightClick(const TMenuItem *, long);
bool AltClick(const TMenuItem *, long);
bool SolveClick(const TMenuItem *, long);
const TMenuItem UnitKey = {UnitText, 0, UnitClick, nullptr};
const TMenuItem RightKey = {RightText, 0, RightClick, nullptr};
const TMenuItem AltKey = {nullptr, KeyAlt, AltClick, nullptr};
const TMenuItem SolveKey = {nullptr, KeySolve, SolveClick, nullptr};

// The alternative key's slot is emptied when there is no other triangle. This must run again after
// each change of alternative, and when the menu is installed, or the bar keeps stale keys.
void PlaceKeys() {
  CTriangleSolverView *open = Open();
  if (WindowHooks.menuBar == nullptr) return;
  WindowHooks.menuBar->current.items[2] = &UnitKey;
  WindowHooks.menuBar->current.items[3] = &RightKey;
  WindowHooks.menuBar->current.items[4] = open != nullptr && open->alternative ? &AltKey : nullptr;
  WindowHooks.menuBar->current.items[5] = &SolveKey;
  WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// Both marks are cleared together, so neither the key nor the choice of set survives the solve it
// belonged to.
void DropAlternative() {
  CTriangleSolverView *open = Open();
  if (open == nullptr) return;
  open->alternative = false;
  open->results.second = 0;
  PlaceKeys();
}

// The value a field's unit conversion gives: from the current unit to radians, or from radians to
// degrees.
zqreal Converted(const zqreal &x, TAngleMode from) {
  zqreal r = ZQ_0;
  const zqreal straight = Straight(from);
  const zqreal target = Straight(from == AngleRadians ? AngleDegrees : AngleRadians);
  fimul(&x, &target, &r);
  fidiv(&r, &straight, &r);
  fNorm_L(ERNone, &r);
  return r;
}

bool UnitClick(const TMenuItem *, long) {
  TTriangleSolver *record = Current();
  CApp *app = CurrentApp();
  if (record == nullptr || app == nullptr) return true;
  // The old unit is read before anything changes, as both the conversion and the choice of the new
  // unit rest on it.
  const TAngleMode from = CalcAngleMode();
  for (long f = AngleA; f <= AngleC; ++f)
    if (Given(record->values[f])) {
      record->values[f] = Converted(record->values[f], from);
      ShowValue(f, record->values[f]);
    }
  // The app's record stores the mode plus one. It is set before updateModes runs, so that the
  // update sees the new unit.
  app->record.angleMode = from == AngleRadians ? 1 + AngleDegrees : 1 + AngleRadians;
  app->state |= AppStateSave;
  if (AppCore.updateModes != nullptr) AppCore.updateModes();
  Repaint();
  return true;
}

bool RightClick(const TMenuItem *, long) {
  CTriangleSolverView *open = Open();
  TTriangleSolver *record = Current();
  if (open == nullptr || record == nullptr) return true;
  // A second triangle found under the old mode no longer fits the toggled one, so its key is
  // withdrawn.
  if (open->status == StatusSolved) DropAlternative();
  record->flags ^= RightTriangleFlag;
  MarkChanged();
  if (record->Right()) {
    record->values[AngleC] = RightAngle(CalcAngleMode());
  } else if (Cdialog *dialog = open->Dialog()) {
    // Leaving right-triangle mode takes angle C from the dialog's field; if the field yields no
    // real, the record keeps its value.
    zqreal shown = ZQ_N1;
    if (dialog->GetRealValue(AngleC, &shown)) record->values[AngleC] = shown;
  }
  ShowValue(AngleC, record->values[AngleC]);
  Cdialog *dialog = open->Dialog();
  // Angle C refuses edits in right-triangle mode, so the focus is moved off it to side C.
  if (dialog != nullptr && dialog->live != nullptr && dialog->live->focusIndex == AngleC && record->Right()) {
    dialog->highlight = 1;
    dialog->SetCurrentField(kFieldEdit, SideC);
  }
  open->status = ReadyStatus(*record);
  PlaceKeys();
  Repaint();
  return true;
}

bool AltClick(const TMenuItem *, long) {
  CTriangleSolverView *open = Open();
  if (open == nullptr || !open->alternative) return true;
  // The mark says which set the fields show now.
  ShowSolution(open->results.second ? 3 : 0);
  open->results.second ^= 1;
  return true;
}

bool SolveClick(const TMenuItem *, long) {
  CTriangleSolverView *open = Open();
  TTriangleSolver *record = Current();
  if (open == nullptr || record == nullptr) return true;
  // The old alternative is dropped before Solve, which then fills the same results afresh.
  DropAlternative();
  MarkChanged();
  const TSolveAnswer answer = Solve(*record, open->results, CalcAngleMode());
  // Indexed by the answer, so the order must follow TSolveAnswer from 0 to 4: AnswerNoSide is 3
  // and picks StatusNoSide. AnswerSolved is 5, past the end, and must not reach the lookup.
  constexpr TStringID Failures[] = {StatusBadAngles, StatusInfinite, StatusNotEnough, StatusNoSide, StatusNoSolution};
  if (answer != AnswerSolved) {
    open->status = Failures[answer];
    if (Cdialog *dialog = open->Dialog()) dialog->highlight = 0;
    Repaint();
    return true;
  }
  if (record->Right()) ShowValue(AngleC, record->values[AngleC]);
  // The flag is set before PlaceKeys, which reads it to decide whether the alternative key
  // appears.
  open->alternative = open->results.second != 0;
  PlaceKeys();
  ShowSolution(0);
  return true;
}

// A general triangle 92 x 48 or a right triangle 64 x 74, at the right above the menu.
void DrawPicture(Cdialog *dialog, bool right) {
  if (Desktop == nullptr) return;
  const long w = right ? 64 : 92, h = right ? 74 : 48;
  long lineHeight = 0, ignored = 0;
  // The height of a text line is measured so that the picture's bottom edge stays one line above y
  // = 214 whatever the font's size.
  Desktop->TextSize(L"X", &ignored, &lineHeight, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long x = Desktop->width - w - 5, y = 214 - h - lineHeight;
  constexpr unsigned Ink = 0x000000;
  // The apex is straight above the left corner for a right triangle, which puts the right angle
  // there, and 60 units in from it otherwise. The two short lines drawn last mark that corner with
  // a 6-unit square.
  const long top = right ? x : x + 60;
  dialog->Line(x, y + h - 1, 0, x + w - 1, y + h - 1, 0, Ink, Ink, nullptr);
  dialog->Line(x, y + h - 1, 0, top, y, 0, Ink, Ink, nullptr);
  dialog->Line(top, y, 0, x + w - 1, y + h - 1, 0, Ink, Ink, nullptr);
  if (right) {
    dialog->Line(x + 6, y + h - 1, 0, x + 6, y + h - 7, 0, Ink, Ink, nullptr);
    dialog->Line(x, y + h - 7, 0, x + 6, y + h - 7, 0, Ink, Ink, nullptr);
  }
}

bool HandleEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  // The dialog goes (with the desktop, or closed by the view): its state goes with it.
  if (event == kDlgEvDestroy) {
    FormDialogGone(dialog);
    return false;
  }
  TTriangleSolver *record = Current();
  if (record == nullptr || dialog == nullptr) return false;
  // The field number packs the index in its low 8 bits and the kind of field above them.
  const long index = field & 0xFF;
  switch (event) {
    case kDlgEvMenuInstalled:
      PlaceKeys();
      return false;
    case kDlgEvReset:
      // Values not given are written too, as -1, so fields left over from earlier are emptied.
      for (long f = 0; f < FieldCount; ++f) dialog->InternalChangeEditFieldValue(f, &record->values[f]);
      dialog->highlight = 0;
      return true;
    case kDlgEvValueChanged:
      // Fields of another kind and indexes past the six are turned away before the index reaches
      // the record.
      if ((field >> 8) != kFieldEdit || cb == nullptr || index >= FieldCount) return false;
      record->values[index] = cb->real;
      MarkChanged();
      return true;
    case kDlgEvUserReset: {
      // The mode is read before the defaults overwrite the flags, so clearing the form keeps a
      // right triangle right. Angle C then has to be filled in again, as the defaults mark it not
      // given.
      const bool right = record->Right();
      *record = TTriangleSolver::defaults;
      if (right) {
        record->flags |= RightTriangleFlag;
        record->values[AngleC] = RightAngle(CalcAngleMode());
      }
      MarkChanged();
      for (long f = 0; f < FieldCount; ++f) dialog->InternalChangeEditFieldValue(f, &record->values[f]);
      if (CTriangleSolverView *open = Open()) open->status = ReadyStatus(*record);
      DropAlternative();
      return true;
    }
    case kDlgEvShowEdit:
      // A value that is not given shows an empty field.
      if (cb == nullptr || cb->object == nullptr || cb->object->Kind() != ZQObjReal || Given(cb->real)) return false;
      cb->text.clear();
      return true;
    case kDlgEvAcceptEdit: {
      // Nothing is checked while the dialog resets, so the -1 marks, which the sign test would
      // refuse, can pass.
      if (dialog->resetting || cb == nullptr || index >= FieldCount) return false;
      const zqreal straight = Straight(CalcAngleMode());
      // In degrees 200 is refused as an angle but accepted as a side, and 180 itself is accepted.
      // Answering true refuses the edit, with the error already set.
      const bool refused = fLT(&cb->real, &ZQ_0) || (index >= AngleA && fLT(&straight, &cb->real)) ||
                           (index == AngleC && record->Right());
      if (refused) dialog->error = InvalidInput;
      return refused;
    }
    case kDlgEvDraw:
      if (field == 1) DrawPicture(dialog, record->Right());
      return false;
    case kDlgEvToCommandLine:
      // No negative number is typed: the value -1 of a field not given is not offered for editing.
      if (cb != nullptr && !cb->text.empty() && (cb->text[0] == L'-' || cb->text[0] == 0x2212)) cb->text.clear();
      return false;
    default:
      return false;
  }
}

// What a tester (and Copy) reads: the computed fields after a solve that computed some, else the
// status text.
bool TestText(Cwindow *window, wchar_t *&buffer, long &length, long &capacity, long arg) {
  // The cast holds because NumStart installs this hook on the dialog it has just opened. A
  // highlight of zero means that no computed field is marked.
  auto *dialog = static_cast<Cdialog *>(window);
  if (dialog->highlight != 0) return dialog->GetTestSystemText(buffer, length, capacity, arg);
  Cwindow::AddToMallocedString(StatusLabel(nullptr, dialog, 0), buffer, length, capacity);
  return true;
}

}  // namespace

// Gives the stored id, so the bad-angles status reads the same in degrees, though the text shown
// then differs.
TStringID Status() {
  const CTriangleSolverView *open = Open();
  return open != nullptr ? open->status : 0;
}

void NumStart(const TView *) {
  CloseView();
  TTriangleSolver *record = Current();
  if (record == nullptr || Desktop == nullptr) return;
  // The angle unit may have changed since angle C was stored, so the right angle is set again in
  // the current unit before the fields are built.
  if (record->Right()) record->values[AngleC] = RightAngle(CalcAngleMode());
  CTriangleSolverView *open = OpenView<CTriangleSolverView>();
  if (open == nullptr) return;
  // Set before Show, so that the status line has its text from the first time it is asked for.
  open->status = ReadyStatus(*record);
  Cdialog *dialog = open->Show(TriangleDialog);
  // Without a dialog the view is closed again, so no half-open view is left for the key handlers
  // to find.
  if (dialog == nullptr) {
    CloseView();
    return;
  }
  dialog->testTextHook = TestText;
  PlaceKeys();
  Desktop->SetTarget(dialog, nullptr, nullptr, 0, 0);
}

void NumExit(const TView *) { CloseView(); }

}  // namespace trisolveapp
