// The command bar below the Geometry Plot view: the commands button, the pointer's coordinates
// and the names of the objects near it; with a tool, a prompt line above with the tool's prompt
// and the value it would produce.
#pragma once

#include "apps/geometry/geometry_plot.h"
#include "ui/windows/window.h"

struct TParserChooseDefs;
class CChoose2;

// The geometry command groups of the command menu and of the app-function listing.
constexpr long GeoCommandGroupCount = 10;
// The CAS table's segments after the first that the command menu lists: the second holds the
// commands of the geometry views (the zooms and the slider).
constexpr long GeoCommandCasSegments = 1;
// The first group, the commands of the geometry views, is no app function: the app-function
// listing starts after it.
constexpr long GeoViewCommandGroups = 1;
extern const TParserChooseDefs GeoCommandGroups[GeoCommandGroupCount];

// The View key's menu: the commands of the geometry views (zooms and the slider), open at once.
void OpenGeoViewCommands();

class CGeoPlot2::CGeoMenuObject : public Cwindow {
 public:
  static constexpr long MenuLine = 21, ButtonWidth = 52, NamesLength = 100;

  explicit CGeoMenuObject(CGeoPlot2 *plot);
  ~CGeoMenuObject() override;

  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;

  // The names of the objects near the pointer rebuilt.
  void UpdateSelectedObject();
  // The geometry command menu opened (or the tool's replacement of the button clicked).
  bool StartCommandMenu();
  // One text of the bar in a space of the given width at x, scrolled by offset when it does not
  // fit (scrolls says so).
  void DisplayScrolledText(const wchar_t *text, long offset, long textWidth, long font, long x, long y, long space,
                           bool &scrolls, bool plainFit);
  // The split of the prompt line between a prompt and a value of those widths on a bar of width w.
  static long Split(long promptWidth, long valueWidth, long w);
  // The marquee's tick: each text that does not fit scrolls a pixel further (after its end and a
  // gap of MarqueeGap it starts again); the next period while one still does not fit, else 0 and
  // the timer ends.
  static unsigned MarqueeTick(long id, Cwindow *window);
  static constexpr long MarqueeGap = 10;
  static constexpr unsigned MarqueeStart = 10, MarqueePeriod = 30;

  wchar_t nearNames[NamesLength] = {};
  wchar_t *valueText = nullptr;
  const wchar_t *promptText = nullptr;
  long nearScroll = 0, nearWidth = 0;
  long promptScroll = 0, promptWidth = 0;
  long valueScroll = 0, valueWidth = 0;
  long buttonsEnd = ButtonWidth + 2;
  long nearX = 0;
  long split = 0;
  bool scrolls[3] = {};
  long scrollTimer = -1;
  CGeoPlot2 *plot;

 private:
  long TextWidth(const wchar_t *text) const;
  void DrawPromptLine();
};

// The command menu's answer to a choice: at the top level the group opens; in a group the tool of
// the chosen command starts.
long GeoMenuOnEvent(CChoose2 *chooser, long event, void *data);
