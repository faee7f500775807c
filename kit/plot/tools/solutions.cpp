// How the computed solutions of a 2D Plot view show: the outcome of a search and its caption.
#include "kit/plot/tools/solutions.h"

#include "objects/core/buildins.h"
#include "kit/plot/view/caption.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// A resource text; empty when the language files lack it.
const wchar_t *Str(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

}  // namespace

namespace PlotSolutions {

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
      // The point gets all the room after the message: x half of it, y what x leaves.
      label += L" (";
      long at = DratText(s, label.c_str(), 4);
      const long room = width - RightInset() - at - DratTextAdvance(L", ") - DratTextAdvance(L")");
      at = DratVal(s, at, room / 2, v->StrikeX());
      at = DratText(s, L", ", at);
      at = DratVal(s, at, width - RightInset() - at - DratTextAdvance(L")"), v->StrikeY());
      DratText(s, L")", at);
      break;
    }
    case NoWaypoint:
      DratText(s, label.c_str(), 4, true, width - 8);
      break;
  }
}

}  // namespace PlotSolutions
