// Computed solutions of a 2D Plot view: a root, an extremum or an intersection of the traced
// formula searched from the tracing value, shown as a mode with a caption of its own and a menu
// whose OK (or Esc, Enter, ON, an arrow) returns the view to its normal caption and menu.
#include "plot/tools/solutions.h"

#include "objects/core/buildins.h"
#include "plot/view/caption.h"
#include "plot/sketch/sketch.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"

namespace {

constexpr TStringID kStrOK = 3;

// A resource text; empty when the language files lack it.
const wchar_t *Str(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

bool SolnOK(const TMenuItem *, long) {
  if (auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis())) view->Soln_OK();
  return true;
}

const TMenuItem mi_soln_ok{nullptr, kStrOK, SolnOK, nullptr};
// The two menus differ in the first slot: the marker toggle is offered only when a solution was
// found. OK keeps the last slot in both.
const TMenuStructure soln_menu{
    {&mi_toggle_barberpoles, nullptr, nullptr, nullptr, nullptr, &mi_soln_ok}, 0x801E, nullptr};
const TMenuStructure no_soln_menu{{nullptr, nullptr, nullptr, nullptr, nullptr, &mi_soln_ok}, 0x801F, nullptr};

}  // namespace

namespace PlotSolutions {

// Maps a search to its caption. Kind 0 is a root, 1 an extremum, and n + 2 an intersection with
// formula n, for which only code 0 counts as found. Roots and extrema share the found codes 0, 1
// and 3 and differ in their failure texts: code 5 gives 0x1C65 for a root but the general 0x1C4D
// for an extremum.
TOutcome Outcome(uint64_t kind, int32_t code) {
  if (kind >= 2) return code == 0 ? TOutcome{Waypoint, 0x1C4E, true} : TOutcome{NoWaypoint, 0x1C4F, false};
  switch (code) {
    case 0:
      return {Root, 0x1C4A, true};
    case 1:
      return {Waypoint, 0x1C4C, true};
    case 3:
      return {Root, 0x1C50, true};
    default:
      break;
  }
  if (kind == 0) return {NoWaypoint, TStringID(code == 5 ? 0x1C65 : 0x1C4B), false};
  return {NoWaypoint, TStringID(code == 4 ? 0x1C66 : 0x1C4D), false};
}

CSolnCaption::CSolnCaption(ABCPlotUI &view, long x, long width, TCaptionKind kind, TStringID message)
    : ABCCaption(view, x, kY, width, kHeight), kind(kind), message(Str(message)) {}

void CSolnCaption::Drat(const CStrScaff_NC *s) {
  DratBackground(s);
  auto *v = dynamic_cast<CPlotUI *>(&view);
  if (!v) return;
  std::wstring label = message;
  switch (kind) {
    case Root:
      label += L": ";
      DratLabelVal(s, 4, width - RightInset(), label.c_str(), v->StrikeX());
      break;
    case Waypoint: {
      label += L" (";
      long at = DratLabelVal(s, 4, width / 2, label.c_str(), v->StrikeX());
      at = DratText(s, L", ", at);
      // The y value gets what is left after the text so far, less the width of the closing
      // parenthesis, so that a long value cannot push it out.
      at = DratVal(s, at, width - RightInset() - at - Advance(L")"), v->StrikeY());
      DratText(s, L")", at);
      break;
    }
    case NoWaypoint:
      DratText(s, label.c_str(), 4, true, width - 8);
      break;
  }
}

}  // namespace PlotSolutions

// Takes ownership of the new caption and deletes the old one, so the argument must be allocated
// with new and must not be the caption already set. Null leaves the view without one.
void ABCPlotUI::SetCaption(ABCCaption *made) {
  delete caption;
  caption = made;
  if (Desktop && caption) Desktop->SetChildPos(caption, 0);
  ShowCaption();
}

bool ABCPlotUI::ToolKeyEvent(long) { return false; }

void CPlotUI::GotoRoot() {
  soln.kind = 0;
  if (LastTracedEQ() >= FormulaCount()) return CalcWarning();
  GotoSoln(formulas.Bed(LastTracedEQ()).obj);
}

void CPlotUI::GotoExtremum() {
  soln.kind = 1;
  if (LastTracedEQ() >= FormulaCount()) return CalcWarning();
  GotoSoln(formulas.Bed(LastTracedEQ()).obj);
}

// An intersection is searched as a root of the difference between the traced formula and formula
// n. When n is past the last formula, nothing is subtracted and the roots of the traced formula
// itself are sought, still reported under kind n + 2.
void CPlotUI::GotoIntersection(uint64_t n) {
  soln.kind = n + 2;
  const uint64_t traced = LastTracedEQ();
  if (traced >= FormulaCount()) return CalcWarning();
  const zqObj &f = formulas.Bed(traced).obj;
  if (n >= FormulaCount()) return GotoSoln(f);
  GotoSoln(f.Binary(BuildInsSubtract, formulas.Bed(n).obj));
}

// Reads soln.kind, so the callers set it first. Only an extremum asks for search type 1;
// intersections use the root search, 0.
void CPlotUI::GotoSoln(const zqObj &object) {
  const TSoln found = formulas.SolnOf(soln.kind == 1 ? 1 : 0, object, State().tracingValue);
  soln.code = found.kind;
  soln.value = found.value;
  GotoComputedSoln();
}

void CPlotUI::GotoComputedSoln() {
  using namespace PlotSolutions;
  const TOutcome o = Outcome(soln.kind, soln.code);
  // Both layouts end at column 265: a found solution leaves the first 52 columns free (52 + 213),
  // a failure message takes the whole width.
  const long x = o.found ? 52 : 0, w = o.found ? 213 : 265;
  SetCaption(new CSolnCaption(*this, x, w, o.caption, o.message));
  soln.shown = true;
  if (o.found) {
    UpdateProgVar(soln.kind, soln.value);
    if (!IsTracing()) SetTracing(true, false);
    if (sketch) Sketch()->JumpToTrace(soln.value, true);
    soln_menu.Set();
  } else {
    no_soln_menu.Set();
  }
  // The caption reads the strike point when it paints, and the jump above may have moved it, so
  // the repaint is requested last.
  if (caption) caption->flags |= Cwindow::kRepaint;
}

void CPlotUI::Soln_OK() {
  // Makes a repeated OK harmless: the normal caption and menu are restored once per result.
  if (!soln.shown) return;
  soln.shown = false;
  SetNewCaption();
  MaximizeMenu();
}

bool CPlotUI::ToolKeyEvent(long key) {
  if (!soln.shown) return ABCPlotUI::ToolKeyEvent(key);
  switch (key) {
    case K_Esc:
    case K_Enter:
    case K_On:
      Soln_OK();
      return true;
    case K_Up:
    case K_Down:
    case K_Left:
    case K_Right:
      // The arrow ends the result and then moves as usual.
      Soln_OK();
      return false;
    default:
      return false;
  }
}
