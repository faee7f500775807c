// The construction-tool protocol of the Geometry Plot view: inputs taken at ENTER (an object near
// the pointer, a new point there or a typed value), previews built from the inputs so far plus the
// pointer, the new points created only when the command completes, stepping back, prompts by the
// kinds a stage accepts, the command line for typed values and the random pointer.
#include "apps/geometry/geometry_tool.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "apps/geometry/geometry_choose.h"
#include "apps/geometry/geometry_menubar.h"
#include "cas/app_cas.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/color.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

using CGeoData = TGeometry::CGeoData;

namespace {

constexpr TStringID SyntaxMessage = 0x3416, CancelLabel = 2, OkLabel = 3;
// The keys carrying the letter R: plain, alpha, alpha and shift.
constexpr long RandomKeys[] = {33, 135, 186};
constexpr long PreviewLevel = 25;
constexpr unsigned FrameAlpha = 0x64000000u;

// Indexed by the low four bits of a stage's kinds, one bit for each display kind. Index 3, the
// point and straight bits together, gives the combined prompt; 0 means that there is no prompt.
const TStringID PromptTable[16] = {0,
                                   GeoPromptPoint,
                                   GeoPromptStraight,
                                   GeoPromptPointOrStraight,
                                   GeoPromptCircle,
                                   0,
                                   0,
                                   0,
                                   GeoPromptCurve,
                                   0,
                                   GeoPromptStraightOrCurve,
                                   0,
                                   GeoPromptCurve,
                                   0,
                                   GeoPromptObject,
                                   GeoPromptObject};

const wchar_t *PromptText(uint32_t id) {
  // The low 24 bits are the string's number and the top byte is a signed second argument:
  // 0xFF000123 asks for string 0x123 with -1.
  return id == 0 ? nullptr : CResourceFile::StringFromID(TStringID(id & 0xFFFFFF), long(int8_t(id >> 24)));
}

void MakePoint(double x, double y, TGeoValue &out) {
  TGeoValue xy[2];
  CasMakeReal(x, xy[0].reset());
  CasMakeReal(y, xy[1].reset());
  const TCasValue raw[2] = {*xy[0].get(), *xy[1].get()};
  CasMakeCall("point", raw, 2, out.reset());
}

// The handlers of the command line find their view through this. It gives null when the line's
// owner is gone or is another kind of window, and they then do nothing.
CGeoPlot2 *LineOwnerView() {
  CCommandLine *line = TheCommandLine();
  return line != nullptr && line->OwnerAlive() ? dynamic_cast<CGeoPlot2 *>(line->upOwner) : nullptr;
}

// The command line given back the place it had before a tool moved it.
void LineDown(CGeoPlot2 *view) {
  // The line is brought down before its old size is restored. A saved width of 0 or less means
  // that no place was saved.
  BringDownCommandLine(view);
  if (CCommandLine *line = TheCommandLine(); line != nullptr && view->savedCommandLine[2] > 0)
    line->SetSize(view->savedCommandLine[2], view->savedCommandLine[3], view->savedCommandLine[0],
                  view->savedCommandLine[1]);
  view->flags |= Cwindow::kRepaint;
}

// Enter and Esc are caught before the command line sees them, and do the same as the OK and Cancel
// keys. Other keys pass through.
bool ActionSequenceKeyHook(Cwindow *, TKeyEvent *event, bool before) {
  if (!before || event == nullptr) return false;
  if (event->key == K_Enter) return ActionSequenceOKClick(nullptr, 0);
  if (event->key == K_Esc) return ActionSequenceCancelClick(nullptr, 0);
  return false;
}

const wchar_t *LowerXMenuText(const TMenuItem *) { return L"x"; }
const wchar_t *LowerYMenuText(const TMenuItem *) { return L"y"; }
const TMenuItem LowerXKey = {LowerXMenuText, 0, nullptr, nullptr};
const TMenuItem LowerYKey = {LowerYMenuText, 0, nullptr, nullptr};
const TMenuItem CancelKey = {nullptr, CancelLabel, ActionSequenceCancelClick, nullptr};
const TMenuItem OkKey = {nullptr, OkLabel, ActionSequenceOKClick, nullptr};

// The command line up for the tool with the event's text; on the right half of the screen.
void OpenLine(CGeoPlot2 *view, TTextEvent *event) {
  if (CCommandLine *line = TheCommandLine()) line->Clear();
  BringUpCommandLine(view, ActionSequenceMenu, ActionSequenceKeyHook, event, false, 0, nullptr, false, false);
  if (CCommandLine *line = TheCommandLine(); line != nullptr && Desktop != nullptr) {
    const long w = Desktop->width;
    // The left half takes the rounding: on a width of 321 the line is 160 wide and starts at 161.
    line->SetSize(w / 2, line->height, w - w / 2, line->y);
  }
  view->flags |= Cwindow::kRepaint;
}

void OpenEmptyLine(CGeoPlot2::CActionSequence &tool) {
  wchar_t empty[1] = {0};
  TTextEvent event{msgText, empty, 0, 0, 0, 0, 0};
  tool.TextEvent(&event);
  // Set after TextEvent, which can clear it. The flag records that the tool opened the line by
  // itself, and ActionSequenceCancelClick then steps back a stage instead of just closing the
  // line.
  tool.commandLineOpened = true;
}

bool NearPointer(long index, TGeometry *app, CGeoPlot2 *) {
  return (app->GeoData[index]->selectionFlags & GeoNearPointer) != 0;
}

// A single choice: the chooser passes its pick with the query operation, the single object with
// the set operation; both are the input.
long ActionSequenceDoSomethingOn(CChoose2 *, TGeometry *app, CGeoPlot2 *view, long index, long, long, void *data) {
  // data is the tool that opened the choice. If the view has another tool by the time the answer
  // comes, the pick is dropped; the old pointer is compared but not followed.
  if (view == nullptr || view->tool != data) return 0;
  view->tool->UserHasPressedEnter(app->Mouserx[0], app->Mouserx[1], app->GeoData[index]);
  return 1;
}

}  // namespace

const TMenuStructure ActionSequenceMenu = {{&LowerXKey, &LowerYKey, nullptr, nullptr, &CancelKey, &OkKey}, 0, nullptr};

// Two steps of a linear congruential generator, with the arithmetic wrapping modulo 2^32; the
// second state becomes the new seed. A seed of 0 and a width of 320 give s1 = 1013904223 and px =
// 223. The lower bound of 1 avoids a division by zero for an empty window.
void RandomPixel(TGeometry &app, long width, long height, long &px, long &py) {
  const uint32_t s1 = 1664525u * app.Simpleu32Randseed + 1013904223u;
  const uint32_t s2 = 1664525u * s1 + 1013904223u;
  app.Simpleu32Randseed = s2;
  px = long(s1 % uint32_t(std::max(1L, width)));
  py = long(s2 % uint32_t(std::max(1L, height)));
}

long AddSymbolicInstruction(TGeometry &app, const TCasValue *value, bool evaluate, long position) {
  return app.add_instruction_In_New_Var(value, evaluate, position);
}

// ---- The base ----------------------------------------------------------------------------------

CGeoPlot2::CActionSequence::CActionSequence(CGeoPlot2 *plot) : plot(plot) { plot->DeleteTool(); }

CGeoPlot2::CActionSequence::~CActionSequence() {
  // The view's pointer is cleared just when it still refers to this tool, so a successor is not
  // removed by the old tool's end.
  if (plot->tool == this) plot->SetActionSequence(nullptr);
}

// An integer zero in preview stands for no preview.
bool CGeoPlot2::CActionSequence::HasPreview() const { return !CasIsIntegerZero(preview.get()); }

void CGeoPlot2::CActionSequence::Draw() {
  if (!HasPreview()) return;
  TGeoValue numeric;
  CasEvaluateNumerically(preview.get(), PreviewLevel, numeric.reset());
  plot->DrawTemporary(numeric.get());
}

const wchar_t *CGeoPlot2::CActionSequence::GetPrompt() { return PromptText(promptID); }

// One item of an accepted kind is enough here, whereas CGeoStagedSequence looks at the first item
// alone.
bool CGeoPlot2::CActionSequence::CanSelect(CGeoData *object) {
  for (long i = object->displayUsed - 1; i >= 0; --i)
    if (kinds & (1u << object->displayData[size_t(i)]->Kind())) return true;
  return false;
}

bool CGeoPlot2::CActionSequence::AddInput(CGeoData *, const TCasValue *, double, double) { return false; }

long CGeoPlot2::CActionSequence::OnCommandLineText(const wchar_t *, const wchar_t **) { return GeoLineNotTaken; }

bool CGeoPlot2::CActionSequence::KeyEvent(TKeyEvent *event) {
  if (std::find(std::begin(RandomKeys), std::end(RandomKeys), event->key) == std::end(RandomKeys)) return false;
  long px = 0, py = 0;
  RandomPixel(*plot->geometry, plot->width, plot->height, px, py);
  plot->MovePointer(px, py);
  return true;
}

void CGeoPlot2::CActionSequence::UserPressEnter() {
  long count = 0;
  // With objects near the pointer the input arrives through ActionSequenceDoSomethingOn. That
  // input can complete the command and end the tool, so after a nonzero count no member is used.
  CreateSelectionChoose(ActionSequenceDoSomethingOn, this, NearPointer, false, &count);
  if (count == 0) UserHasPressedEnter(plot->geometry->Mouserx[0], plot->geometry->Mouserx[1], nullptr);
}

bool CGeoPlot2::CActionSequence::UserHasPressedEnter(double x, double y, CGeoData *object) {
  TGeoValue value;
  // A named object is passed as its identifier, so the finished command refers to it by name. For
  // a single point the position becomes the point's own instead of the pointer's. An undefined
  // value tells RecordInput to place a new point at x, y.
  if (object != nullptr && object->name[0] != 0) {
    if (const TGeoDisplayData *d = CGeoStagedSequence::SingleItem(object);
        d != nullptr && d->Kind() == GeoDisplayPoint) {
      x = d->plot[0];
      y = d->plot[1];
    }
    CasMakeIdentifier(object->name, value.reset());
    return AddInput(object, value.get(), x, y);
  }
  CasMakeUndefined(value.reset());
  return AddInput(nullptr, value.get(), x, y);
}

bool CGeoPlot2::CActionSequence::TextEvent(TTextEvent *event) {
  if (StageTakesTypedValue(*this, false)) {
    if (const wchar_t *initial = InitialText()) {
      std::wstring own = initial;
      TTextEvent first{msgText, own.data(), 0, 0, 0, 0, 0};
      // The line opens with the initial text, and the typed character is then sent to it as a
      // second event. The flag is cleared because typing may have opened the line; OpenEmptyLine
      // sets it again after this returns.
      OpenLine(plot, &first);
      commandLineOpened = false;
      if (CCommandLine *line = TheCommandLine(); line != nullptr && event != nullptr) line->TextEvent(event);
    } else {
      OpenLine(plot, event);
    }
    return true;
  }
  const wchar_t *text = event != nullptr ? event->text : nullptr;
  if (text == nullptr || text[0] == 0 || text[1] != 0) return false;
  // Tested ahead of the names, so r moves the pointer at random and cannot jump to GR.
  if (text[0] == L'r' || text[0] == L'R') {
    long px = 0, py = 0;
    RandomPixel(*plot->geometry, plot->width, plot->height, px, py);
    plot->MovePointer(px, py);
    return true;
  }
  // A letter jumps to the point of that automatic name.
  const wchar_t letter = text[0] >= L'a' && text[0] <= L'z' ? wchar_t(text[0] - L'a' + L'A') : text[0];
  TGeometry &app = *plot->geometry;
  // Searched from the end, so the latest match wins. Typing b looks for a visible instruction
  // named exactly GB that is drawn as a single point.
  for (long i = app.Count() - 1; i >= 0; --i) {
    const CGeoData &g = *app.GeoData[i];
    if (!(g.BitField1 & GeoVisible) || g.name[0] != L'G' || g.name[1] != letter || g.name[2] != 0) continue;
    const TGeoDisplayData *d = CGeoStagedSequence::SingleItem(&g);
    if (d == nullptr || d->Kind() != GeoDisplayPoint) continue;
    plot->MovePointer(long(d->w[0]), long(d->w[1]));
    return true;
  }
  return false;
}

bool StageTakesTypedValue(CGeoPlot2::CActionSequence &tool, bool only) {
  TGeoValue zero;
  // The stage is asked through a throwaway object that enters no app, so a tool's own CanSelect
  // decides the answer. With only set, the same item is then given the drawable kinds in turn, and
  // one accepted kind makes the result false.
  CGeoData probe(zero.get(), L"", nullptr);
  TGeoDisplayData *item = probe.AddDisplayData(GeoDisplayTypedValue, 0);
  const bool ok = tool.CanSelect(&probe);
  if (only && ok)
    for (uint16_t kind = GeoDisplayPoint; kind <= GeoDisplayPolyline; ++kind) {
      item->flags = uint16_t((item->flags & ~GeoDisplayKindMask) | kind);
      if (tool.CanSelect(&probe)) return false;
    }
  return ok;
}

// ---- The command line --------------------------------------------------------------------------

bool ActionSequenceOKClick(const TMenuItem *, long) {
  CGeoPlot2 *view = LineOwnerView();
  CCommandLine *line = TheCommandLine();
  if (view == nullptr || line == nullptr) return true;
  CGeoPlot2::CActionSequence *tool = view->tool;
  if (tool == nullptr) {
    LineDown(view);
    return true;
  }
  const wchar_t *own = line->GetText(false, false);
  // A copy, because error points into this text and the cursor position is computed from it.
  const std::wstring text = own != nullptr ? own : L"";
  const wchar_t *error = nullptr;
  const long code = tool->OnCommandLineText(text.c_str(), &error);
  TGeoValue value;
  // Text the tool did not take is parsed as a value, and a null error then means success.
  if (code == GeoLineNotTaken) error = CasParseString(EngineCasParser, text.c_str(), value.reset(), LONG_MAX);
  if (code == GeoLineKeep) return true;
  // Refused text keeps the line open for correction, with the cursor at the error: a pointer to
  // the third character gives position 2. An error without a pointer keeps the line open too, but
  // shows no message.
  if ((code == GeoLineNotTaken || code == GeoLineError) && error != nullptr) {
    line->SetCursor(long(error - text.c_str()));
    new CMessageBox(Desktop, CResourceFile::StringFromID(SyntaxMessage, 0), nullptr, &ErrorBitmap, nullptr, false,
                    false, 0, 0, nullptr);
    return true;
  }
  if (code == GeoLineError) return true;
  // The line goes down before the value is added, because the next stage may open a fresh line
  // from within AddInput, and that one must stay up.
  LineDown(view);
  if (code == GeoLineEndTool) view->DeleteTool();
  if (code == GeoLineNotTaken) tool->AddInput(nullptr, value.get(), 0, 0);
  return true;
}

bool ActionSequenceCancelClick(const TMenuItem *, long) {
  CGeoPlot2 *view = LineOwnerView();
  if (view == nullptr) return true;
  LineDown(view);
  if (CGeoPlot2::CActionSequence *tool = view->tool; tool != nullptr && tool->commandLineOpened) {
    // Cleared before Back, which may reopen the line for the stage it returns to and set the flag
    // again. When there is no stage to return to, the tool ends.
    tool->commandLineOpened = false;
    if (!tool->Back()) view->DeleteTool();
  }
  return true;
}

void DrawSelectionFrame(Cbitmap *b, long x1, long y1, long x2, long y2) {
  if (x1 == x2 || y1 == y2) return;
  const long l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), bottom = std::max(y1, y2);
  const unsigned f = (GetColorFG() & 0xFFFFFFu) | FrameAlpha;
  const auto line = [&](long ax, long ay, long bx, long by) { b->Line(ax, ay, 0, bx, by, 0, f, f, nullptr); };
  // Each side stops one pixel short of the corner where the next begins, so no corner is blended
  // twice with the translucent colour.
  line(l, t, l, bottom - 1);
  line(l, bottom, r - 1, bottom);
  line(r, bottom, r, t + 1);
  line(r, t, l + 1, t);
  const unsigned inside = (ThemeColour(2) & 0xFFFFFFu) | FrameAlpha;
  b->Rect(l + 1, t + 1, r - l - 1, bottom - t - 1, inside, inside);
}

// ---- The staged tool ---------------------------------------------------------------------------

CGeoStagedSequence::CGeoStagedSequence(CGeoPlot2 *plot, TStageInput *inputs, long capacity, uint32_t stageKinds,
                                       const char *function, bool repeat)
    : CActionSequence(plot),
      repeat(repeat),
      inputs(inputs),
      capacity(capacity),
      stageKinds(stageKinds),
      function(function) {}

const TGeoDisplayData *CGeoStagedSequence::SingleItem(const CGeoData *object) {
  return object != nullptr && object->displayUsed == 1 ? object->displayData[0].get() : nullptr;
}

// One byte for each stage, the first stage in the lowest. The shift wraps after four: with
// 0x00000201, stages 0 and 1 accept 0x01 and 0x02, and stage 4 uses 0x01 again.
uint8_t CGeoStagedSequence::StageKinds() { return uint8_t(stageKinds >> ((count * 8) % 32)); }

uint32_t CGeoStagedSequence::PromptID() {
  const uint8_t k = StageKinds();
  if ((k & 0x7F) == GeoKindPoints) {
    // The first stage that takes points alone is remembered as a side effect of asking for the
    // prompt, so later ones can ask for another point. AddInput and Back reset it when the count
    // returns to 0.
    if (firstPointStage == -1)
      firstPointStage = count;
    else if (count != firstPointStage)
      return GeoPromptAnotherPoint;
  }
  return PromptTable[k & 0x0F];
}

const wchar_t *CGeoStagedSequence::GetPrompt() { return PromptText(PromptID()); }

bool CGeoStagedSequence::CanSelect(CGeoData *object) {
  if (object->displayUsed == 0) return false;
  return (StageKinds() & (1u << object->displayData[0]->Kind())) != 0;
}

void CGeoStagedSequence::RecordInput(CGeoData *object, const TCasValue *value, bool prompt, double x, double y) {
  const long i = long(count);
  // Index capacity itself is allowed, so the array behind inputs needs capacity + 1 entries.
  if (i > capacity) return;
  TStageInput &in = inputs[i];
  in.x = x;
  in.y = y;
  in.existing = !CasIsUndefined(value);
  if (!in.existing) {
    // The new place is held as a point call and becomes an instruction in CreatePendingPoints, so
    // stepping back or cancelling leaves no stray points in the app.
    MakePoint(x, y, in.value);
    in.object = nullptr;
  } else {
    CasValueCopy(value, in.value.reset());
    in.object = object;
  }
  // Raised before the test below, since StageKinds reads count and the question concerns the next
  // stage. Preview passes prompt as false, so a preview does not open the command line.
  count = i + 1;
  if (prompt && StageTakesTypedValue(*this, true)) OpenEmptyLine(*this);
}

void CGeoStagedSequence::CreatePendingPoints(bool evaluate) {
  TGeometry &app = *plot->geometry;
  for (long i = 0; i < count; ++i) {
    TStageInput &in = inputs[i];
    if (in.existing) continue;
    const long j = app.add_instruction_In_New_Var(in.value.get(), evaluate, LONG_MAX);
    if (j < 0) continue;
    firstNewIndex = std::min<int64_t>(firstNewIndex, j);
    // The input now names the created point, so the command refers to it and follows it. Marking
    // it as existing keeps it from being created twice.
    CasMakeIdentifier(app.GeoData[j]->name, in.value.reset());
    in.existing = true;
  }
}

long CGeoStagedSequence::AddInstruction() {
  TGeoValue command;
  BuildCommand(command);
  return plot->geometry->add_instruction_In_New_Var(command.get(), false, LONG_MAX);
}

void CGeoStagedSequence::BuildCommand(TGeoValue &out) {
  // At most capacity + 1 inputs are copied, which leaves AdjustArguments room to add nine more. It
  // may change n, which is clamped to the room afterwards.
  const long room = capacity + 10;
  std::vector<TGeoValue> arguments(static_cast<size_t>(room));
  long n = std::min<long>(long(count), capacity + 1);
  for (long i = 0; i < n; ++i) arguments[size_t(i)] = inputs[i].value;
  AdjustArguments(arguments.data(), n);
  n = std::clamp<long>(n, 0, room);
  std::vector<TCasValue> raw(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) raw[size_t(i)] = *arguments[size_t(i)].get();
  if (n == 0 || CasMakeCall(function, raw.data(), n, out.reset()) != ERNone) out.reset();
}

void CGeoStagedSequence::Preview(CGeoData *object, double x, double y, TGeoValue &out) {
  TGeoValue value;
  if (object != nullptr)
    CasMakeIdentifier(object->name, value.reset());
  else
    CasMakeUndefined(value.reset());
  // The pointer is recorded as if it were the next input, the command is built with it, and the
  // count is taken back, so the slot is free for the real input.
  RecordInput(object, value.get(), false, x, y);
  BuildCommand(out);
  count -= 1;
}

bool CGeoStagedSequence::AddInput(CGeoData *object, const TCasValue *value, double x, double y) {
  RecordInput(object, value, true, x, y);
  if (count != StageCount()) {
    TGeoValue next;
    Preview(object, x, y, next);
    preview = next;
    return true;
  }
  // The points go in before the command, which refers to them by name.
  CreatePendingPoints(false);
  const long i = AddInstruction();
  // The update starts at the lowest index added: with a point at 7 and the command at 8 it starts
  // at 7. A command that could not be added counts as INT64_MAX, and the later limit to Count()
  // keeps the index in range.
  const int64_t from = std::min<int64_t>(i < 0 ? INT64_MAX : i, firstNewIndex);
  TGeometry &app = *plot->geometry;
  CGeoPlot2 *view = plot;
  count = 0;
  firstPointStage = -1;
  // Copied to locals together with the view, so no member is read after instructionChanged. A
  // repeating tool stays, with its count back at 0.
  const bool keep = repeat;
  app.instructionChanged(long(std::min<int64_t>(from, app.Count())), false, true);
  if (!keep) view->DeleteTool();
  return true;
}

bool CGeoStagedSequence::Back() {
  // With nothing to take back the result is false, which ActionSequenceCancelClick answers by
  // deleting the tool.
  if (count == 0) return false;
  count -= 1;
  if (count == 0)
    firstPointStage = -1;
  else if (StageTakesTypedValue(*this, true))
    OpenEmptyLine(*this);
  // After the decrement this is the input just withdrawn, so the pointer returns to where it was
  // given.
  plot->MovePointer(inputs[count].x, inputs[count].y);
  return true;
}
