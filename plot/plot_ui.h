// The Plot view of a graphing app. It is not a window itself: it owns the windows of the view (the
// sketch that draws the chart and the caption over the soft-key bar), the formulas being plotted,
// the tracing operations and the view-level keys. Exactly one exists at a time; it registers in the
// desktop, and every static callback (soft keys, message boxes) reaches it through BaseThis and
// does nothing when there is none. The calculator's plot state (plot/plot_state.h) outlives it.
//
// ABCPlotUI is the base of every Plot view; CPlotUI the base of the two-dimensional ones, whose
// apps supply their window, formulas and tracing rule (plot/fx_plot_ui.h for graphs over X).
#pragma once

#include <cstdint>

#include "apps/formula/dorm.h"
#include "plot/plot_state.h"
#include "plot/quant.h"
#include "ui/windows/menu.h"

class CPlotSketch;
class ABCCaption;
class CSketchPlotter;
struct CStrScaff_NC;
struct TGrapherData;

// The codes of the Fcn menu's items; a list ends with FcnEnd.
enum TFcnItem : uint8_t {
  FcnDefinition = 1,
  FcnSketch = 2,
  FcnSculpt = 3,
  FcnRoot = 4,
  FcnIntersection = 5,
  FcnSlope = 6,
  FcnSignedArea = 7,
  FcnExtremum = 8,
  FcnTangent = 9,
  FcnEnd = 13,
};

// One key as the plot's key handlers see it.
struct TKeyDocket {
  explicit TKeyDocket(long code);
  long key;   // the code as received, planes included
  long base;  // the physical key
  long step;  // -1 or +1 for the arrows, -15 or +15 for their alpha-plane forms, else 0
  unsigned long long repeatMask;
};

class ABCPlotUI {
 public:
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

  // Tracing.
  TPlotState &State() { return *state; }
  const TPlotState &State() const { return *state; }
  bool IsTracing() const { return state->IsTracing(); }
  uint32_t LastTracedEQ() const { return state->tracedFormula; }
  void SetLastTracedEQ(uint32_t n) { state->tracedFormula = n; }
  bool ChangeLastTracedEQTo(uint32_t n, bool force);
  bool ShiftTracingEQ(long delta);
  virtual void SetTracing(bool on, bool showCaption);

  // Windows.
  CPlotSketch *Sketch() const { return sketch; }
  ABCCaption *Caption() const { return caption; }
  void SetNewCaption();
  void ShowCaption();
  void HideCaption();
  // The full soft-key menu in place of the caption, and back.
  void MaximizeMenu();
  void MinimizeMenu();
  const TMenuStructure &FullMenu() const;

  // The keys the view handles for its sketch; true when used.
  virtual bool KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags);

  // The text the automated test system reads.
  void AppendTestSystemText(const CStrScaff_NC &s) const;
  void AppendTestSystemText_Tracing(const CStrScaff_NC &s) const;
  virtual void AppendTestSystemText_Range(const CStrScaff_NC &s) const = 0;

  // The Fcn menu.
  virtual const uint8_t *Fcn_CurrentlyAvailable() const;
  virtual void Fcn_Do(uint8_t item);
  void ShowFcnMenu();
  // The keys of a tool or result mode, before the sketch's own; true when used.
  virtual bool ToolKeyEvent(long key);
  // Puts a caption of the view's own in place of the current one (which is deleted).
  void SetCaption(ABCCaption *made);

  // Appends "(X)" and the like after a formula's name.
  virtual void AppendEQLHSParams(const CStrScaff_NC &s) const = 0;
  virtual THelpID HelpID() const = 0;
  virtual unsigned PreparatoryNoteID() const { return 0x1C6F; }
  // A value of the independent variable at the trace and the traced formula there.
  virtual zqreal EvalTracingValue() = 0;

 protected:
  virtual CPlotSketch *NewSketch() = 0;
  virtual ABCCaption *NewCaption();
  // 0, or the string id of a setup problem that keeps the view from plotting.
  virtual unsigned PlotSetupErrMessage(uint32_t startFlags) = 0;
  virtual void Start_CreateSubwindows(uint32_t startFlags);
  // Before the first plot: the note shown when there is nothing to plot.
  virtual void PreparatoryNote(uint32_t startFlags);
  // The identity of the current app instance (0 without one).
  static uint32_t CurrentAppIdentity();

  CFormulaDorm formulas;
  const CFormulaDorm::TAccess *access = nullptr;
  const TMenus *menus = nullptr;
  CPlotSketch *sketch = nullptr;
  ABCCaption *caption = nullptr;
  // The note shown instead of the plot (a message box the desktop owns), while it is up.
  Cwindow *curtain = nullptr;
  bool captionShown = false;
  bool beingDestroyed = false;

 private:
  static void NoteDone(Cwindow *previous, bool ok, void *userData);

  TPlotState ownState;
  TPlotState *state;
  uint32_t noteFlags = 0;
};

class CPlotUI : public ABCPlotUI {
 public:
  // Whether a Plot view can open: the desktop exists.
  static bool CanOpen();
  CPlotUI();
  void Delete() override;

  // Loads the formulas of the slots whose bit is set in mask, over the view's variable.
  void SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask);
  // The app's plot settings; the view keeps no copy.
  virtual const TGrapherData &GrapherData() const = 0;
  virtual const wchar_t *GetVariableName() const = 0;
  virtual TRange<zqreal> StoredVRange() const = 0;
  virtual zqreal StoredVStep() const = 0;
  TRange<zqreal> VRange() const;
  zqreal VStep() const;
  // Draws every formula to show with the plotter.
  virtual void DrawPlots(CSketchPlotter &plotter) = 0;
  unsigned PlotterFlags() const;

  // The strike point: the point the cursor designates.
  const zqreal &StrikeX() const { return strikeX; }
  const zqreal &StrikeY() const { return strikeY; }
  // Sets it, stores it into X and Y at Home, and updates the trace from it when asked.
  void SetStrike(const zqreal &x, const zqreal &y, bool updateTracing);
  virtual void UpdateTracingFromStrike() {}
  virtual void UpdateHomeTracingVariable();
  void UpdateHomeStrikeVariables();
  static void UpdateHomeVariable(const wchar_t *name, const zqreal &value);
  void SetV(const zqreal &value);
  virtual bool CanSetTraceTo(const zqreal &) const { return true; }
  bool SetTraceTo(const zqreal &value, bool warn);

  void ToggleTracing() { SetTracing(!IsTracing(), !IsTracing()); }

  // Go To: the value of the trace (while tracing) or the strike point (not tracing) typed in a
  // dialog.
  zqreal GetInitialGotoValue() const { return State().tracingValue; }
  void Goto(const zqreal &value);
  void Gotoxy(const zqreal &x, const zqreal &y);
  void ShowGoto();

  // Computed solutions of the traced formula, from the tracing value: kind 0 root, 1 extremum,
  // 2 + n intersection with formula n (n = the formula count: the x axis).
  struct TSolnState {
    uint64_t kind = 0;
    int32_t code = -1;
    zqreal value = ZQ_NaN;
    bool shown = false;
  };
  const TSolnState &Soln() const { return soln; }
  void GotoRoot();
  void GotoExtremum();
  void GotoIntersection(uint64_t n);
  void GotoSoln(const zqObj &object);
  void GotoComputedSoln();
  void Soln_OK();
  // Stores a found solution into the app's result variables.
  virtual void UpdateProgVar(uint64_t kind, const zqreal &value) {}
  bool ToolKeyEvent(long key) override;
  bool KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags) override;
  void AppendTestSystemText_Range(const CStrScaff_NC &s) const override;
  void AppendEQLHSParams(const CStrScaff_NC &s) const override;
  zqreal EvalTracingValue() override;

 protected:
  unsigned PlotSetupErrMessage(uint32_t startFlags) override;

 private:
  zqreal strikeX = ZQ_NaN;
  zqreal strikeY = ZQ_NaN;
  TSolnState soln;
};

// The Plot view soft keys (labels and actions on the current view).
extern const TMenuItem mi_zoom, mi_trace, mi_goto, mi_fcn, mi_fingerpaint, mi_min_menu, mi_max_menu;
extern const TMenuStructure min_menu;
