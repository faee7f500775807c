// The Plot view of a graphing app. It is not a window itself: it owns the windows of the view (the
// sketch that draws the chart and the caption over the soft-key bar), the formulas being plotted,
// the tracing operations and the view-level keys. Exactly one exists at a time; it registers in the
// desktop, and every static callback (soft keys, message boxes) reaches it through BaseThis and
// does nothing when there is none. The calculator's plot state (kit/plot/plot_state.h) outlives it.
//
// ABCPlotUI is the base of every Plot view; CPlotUI the base of the two-dimensional ones, whose
// apps supply their window, formulas and tracing rule (kit/plot/xy/fx_plot_ui.h for graphs over X).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/plot/plot_state.h"
#include "kit/core/quant.h"
#include "ui/gfx/bitmap.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2_obj.h"

class ABCFingerpaintingFactory;
struct CXTCMap;
class ABCPopupDefn;
class CPatWindow;
class CPlotSketch;
class ABCCaption;
class ABCPlotUI;
class ABCAutoscale;
class Cdialog;
struct TDialogDef;
struct CXTCMap;
struct TDialogEventCallBack;
class CChoose2;
template <class T>
struct TChooserProto;
class CSketchPlotter;
struct CContextual;
struct CStrScaff_NC;
struct TGrapherData;

class CPlotUI;

// The choices of the zoom chooser while it is open.
struct TZoomChoices {
  uint16_t extraCount = 0;
  uint16_t canUndo = 0;
  uint8_t hasAutoscale = 0;
  const uint32_t *extra = nullptr;

  void Init(CPlotUI &view);
  long NumItems() const;
  uint32_t GetChoice(long row) const;
};

// The codes of the Fcn menu's tools: the view's own two here, the x-y views' and the apps' with
// their tools; a list of codes ends with FcnEnd.
enum : uint8_t {
  FcnDefnCaption = 0,
  FcnDefinition = 1,
  FcnEnd = 0xFF,
};

// One tool of the Fcn menu, a row that a view class registers: its code, its label, the exam
// feature that switches it off (0: none), whether the view offers it now (null: always) and what
// choosing it does.
struct TFcnTool {
  uint8_t code;
  TStringID label;
  uint16_t feature;
  bool (*available)(const ABCPlotUI &view);
  void (*run)(ABCPlotUI &view);
};

// The rows a view class registers, then the ones of the class it derives from.
struct TFcnTools {
  const TFcnTool *rows;
  size_t count;
  const TFcnTools *base;
};

// The chooser kinds of a Plot view.
enum TPlotChooser : long {
  ChooserZoom = 1,
  ChooserFcn = 2,
  ChooserAutoscale = 4,
  ChooserFormula = 8,
  ChooserCopy = 10,
  ChooserViews = 11,
};

// One key as the plot's key handlers see it.
struct TKeyDocket {
  explicit TKeyDocket(long code);
  long key;   // the code as received, planes included
  long base;  // the physical key
  long step;  // -1 or +1 for the arrows, -15 or +15 for their alpha-plane forms, else 0
  unsigned long long repeatMask;
};

class ABCPlotUI;

// The class of a member function, for MenuCB.
template <class T>
struct TMemberClass;
template <class C, class R>
struct TMemberClass<R (C::*)()> {
  using type = C;
};

// A soft key's press that calls a member function of the current Plot view, when the view is of
// the member's class; otherwise the press does nothing.
template <auto Member>
bool MenuCB(const TMenuItem *, long);

class ABCPlotUI {
 public:
  // The sketch the view shows its chart in (kit/plot/view/sketch_base.h).
  class ABCSketch;
  // The split table of the Plot-Table layout (kit/plot/view/split_table.h).
  class ABCTable;
  // The cover shown instead of the plot, its message variants and the view's message box
  // (kit/plot/view/curtain.h).
  class CCurtain;
  class CMsgCurtain;
  class CMsgCurtain_StartPlot;
  class CMsgCurtain_PlotSetup;
  class CPlotMessageBox;

  // Start flags.
  static constexpr uint32_t StartLayoutMask = 0x3;
  static constexpr uint32_t StartPopup = 0x4;
  static constexpr uint32_t StartSkipNote = 0x8;

  // The soft-key menus of the view: [0] while it has formulas, [1] while it has none.
  struct TMenus {
    TMenuStructure menu[2];
  };

  // The desktop's current Plot view, or null.
  static ABCPlotUI *BaseThis();

  ABCPlotUI();
  ABCPlotUI(const ABCPlotUI &) = delete;
  ABCPlotUI &operator=(const ABCPlotUI &) = delete;
  virtual ~ABCPlotUI();
  // The end of the view when the app changes view.
  virtual void Delete();

  void SetMenus(const TMenus *m) { menus = m; }
  void Start(uint32_t startFlags);
  // Covers the plot with a note whose OK starts the view with the flags (the note skipped); a text
  // id of 0 shows the title alone.
  virtual void ShowStartNote(uint32_t startFlags, unsigned titleId, unsigned textId);
  // The same note with a composed title and no text.
  void ShowStartNoteText(uint32_t startFlags, const wchar_t *title);
  // The colours of the curtain's texture: the foreground, the background, theme shades 1 and 0.
  virtual CXTCMap CurtainTCMap() const;
  // Whether the view's message boxes are drawn without shadow and menu background.
  virtual bool PlainMessageBoxes() const { return false; }
  // The curtain shown instead of the plot (the view owns it), and its end.
  CCurtain *Curtain() const { return curtain; }
  void SetCurtain(CCurtain *c) { curtain = c; }
  void RemoveCurtain();

  // The cooperative (background) action of views that compute while the user looks: switched on
  // while the view has the keys (unless locked), off while a chooser, dialog or message has them.
  // CooperativeActionToggled runs at each switch; a view that computes in the background answers
  // yes to UsesBackgroundPlotting and arms or stops its work there. The base retraces in place
  // when the action comes on after StaleSnap noted that the trace's snap is out of date.
  virtual bool UsesBackgroundPlotting() const { return false; }
  virtual void CooperativeActionToggled();
  bool CooperativeActionOn() const { return cooperativeAction; }
  void LockCooperativeAction(bool locked) { cooperativeLock = locked; }
  // A view that keeps a search of its trace also drops it here.
  virtual void StaleSnap() { snapStale = true; }
  // The caption's focus rule: the view's focus changed (kit/plot/view/caption.h).
  void FocusChanged(bool gained);
  // Whether the view credits its plotting engine in the caption, once per run (kit/plot/view/caption.h);
  // marking the notice shown ends it for the rest of the run.
  virtual bool ShowsVdrCopyrightNotice() const { return false; }
  void MarkVdrCopyrightNoticeAsShown() { state->creditPhase = TPlotState::NoticeEnded; }

  // Formulas.
  uint64_t FormulaCount() const { return formulas.MainCount(); }
  CFormulaDorm &Formulas() { return formulas; }
  const CFormulaDorm::TAccess *Access() const { return access; }
  void DoSetOneFormula(uint64_t n, TZQObj *object);
  virtual void FormulaChanged(uint64_t n);
  void SetOneFormula(uint64_t n, TZQObj *object);
  // Sets formula n, then every formula that may refer to it, so that they are compiled again.
  void SetFormula(uint64_t n, TZQObj *object);
  // Whether formula n's name may occur in the object, looking through stored variables to depth.
  bool FormulaMayOccurIn(uint64_t n, int depth, const TZQObj *object) const;
  // The formula's name and the view's parameters, then suffix, into text (room characters).
  const wchar_t *EQLHS(wchar_t *text, long room, uint64_t n, const wchar_t *suffix) const;
  // The formula's line: its name and the view's parameters, "=" and its definition, the definition
  // cut to limit characters (the last an ellipsis) unless limit is negative, and the whole line to
  // the room.
  const wchar_t *EQLine(wchar_t *text, long room, uint64_t n, long limit) const;

  // Tracing.
  TPlotState &State() { return *state; }
  const TPlotState &State() const { return *state; }
  bool IsTracing() const { return state->IsTracing(); }
  uint32_t LastTracedEQ() const { return state->tracedFormula; }
  void SetLastTracedEQ(uint32_t n) { state->tracedFormula = n; }
  bool ChangeLastTracedEQTo(uint32_t n, bool force);
  bool ShiftTracingEQ(long delta);
  virtual void SetTracing(bool on, bool showCaption);
  void ToggleTracing() { SetTracing(!IsTracing(), !IsTracing()); }
  // The Go To soft key: the view's dialog (none by default: a beep).
  virtual void ShowGoto();

  // Windows.
  ABCSketch *BaseSketch() const { return sketch; }
  // The second sketch of Plot-Detail, the table of Plot-Table and the divider of either; null in
  // the full layout.
  ABCSketch *BaseDetail() const { return detail; }
  // The sketches when they are 2D ones, else null (kit/plot/sketch/sketch.h).
  CPlotSketch *Sketch() const;
  CPlotSketch *Detail() const;
  ABCTable *Table() const { return table; }
  CPatWindow *Divider() const { return divider; }
  bool IsSplit() const { return divider != nullptr; }
  // The sketch that is not the one given (the main or the detail sketch), or null.
  ABCSketch *OtherSketch(const ABCSketch *sketch) const;
  ABCCaption *Caption() const { return caption; }
  // A chooser, dialog or message is about to cover the view: the divider and the sketches are told
  // (the caption's side is ABCCaption::CodIsComing).
  void AnnounceTheComingOfCod();
  void SetNewCaption();
  void ShowCaption();
  void HideCaption();
  // The full soft-key menu in place of the caption, and back.
  void MaximizeMenu();
  void MinimizeMenu();
  // The press of the key that shows the full menu: it ends the caption's credit notice first.
  void MaximizeMenuByKey();
  static constexpr bool (*MaximizeMenuCB)(const TMenuItem *, long) = MenuCB<&ABCPlotUI::MaximizeMenuByKey>;
  // The full menu: the first structure while the view has formulas, else the second.
  virtual const TMenuStructure &FullMenu() const;

  // The keys the view handles for its sketch; true when used.
  virtual bool KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags);

  // The text the automated test system reads, which Copy takes too.
  virtual void AppendTestSystemText(const CStrScaff_NC &s) const;
  void AppendTestSystemText_Tracing(const CStrScaff_NC &s) const;
  virtual void AppendTestSystemText_Range(const CStrScaff_NC &s) const = 0;

  // A new sculpt object of formula n (the caller owns it); none in views that cannot sculpt.
  virtual class ABCSculpt *Sculpt(uint64_t) { return nullptr; }

  // The definition popup (kit/plot/tools/popup_defn.h): the one open, a new one of the view's kind (none
  // by default), opening it (for sculpting: straight into sculpting when the formula allows),
  // closing it keeping the definition in the caption (HidePopupDefn) or with the caption (Exit).
  ABCPopupDefn *Popup() const { return popup; }
  void SetPopup(ABCPopupDefn *p) { popup = p; }
  virtual ABCPopupDefn *NewPopupDefn(bool) { return nullptr; }
  void ShowPopup(bool forSculpting);
  void HidePopupDefn();
  void ExitPopupDefn();
  // Whether an edited definition may become the traced formula; storing it into the app.
  virtual bool NewDefnIsOK(const TZQObj *object) const;
  bool SetDefn(TZQObj *object);
  // Whether the popup's colour grid recolours the curve while its selection moves.
  virtual bool UsesLiveColorGrid() const { return false; }
  // Marks the sketch and the caption for redraw.
  void Repaint();

  // The Fcn menu: the tools the view's class registers, the one of a code (null for none), the
  // codes offered now (by default every registered tool that is available, in order) and running
  // a code's tool (a code without one beeps).
  static constexpr size_t kMaxFcnTools = 24;
  virtual const TFcnTools &FcnTools() const;
  const TFcnTool *FcnToolOf(uint8_t code) const;
  virtual const uint8_t *Fcn_CurrentlyAvailable() const;
  virtual void Fcn_Do(uint8_t item);
  void ShowFcnMenu();
  // The traced formula's definition in the caption under the minimal menu.
  void ShowDefnCaption();
  // The keys of a tool or result mode, before the sketch's own; true when used.
  virtual bool ToolKeyEvent(long key);
  // Puts a caption of the view's own in place of the current one (which is deleted).
  void ReplaceCaption(ABCCaption *made);

  // Choosers (kit/plot/view/plot_menus.cpp): the prototype of a kind (null for none), and opening one at a
  // soft key (6 centred); a kind without a prototype, or refused, beeps.
  virtual const TChooserProto<ABCPlotUI> *ChooserProto(long kind) const;
  CChoose2 *ShowChooser(long kind, long key);
  // The Fcn code that is on now (FcnEnd for none).
  virtual uint8_t Fcn_CurrentlyOn() const { return FcnEnd; }
  long Fcn_NumItems() const;
  // The Fcn chooser's row it hands out last: the label of the row's tool, greyed when the exam
  // forbids it; the chooser reads it before asking for the next.
  mutable TChoose2Item fcnShown{};
  long Fcn_InitialSelection() const;
  long Fcn_CurrentIndexFor(uint8_t code) const;
  void Fcn_HandleOK(long row);
  long Sel_InitialSelection(uint8_t &flags) const;
  // A formula chosen in the formula-selection chooser (by default: it becomes the traced one).
  virtual void Sel_OK(long row);
  // Writes a warning titled by one string and saying another over the view.
  void ShowWarning(unsigned titleId, unsigned textId);

  // Animation (kit/plot/view/animation.cpp): the blinking cursor, the crosshair marks and the animated caption
  // step together through six phases on one timer, which runs only while a flag is set.
  struct CAnim {
    static constexpr uint64_t Blink = 1, Crosshair = 2, CaptionSteps = 4;
    long timer = 0;
    uint64_t flags = 0;
    long step = 0;
    uint64_t phase = 0;
    // Deletes the timer and, when a flag is set, takes a new one due in 1 ms.
    void Restart();
    void Stop();
    static unsigned Animate(long id, Cwindow *window);
  };
  CAnim &Anim() { return anim; }
  const CAnim &Anim() const { return anim; }
  bool BarberpolesOn() const { return (anim.flags & CAnim::Crosshair) != 0; }
  // Flips the crosshair marks and restarts the animation.
  void ToggleBarberpoles();
  // One animation step: the next period in ms, 0 to stop.
  virtual unsigned Animate();

  // The contextual menu of the Menu key (kit/plot/view/contextual.cpp): the view names its candidates in a
  // fixed order; the one of the highest priority opens selected.
  virtual void ContextualCensus(CContextual &census);
  void ShowContextualMenu();
  // A choice in the menu (row of the chooser that sent event): 0 when handled, else the event to
  // go on with (an entry that opens a submenu).
  long HandleContextualChooseSelection(CChoose2 *chooser, long event);
  // Where a setup problem is mended: the Plot Setup page whose dialog handler is handler (none:
  // the first page) and, when label is not 0, the field of that label on it.
  struct CDialogDest {
    bool (*handler)(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) = nullptr;
    uint32_t label = 0;
    // Selects the page and the field on the dialog that has the keys.
    void TakeMeThere() const;
  };
  // A setup problem that keeps the view from plotting: its string id (0: none) and where it is
  // mended.
  struct CPlotSetupErr {
    uint32_t id = 0;
    CDialogDest dest;
  };
  // Switches the current app to its Plot Setup view on the destination's page and field.
  static void VisitPlotSetup(CDialogDest dest);
  // The Plot Setup page that holds the background image (by default the shared image page).
  virtual CDialogDest BackgroundImageDest() const;
  // Plot Setup, where the background image is chosen.
  void BackgroundImage();

  // The view's dialogs: the definition of an id (none by default), and one opened on the desktop
  // with its fields filled in (null for an id without a dialog).
  virtual const TDialogDef *DialogProto(unsigned char id) const;
  Cdialog *ShowDialog(unsigned char id);
  // A dialog of the view opened on the desktop, the view told of the cover first; null when it
  // could not open.
  Cdialog *OpenDialog(const TDialogDef &def);

  // The copy chooser of Shift View (kit/plot/view/copy.cpp): the plot into G1-G9, then the trace value and
  // the strike point to the clipboard.
  void CopyScreen(int n);
  long Copy_NumItems() const;
  const wchar_t *Copy_ItemText(long row) const;
  void Copy_OK(long row);
  virtual long Copy_Trace_NumItems() const { return 0; }
  virtual long Copy_Strike_NumItems() const { return 0; }
  virtual const wchar_t *Copy_Trace_ItemText(long) const { return L""; }
  virtual const wchar_t *Copy_Strike_ItemText(long) const { return L""; }
  virtual void Copy_Trace_OK(long) {}
  virtual void Copy_Strike_OK(long) {}
  // The split table's part of the copy chooser: a view that shows one adds the table selection as
  // the last row, which copies the table's selection (its first and last column).
  virtual bool HasSplitTable() const { return table != nullptr; }
  virtual void CopyTableSelection();

  // Autoscale (kit/plot/view/autoscale.cpp): the view's autoscale object, made on first use (null for views
  // without one), and whether one is pending.
  ABCAutoscale *TheAutoscale();
  ABCAutoscale *Autoscale() const { return autoscale; }
  void ForgetAutoscale(ABCAutoscale *a) {
    if (autoscale == a) autoscale = nullptr;
  }
  bool WillAutoscale() const { return (state->flags & TPlotState::AutoscalePending) != 0; }
  virtual ABCAutoscale *NewAutoscale() { return nullptr; }

  // Appends "(X)" and the like after a formula's name.
  virtual void AppendEQLHSParams(const CStrScaff_NC &s) const = 0;
  virtual THelpID HelpID() const = 0;
  virtual unsigned PreparatoryNoteID() const { return 0x1C6F; }
  // A value of the independent variable at the trace and the traced formula there.
  virtual zqreal EvalTracingValue() = 0;

 protected:
  // The sketch and the split table of a plan; a view without a split table answers null, and its
  // Plot-Table layout shows the sketch and the divider alone.
  virtual ABCSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) = 0;
  virtual ABCTable *NewTable(const Cbitmap::TDesktopPlan &) { return nullptr; }
  static CPatWindow *NewDivWindow(const Cbitmap::TDesktopPlan &plan, bool forTable);
  virtual ABCCaption *NewCaption();
  // The setup problem that keeps the view from plotting, if any.
  virtual CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) = 0;
  virtual void Start_CreateSubwindows(uint32_t startFlags);
  // Before the first plot: the note shown when there is nothing to plot.
  virtual void PreparatoryNote(uint32_t startFlags);
  // The identity of the current app instance (0 without one).
  static uint32_t CurrentAppIdentity();

  CFormulaDorm formulas;
  const CFormulaDorm::TAccess *access = nullptr;
  const TMenus *menus = nullptr;
  ABCSketch *sketch = nullptr;
  ABCSketch *detail = nullptr;
  ABCTable *table = nullptr;
  CPatWindow *divider = nullptr;
  ABCCaption *caption = nullptr;
  // The cover shown instead of the plot, while a note or a setup problem is up.
  CCurtain *curtain = nullptr;
  ABCAutoscale *autoscale = nullptr;
  ABCPopupDefn *popup = nullptr;

 public:
  // The sketch-to-fit window over the view while it is open; it ends with the view.
  Cwindow *fingerpainting = nullptr;

 protected:
  bool captionShown = false;
  bool beingDestroyed = false;
  CAnim anim;
  // Whether the cursor blinks (Cursor setting 2).
  virtual bool CursorBlinks() const { return false; }

 private:
  TPlotState ownState;
  TPlotState *state;
  mutable uint8_t fcnOffered[kMaxFcnTools + 1] = {};
  bool cooperativeAction = false;
  bool cooperativeLock = false;
  bool snapStale = false;
};

template <auto Member>
bool MenuCB(const TMenuItem *, long) {
  using TView = typename TMemberClass<decltype(Member)>::type;
  if (TView *view = dynamic_cast<TView *>(ABCPlotUI::BaseThis())) (view->*Member)();
  return true;
}

class CPlotUI : public ABCPlotUI {
 public:
  // The sketch of two axes the 2D views drive (kit/plot/view/sketch_2d.h).
  class CSketch;
  // The split table of the 2D views (kit/plot/view/split_table.h).
  class CTable;
  // The caption of the views of pairs X(T), Y(T) (kit/plot/popa/popa_plot_ui.h).
  class CParametricCaption;

  // The sketches as the view drives them (kit/plot/view/sketch_2d.h).
  CSketch *Sketch2D() const;
  CSketch *Detail2D() const;

  // Whether a Plot view can open: the desktop exists.
  static bool CanOpen();
  CPlotUI();
  void Delete() override;

  // Loads the formulas of the slots whose bit is set in mask, over the view's variable.
  void SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask);
  // The app's plot settings; the view keeps no copy.
  virtual const TGrapherData &GrapherData() const = 0;
  // The app's plot settings to change (zooms, scrolls and pinches write the window back); null when
  // they cannot change.
  virtual TGrapherData *WritableGrapherData() { return nullptr; }
  virtual const wchar_t *GetVariableName() const = 0;
  // The variable the formulas are loaded over: a reference to the one GetVariableName names.
  virtual zqObj VariableObj() const { return zqObj::Variable(GetVariableName()); }
  virtual TRange<zqreal> StoredVRange() const = 0;
  virtual zqreal StoredVStep() const = 0;
  TRange<zqreal> VRange() const;
  zqreal VStep() const;
  // Draws every formula to show with the plotter.
  virtual void DrawPlots(CSketchPlotter &plotter) = 0;
  // Whether the view has ornaments painted over the plot (the sketch's PaintOrnaments), which come
  // off while the sketch's pixels change (CPlotSketch::CFlicker).
  virtual bool WantsOrnaments() const { return false; }
  // The decorator flags of the chart (kit/plot/framebuffer/decorator.h) from the app's plot settings
  // word: axes with their ticks, labels, grid dots and grid lines.
  virtual unsigned PlotterFlags() const;

  // The strike point: the point the cursor designates.
  const zqreal &StrikeX() const { return strikeX; }
  const zqreal &StrikeY() const { return strikeY; }
  // Sets it, stores it into X and Y at Home, and updates the trace from it when asked.
  void SetStrike(const zqreal &x, const zqreal &y, bool updateTracing);
  virtual void UpdateTracingFromStrike() {}
  virtual void UpdateHomeTracingVariable();
  // Stores the strike point into X and Y at Home (views of other axes store theirs).
  virtual void UpdateHomeStrikeVariables();
  static void UpdateHomeVariable(const wchar_t *name, const zqreal &value);
  void SetV(const zqreal &value);
  // The tracing value becomes value when it lies below it.
  void RaiseVTo(const zqreal &value);
  virtual bool CanSetTraceTo(const zqreal &) const { return true; }
  // The sketch-to-fit factory of the view (the caller deletes it); none by default.
  virtual ABCFingerpaintingFactory *NewFingerpaintingFactory() { return nullptr; }
  bool SetTraceTo(const zqreal &value, bool warn);

  // Zoom (kit/plot/view/zoom.cpp). Zoom by CalcZoomRect flags on the main sketch; ZoomTo a window: 1 when
  // refused (with the warning), 3 when a detail sketch was zoomed, else 2.
  const TChooserProto<ABCPlotUI> *ChooserProto(long kind) const override;
  int Zoom(unsigned flags);
  // The zoom keys while the cursor is free: 0 when not used, else the answer of ZoomTo.
  int KeyEvent_Gaze(const TKeyDocket &docket, unsigned modeFlags);
  int ZoomTo(const TDRect &window, unsigned zoomFlags);
  void UnZoom();
  bool CanUnZoom() const;
  // Puts the extra rows of the zoom chooser (kinds after Autoscale) into its choices.
  virtual void SetZoomOptChoices(TZoomChoices &choices) const;
  // Extra pixel columns counted in the sketch's x range (none in a split layout).
  virtual long ExtraColumns() const { return 1; }
  // The split table follows the tracing value; with keep the rows stay where they are.
  void UpdateTable(bool keep);
  // The zoom factors dialog (kit/plot/view/zoom_factors.cpp).
  static const TDialogDef zoom_factors_dialog_proto;
  Cdialog *ShowZoomFactors();
  static bool HandleZoomFactorsEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
  // 0 when the factor may be stored, else the id of the refusal.
  static TStringID ValidateZoomFactorsReal(long field, const zqreal &value);
  static bool ZoomFactorsExit(Cdialog *&dialog, bool accepted);

  // Go To: the value of the trace (while tracing) or the strike point (not tracing) typed in a
  // dialog.
  zqreal GetInitialGotoValue() const { return State().tracingValue; }
  void Goto(const zqreal &value);
  void Gotoxy(const zqreal &x, const zqreal &y);
  void ShowGoto() override;

  bool KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags) override;

  // Box zoom (kit/plot/view/box_zoom.cpp): a sketch mode in which the cursor fixes one corner, then the
  // other, and the box between them becomes the window.
  struct TZoomBox {
    bool active = false;
    TPixL first{0, 0}, moving{0, 0};
    // Both corners differ in column and in row.
    bool HasSize() const { return first.x != moving.x && first.y != moving.y; }
  };
  bool IsBoxing() const { return boxing; }
  const TZoomBox &Box() const { return box; }
  void ZoomBox_Start();
  void ZoomBox_FirstCornerOK();
  void ZoomBox_SecondCornerOK();
  void ZoomBox_Cancel();
  void ZoomBox_Cleanup();
  void ZoomBox_UpdateMenu();
  // The moving corner follows the cursor.
  void SetBoxingCorner(TPixL p);
  // The first corner at the pixel of its values again after a zoom.
  void ZoomBox_Postzoom();
  // The corners follow the chart when it scrolls.
  void ZoomBox_Postscroll(TPixL delta);

  // Copy rows: the trace value (views whose trace variable is not the strike x), then the strike
  // point named by its axes.
  virtual const wchar_t *XAxisName() const { return L"X"; }
  virtual const wchar_t *YAxisName() const { return L"Y"; }
  // The label of the trace-copy row: the traced variable of views whose trace variable is not the
  // strike x (Parametric, Polar, Sequence); null for no trace row.
  virtual const wchar_t *TracedVariableName() const { return nullptr; }
  long Copy_Trace_NumItems() const override { return TracedVariableName() ? 1 : 0; }
  long Copy_Strike_NumItems() const override { return 2; }
  const wchar_t *Copy_Trace_ItemText(long) const override {
    const wchar_t *name = TracedVariableName();
    return name ? name : L"";
  }
  const wchar_t *Copy_Strike_ItemText(long i) const override { return i == 0 ? XAxisName() : YAxisName(); }
  void Copy_Trace_OK(long i) override;
  void Copy_Strike_OK(long i) override;
  // Animates only while the sketch shows the cursor as the key target.
  unsigned Animate() override;

  void AppendTestSystemText_Range(const CStrScaff_NC &s) const override;
  void AppendEQLHSParams(const CStrScaff_NC &s) const override;
  zqreal EvalTracingValue() override;

 protected:
  CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) override;
  bool CursorBlinks() const override;

 private:
  void ZoomBox_End();

  bool boxing = false;
  TZoomBox box;
  // The first corner's values, unset until it is fixed.
  zqreal boxX = ZQ_NaN, boxY = ZQ_NaN;
  zqreal strikeX = ZQ_NaN;
  zqreal strikeY = ZQ_NaN;

 public:
  // What the open zoom chooser lists, set as it opens.
  TZoomChoices zoomChoices;
  // The Goto dialog's label: the variable's name cut to the label's width.
  wchar_t gotoLabel[64] = {};
};

// The Plot view soft keys (labels and actions on the current view).
extern const TMenuItem mi_zoom, mi_trace, mi_goto, mi_fcn, mi_fingerpaint, mi_min_menu, mi_max_menu;
// Defn: the traced formula's definition in the caption under the minimal menu.
extern const TMenuItem mi_defn_caption;
// Defn: the traced formula's definition in the popup (kit/plot/tools/popup_defn.h).
extern const TMenuItem mi_defn_popup;
// The relational tests: the quick chooser of the comparison operators, typed into the key target.
extern const TMenuItem mi_tests;
// Plot-Detail: the detail sketch's window becomes the main sketch's.
extern const TMenuItem mi_copy_plot;
// The crosshair key: a cross, with a bullet while the marks are on.
extern const TMenuItem mi_toggle_barberpoles;
bool Draw_ToggleBarberpoles(const TMenuItem *item, long key, Cbitmap *b, long x, long y, long width, long height);
extern const TMenuStructure min_menu;
