// The Geometry Plot view's command bar: its buttons, the pointer's coordinates, the names near the
// pointer, the tool's prompt and value split on the prompt line, and the command menu whose
// commands start their tools.
#include "apps/geometry/geometry_menubar.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cwchar>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_options.h"
#include "apps/geometry/geometry_tool.h"
#include "cas/cas.h"
#include "kit/menus/menu_id.h"
#include "objects/core/casfunctions.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/event_records.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace {

// TextWidth measures with this font, and the scrolled texts are drawn with it too. Both must stay
// the same, because the measured widths decide whether a text fits and how far it scrolls.
constexpr long Font = 3;
constexpr TStringID CommandsLabel = 0x2404, CommandsTitle = 0x2405;
constexpr long CommandMenuKey = 210;
constexpr int ThemeMenu = 2;

constexpr TStringID OptionsLabel = 0x244A;
constexpr long OptionsKey = 211;

// It has no click callback: MouseEvent sends a tap on the first button straight to
// StartCommandMenu.
const TMenuItem CommandsButton = {nullptr, CommandsLabel, nullptr, ChooserMenuItem};
bool OptionsClick(const TMenuItem *, long) {
  GeoOptionsMenu();
  return true;
}
const TMenuItem OptionsButton = {nullptr, OptionsLabel, OptionsClick, ChooserMenuItem};

// The item's own draw callback goes first. PlainMenuItem draws the button when there is no
// callback or when the callback returns false.
void DrawButton(Cbitmap *b, const TMenuItem *item, long x, long y) {
  if (item->drawCB == nullptr ||
      !item->drawCB(item, 0, b, x, y, CGeoPlot2::CGeoMenuObject::ButtonWidth, CGeoPlot2::CGeoMenuObject::MenuLine))
    PlainMenuItem(item, 0, b, x, y, CGeoPlot2::CGeoMenuObject::ButtonWidth, CGeoPlot2::CGeoMenuObject::MenuLine);
}

}  // namespace

// The order matters: OpenGeoViewCommands passes this same table with a count of
// GeoViewCommandGroups, so the group of the view commands has to stay in front.
const TParserChooseDefs GeoCommandGroups[GeoCommandGroupCount] = {
    {0x1C01, 0, 0x39, 0, 0, 0, 0, 0, 0}, {0x1404, 0, 0x2E, 0, 0, 0, 0, 0, 0}, {0x1405, 0, 0x2F, 0, 0, 0, 0, 0, 0},
    {0x1407, 0, 0x30, 0, 0, 0, 0, 0, 0}, {0x1406, 0, 0x31, 0, 0, 0, 0, 0, 0}, {0x2423, 0, 0x38, 0, 0, 0, 0, 0, 0},
    {0x1408, 0, 0x33, 0, 0, 0, 0, 0, 0}, {0x242C, 0, 0x36, 0, 0, 0, 0, 0, 0}, {0x242D, 0, 0x35, 0, 0, 0, 0, 0, 0},
    {0x242E, 0, 0x34, 0, 0, 0, 0, 0, 0}};

// The bar starts one MenuLine high at the bottom of the desktop. DrawPromptLine uses whatever
// height lies above MenuLine, so the window has to be taller while a tool's prompt is shown.
CGeoPlot2::CGeoMenuObject::CGeoMenuObject(CGeoPlot2 *plot)
    : Cwindow(Desktop, 0, Desktop->height - MenuLine, Desktop->width, MenuLine), plot(plot) {
  // Until the first Draw works out where the names begin, no drag inside the bar lies to the right
  // of nearX.
  nearX = width;
  if (parent != nullptr) parent->SetChildPos(this, 0);
}

CGeoPlot2::CGeoMenuObject::~CGeoMenuObject() {
  // The timer was registered with this window as its argument, so it has to go before the window
  // does.
  if (scrollTimer > 0 && Timerss != nullptr) Timerss->DeleteTimer(scrollTimer);
  free(valueText);
}

// The returned value is the delay to the next tick, and 0 ends the timer. The tick only moves
// offsets and asks for a repaint; Draw decides through scrolls which texts still need it.
unsigned CGeoPlot2::CGeoMenuObject::MarqueeTick(long, Cwindow *window) {
  auto *bar = dynamic_cast<CGeoMenuObject *>(window);
  if (bar == nullptr) return 0;
  // The order is that of scrolls: 0 the names, 1 the prompt, 2 the value. All three arrays must
  // agree.
  long *offsets[3] = {&bar->nearScroll, &bar->promptScroll, &bar->valueScroll};
  const long widths[3] = {bar->nearWidth, bar->promptWidth, bar->valueWidth};
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    if (!bar->scrolls[i]) continue;
    // The offset counts up one pixel per tick and wraps at the width plus MarqueeGap. A text 120
    // wide runs through 0 to 129, and the next tick gives 130, which becomes 0.
    any = true;
    *offsets[i] = *offsets[i] + 1 >= widths[i] + MarqueeGap ? 0 : *offsets[i] + 1;
  }
  if (!any) {
    // Draw starts a timer only while this is negative, so it has to be reset here or the marquee
    // could not start again for a later text.
    bar->scrollTimer = -1;
    return 0;
  }
  bar->flags |= kRepaint;
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  return MarqueePeriod;
}

// Null and empty texts measure 0, so callers may pass a missing prompt or value directly.
long CGeoPlot2::CGeoMenuObject::TextWidth(const wchar_t *text) const {
  long w = 0, h = 0;
  if (text == nullptr || text[0] == 0) return 0;
  TextSize(text, &w, &h, Font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return w;
}

// The shorter text gets its full width and the longer one the rest. With w = 320, a prompt of 100
// splits at 104; a prompt of 200 with a value of 90 splits at 228; two texts of 200 split at 160.
// An empty prompt gives 0, which DrawPromptLine takes as having no dividing line.
long CGeoPlot2::CGeoMenuObject::Split(long promptW, long valueW, long w) {
  if (promptW < w / 2) return promptW == 0 ? 0 : promptW + 4;
  if (valueW < w / 2) return w - valueW - 2;
  return w / 2;
}

void CGeoPlot2::CGeoMenuObject::UpdateSelectedObject() {
  nearNames[0] = 0;
  long n = 0;
  const TGeometry &app = *plot->geometry;
  for (long i = 0; i < app.Count(); ++i) {
    const TGeometry::CGeoData &g = *app.GeoData[i];
    if (!(g.selectionFlags & GeoNearPointer) || g.name[0] == 0) continue;
    // A leading G is dropped when something follows it: GA is listed as A, while a name that is
    // just G stays.
    const wchar_t *name = g.name[0] == L'G' && g.name[1] != 0 ? g.name + 1 : g.name;
    // The room left excludes the terminator, hence the + 1 in the size passed on. With 95
    // characters written, 4 more fit.
    const long room = NamesLength - 1 - n;
    const int written = std::swprintf(nearNames + n, size_t(room + 1), n == 0 ? L"%ls" : L", %ls", name);
    // The wide swprintf returns a negative number when the text does not fit, not the length it
    // would have needed. The list ends at that name, and the last slot is terminated whatever was
    // partly written.
    if (written < 0 || written > room) {
      nearNames[NamesLength - 1] = 0;
      break;
    }
    n += written;
  }
  // The old offset belonged to another text. The width is kept so that Draw and MarqueeTick need
  // not measure the names again.
  nearScroll = 0;
  nearWidth = TextWidth(nearNames);
  flags |= kRepaint;
}

void CGeoPlot2::CGeoMenuObject::DisplayScrolledText(const wchar_t *text, long offset, long textWidth, long font, long x,
                                                    long y, long space, bool &scroll, bool plainFit) {
  // Written before the early return, so an empty text clears the flag that an earlier, longer text
  // left behind.
  scroll = textWidth > space;
  if (text == nullptr || text[0] == 0 || space <= 0) return;
  const unsigned fg = GetColorFG(), bg = ThemeColour(ThemeMenu);
  if (scroll) {
    // Whole characters scrolled out on the left are skipped; the rest is cut at the space's end.
    // A marquee that shows the text's end shows its start again after a gap.
    long skipped = 0;
    // The offset moves by pixels but the text by whole characters: with characters 6 wide, an
    // offset of 8 drops two of them and skipped becomes 12.
    const wchar_t *p = text;
    while (*p != 0 && skipped < offset) {
      const wchar_t one[2] = {*p, 0};
      skipped += TextWidth(one);
      ++p;
    }
    TextOut(p, x, y, CTextOutFlags{space, LONG_MAX, unsigned(font) | kTextDrawOverflow, fg, bg}, nullptr, nullptr);
    // For a text 120 wide with 12 skipped, the second copy starts at x + 118. It is drawn only if
    // that lies inside the space.
    const long again = x + textWidth - skipped + MarqueeGap;
    if (again < x + space)
      TextOut(text, again, y, CTextOutFlags{x + space - again, LONG_MAX, unsigned(font) | kTextDrawOverflow, fg, bg},
              nullptr, nullptr);
    return;
  }
  if (plainFit)
    TextOut(text, x, y, CTextOutFlags{width - x, LONG_MAX, unsigned(font) | 0x2C00, fg, 0}, nullptr, nullptr);
  else
    TextOut(text, x, y, CTextOutFlags{LONG_MAX, LONG_MAX, unsigned(font) | kTextDrawOverflow, fg, bg}, nullptr,
            nullptr);
}

// Needs plot->tool to be set; Draw calls it only then.
void CGeoPlot2::CGeoMenuObject::DrawPromptLine() {
  CActionSequence *tool = plot->tool;
  const long lineH = height - MenuLine, y = (lineH - FontGetHeight(Font)) / 2, W = width;
  const wchar_t *prompt = tool->GetPrompt();
  // The contents are compared, not just the pointers, so a tool that returns an equal text at
  // another address does not restart the scrolling.
  if (prompt != promptText && (prompt == nullptr || promptText == nullptr || std::wcscmp(prompt, promptText) != 0)) {
    promptScroll = 0;
    promptWidth = TextWidth(prompt);
  }
  // The pointer is borrowed from the tool and stored even when the text is equal, so it refers to
  // the string returned last. It is not freed here.
  promptText = prompt;
  const unsigned fg = GetColorFG();
  CCommandLine *line = TheCommandLine();
  if (line != nullptr && !line->IsHidden()) {
    // A visible command line takes the place of the value, so the split follows its position and
    // the value is not drawn.
    split = line->x - 2;
    DisplayScrolledText(promptText, promptScroll, promptWidth, Font, 0, y, W - split, scrolls[1], false);
    Line(split + 1, 0, 0, split + 1, lineH + 1, 0, fg, fg, nullptr);
    Line(split + 2, lineH + 1, 0, W - 1, lineH + 1, 0, fg, fg, nullptr);
    return;
  }
  wchar_t *text = tool->HasPreview() ? CasToText(tool->preview.get()) : nullptr;
  // The null test comes first so that wcscmp sees two real strings. On a change the new text
  // replaces the freed old one; otherwise the new copy is freed and the scroll position survives
  // the redraw.
  if ((text == nullptr) != (valueText == nullptr) ||
      (text != nullptr && valueText != nullptr && std::wcscmp(text, valueText) != 0)) {
    free(valueText);
    valueText = text;
    valueScroll = 0;
    valueWidth = TextWidth(valueText);
  } else {
    free(text);
  }
  // Both texts fit side by side: with W = 320, a prompt of 100 and a value of 60, the split is 258
  // and the value is drawn from 260, flush right.
  if (valueWidth + promptWidth + 4 < W) {
    split = W - valueWidth - 2;
    DisplayScrolledText(promptText, 0, promptWidth, Font, 0, y, split, scrolls[1], false);
    DisplayScrolledText(valueText, 0, valueWidth, Font, W - valueWidth, y, valueWidth, scrolls[2], true);
    return;
  }
  split = Split(promptWidth, valueWidth, W);
  DisplayScrolledText(promptText, promptScroll, promptWidth, Font, 0, y, split, scrolls[1], false);
  if (split > 0) Line(split, 0, 0, split, lineH, 0, fg, fg, nullptr);
  const long from = split > 0 ? split + 2 : 0;
  DisplayScrolledText(valueText, valueScroll, valueWidth, Font, from, y, W - from, scrolls[2], true);
}

bool CGeoPlot2::CGeoMenuObject::Draw() {
  Rect(0, 0, width, height, ThemeColour(ThemeMenu), ThemeColour(ThemeMenu));
  const long menuY = height - MenuLine;
  CActionSequence *tool = plot->tool;
  const TMenuItem *first = tool != nullptr ? tool->MenuOverride(0) : nullptr;
  DrawButton(this, first != nullptr ? first : &CommandsButton, 0, menuY);
  // With a tool running, the second button comes from the tool alone; the options button appears
  // only without one. MouseEvent makes the same choice and has to stay in step with this.
  const TMenuItem *second = tool != nullptr ? tool->MenuOverride(1) : plot->ExtraMenu();
  if (second != nullptr) DrawButton(this, second, ButtonWidth + 1, menuY);
  buttonsEnd = second != nullptr ? 2 * ButtonWidth + 3 : ButtonWidth + 2;
  const long y = height + (MenuLine - FontGetHeight(Font)) / 2 - MenuLine;
  const double *m = plot->geometry->Mouserx;
  wchar_t coordinates[100];
  std::swprintf(coordinates, 100, L"X:%.5g Y:%.5g", m[0], m[1]);
  const unsigned fg = GetColorFG(), bg = ThemeColour(ThemeMenu);
  TextOut(coordinates, buttonsEnd, y, CTextOutFlags{width - 54, LONG_MAX, 2051, fg, bg}, nullptr, nullptr);
  // The names start after the measured coordinates, so their place shifts as the number of digits
  // changes. MouseEvent uses the nearX of the last drawing.
  nearX = buttonsEnd + TextWidth(coordinates) + 4;
  DisplayScrolledText(nearNames, nearScroll, nearWidth, Font, nearX, y, width - nearX, scrolls[0], true);
  if (tool != nullptr) DrawPromptLine();
  // Texts that do not fit run as a marquee when the scrolling texts are switched on.
  if ((scrolls[0] || scrolls[1] || scrolls[2]) && (plot->geometry->flagsForPersistence & GeoScrollText) &&
      scrollTimer < 0 && Timerss != nullptr) {
    const long id = Timerss->GetTimer(MarqueeStart, MarqueeTick, this);
    // A failed request is stored as -1, so the next Draw tries again; a valid id keeps further
    // draws from starting a second timer.
    scrollTimer = id > 0 ? id : -1;
  }
  return true;
}

bool CGeoPlot2::CGeoMenuObject::MouseEvent(TMouseEvent *event, bool) {
  const bool onMenuLine = event->y >= height - MenuLine;
  if (event->type == msgTap && onMenuLine && event->x <= ButtonWidth - 1) return StartCommandMenu();
  const TMenuItem *second = plot->tool != nullptr ? plot->tool->MenuOverride(1) : plot->ExtraMenu();
  if (event->type == msgTap && onMenuLine && second != nullptr && event->x <= 2 * ButtonWidth + 1) {
    second->Click(1);
    return true;
  }
  // Dragging works only while the automatic scrolling is switched off, since MarqueeTick moves the
  // same offsets.
  if (event->type == msgDrag && !(plot->geometry->flagsForPersistence & GeoScrollText)) {
    // The text under the finger scrolls by the drag, never before its start nor past its end.
    const auto scrollBy = [&](long &offset, long textWidth, long space) {
      // With a text of 200 in a space of 150 the offset stays within 0 to 50: a drag of -30 gives
      // 30, and a second one is held at 50.
      offset = textWidth <= space ? 0 : std::min(std::max(0L, offset - event->extraX), textWidth - space);
    };
    if (!onMenuLine && event->x < split)
      scrollBy(promptScroll, promptWidth, split - 2);
    else if (!onMenuLine)
      scrollBy(valueScroll, valueWidth, width - (split + 4));
    else if (event->x > nearX)
      scrollBy(nearScroll, nearWidth, width - nearX);
    flags |= kRepaint;
    return true;
  }
  return false;
}

bool CGeoPlot2::CGeoMenuObject::KeyEvent(TKeyEvent *event) {
  if (event->key == CommandMenuKey) return StartCommandMenu();
  if (event->key != OptionsKey) return false;
  // The options key counts as handled even when there is nothing to show.
  if (plot->OptionsShown()) OptionsButton.Click(0);
  return true;
}

bool CGeoPlot2::CGeoMenuObject::StartCommandMenu() {
  if (CActionSequence *tool = plot->tool) {
    if (const TMenuItem *item = tool->MenuOverride(0)) {
      item->Click(0);
      return true;
    }
    // A tool that does not replace the first button is ended before the menu opens; one that does
    // gets the click and goes on running.
    plot->DeleteTool();
  }
  DoChooseFromMenuIdRequirementsNew(CommandsTitle, 0, GeoCommandGroups, GeoCommandGroupCount, GeoMenuOnEvent, 0, 1,
                                    nullptr, 0, false, GeoCommandCasSegments);
  return true;
}

void OpenGeoViewCommands() {
  CChoose2 *chooser = DoChooseFromMenuIdRequirementsNew(CommandsTitle, 0, GeoCommandGroups, GeoViewCommandGroups,
                                                        GeoMenuOnEvent, 0, 1, nullptr, 0, false, GeoCommandCasSegments);
  // Its one group entered: the commands are listed straight away.
  if (chooser != nullptr) chooser->DispatchEvent(kChooseEvChoose, nullptr);
}

long GeoMenuOnEvent(CChoose2 *chooser, long event, void *) {
  // Returning the event unchanged leaves it to the chooser, which is how a choice at the top level
  // opens its group.
  if (event != kChooseEvChoose || MenuIdGroupOf(chooser) < 0) return event;
  const TZQVarFuncDef *row = nullptr;
  const TCasFunction *casRow = nullptr;
  if (!ChooseFromMenuIdGetSourceDefinition(chooser, chooser->Selected(), row, casRow) || casRow == nullptr) return 0;
  // The name is copied before CloseAll because it is needed after the chooser it was looked up
  // through is closed.
  const std::wstring name = casRow->name;
  chooser->CloseAll();
  TGeometry *app = GeometryDataOf(CurrentApp());
  if (app != nullptr && app->plotView != nullptr) {
    app->plotView->ExecuteFunction(name.c_str());
    app->plotView->flags |= Cwindow::kRepaint;
  }
  return 0;
}

// True while an animation timer runs, or as soon as one object is animated, near the pointer or
// selected. Both the drawing and the clicking of the second button depend on it through ExtraMenu.
bool CGeoPlot2::OptionsShown() const {
  if (animationTimer > 0) return true;
  for (long i = 0; i < geometry->Count(); ++i) {
    const TGeometry::CGeoData &g = *geometry->GeoData[i];
    if ((g.BitField2 & GeoAnimRunning) || (g.selectionFlags & (GeoNearPointer | GeoSelected))) return true;
  }
  return false;
}

const TMenuItem *CGeoPlot2::ExtraMenu() const { return OptionsShown() ? &OptionsButton : nullptr; }
