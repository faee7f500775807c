// The definition popup of a Plot view: a band across the screen just above the soft-key menu that
// shows the traced formula's definition in the live equation display, with a badge in one top
// corner holding the formula's colour pots and its name. It has three modes with a soft-key menu
// each: the definition shown (0), the definition edited as text (1), and sculpting (2), in which a
// sculpting window over the plot lets the curve be dragged and stretched (kit/plot/tools/sculptwin.h).
// Changes reach the app's formula through the view's NewDefnIsOK and SetDefn. The sash, a 2-pixel
// line, stands just above the popup.
#pragma once

#include <cstdint>

#include "kit/formula/brush.h"
#include "kit/plot/tools/eqw_jive.h"
#include "objects/eval/zqobj.h"
#include "widgets/chooser/color_cells.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"

class ABCPlotUI;
class CPlotUI;
class ABCSculpt;
class ABCSculptwin;
class CChoose2;
struct CStrScaff_NC;

class ABCPopupDefn : public Cwindow {
 public:
  enum TMode : int32_t { ModeDefn = 0, ModeEdit = 1, ModeSculpt = 2 };

  // Window flags.
  static constexpr unsigned RedrawPot1 = 0x1000;
  static constexpr unsigned RedrawPot2 = 0x2000;
  static constexpr unsigned RedrawBadge = 0x4000;
  static constexpr unsigned BadgeAtLeft = 0x8000;
  static constexpr unsigned ForSculpting = 0x10000;
  static constexpr unsigned SecondPot = 0x20000;

  // The band's starting place: zero rows on top of the menu bar; it grows upward by PopupHeight.
  static constexpr long kInitialY = 219;
  // The badge's height; the text cursor coming under it moves it to the other corner.
  static constexpr long kBadgeHeight = 27;

  // The popup of the desktop's current Plot view, or null.
  static ABCPopupDefn *This();

  ABCPopupDefn(ABCPlotUI &view, bool forSculpting);
  ~ABCPopupDefn() override;

  void PostConstruction() override;
  // Drawn again whenever a window over it goes.
  void BackingStorePass(const CBackingStore::CParcel &parcel) override;
  // A chooser or picker over the popup and the plot closed: both are drawn again.
  void Exposed();
  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;
  // The popup is part of its view: while it has the keys, so has the view, whose background work
  // goes on.
  bool SetFocused(bool focused) override;

  virtual long PopupHeight() const { return 68; }
  // The label of the badge: the traced formula's name and ": ".
  virtual void AppendEditLabel(const CStrScaff_NC &s) const;
  virtual bool HandleDefnKey(long key);
  // The hooks that customise each mode's menu on its copy.
  virtual void EditMenuHook(TMenuStructure &) {}
  virtual void DefnMenuHook(TMenuStructure &) {}
  virtual void ToSculptMenuHook(TMenuStructure &) {}
  virtual void DidSculptMenuHook(TMenuStructure &) {}
  TMenuStructure CustomizedEditMenu();
  TMenuStructure CustomizedDefnMenu();
  TMenuStructure CustomizedToSculptMenu();
  TMenuStructure CustomizedDidSculptMenu();

  ABCPlotUI &View() const { return view; }
  TMode Mode() const { return mode; }
  CEqwJiveTree &Display() { return display; }
  ABCSculpt *Catalogue() const { return catalogue; }
  ABCSculptwin *Sculptwin() const { return sculptwin; }
  bool Simplifiable() const { return simplifiable; }
  long BadgeWidth() const { return badgeWidth; }
  // The left edge of the badge in the popup.
  long BadgeLeft() const;

  void SetMode(TMode newMode, bool update);
  // The traced formula's definition.
  zqObj LastTracedObj() const;
  void SetDefnFromLastTraced(bool editor);
  // Stores the object as the traced formula when the view accepts it; dropForms deletes the
  // catalogue. Whether it was stored.
  bool SetDefn(const zqObj &object, bool dropForms);
  // Stores the object keeping the chosen form across the change; refill shows it.
  void UpdateDefn(const zqObj &object, bool refill);
  // The catalogue of the traced formula (none in a split view), kept while it still belongs to it.
  void UpdateSculpt();

  // Simplification and forms.
  void AttemptSimplification();
  void Simplify();
  void Form(long key);
  void Form_OK(long index);

  // Colour pots.
  void MeasureBadge();
  void DrawBadge(bool frame, bool pot1, bool pot2);
  void HandleBadgeMouseEvent(const TMouseEvent &event);
  // While the colour grid's selection moves; kNoColour puts the swirled brush back.
  void LiveFeedbackForPotBeingSwirled(unsigned colour);
  void SetColorForPotBeingSwirled(unsigned colour);
  void SetBrushForPotBeingSwirled(TBrush brush);
  unsigned ColorOfPotBeingSwirled() const;
  long PotBeingSwirled() const { return (flags & SecondPot) ? 1 : 0; }

  // Keys of the modes.
  bool HandleEditKey(long key);
  // One step of a held arrow or delete key while editing; 0 stops the repeat.
  static unsigned RepeatingEditKey(Cwindow *window, void *data, long key);
  void StartCopy();
  void LeaveEditingMode();
  void Sculpting_Cancel();

  // The display's text parsed; null (with the syntax error's message) when it does not parse.
  zqObj Parsed();
  void OK();

  // A pinch with a finger over the sculpting window goes to it; whether it went.
  bool ForwardedStretch(TMouseEvent *event, bool captured);

  // Pick, sculpt, pop-down and exit of the menus.
  void Pick(long key);
  void EnterSculpting();

  // The texts the popup's menus and its form chooser return last (the Pick label, a form's row):
  // each is read before the next is asked for.
  static constexpr long kPickLabelRoom = 64, kFormTextRoom = 50;
  wchar_t pickLabel[kPickLabelRoom] = {};
  wchar_t formText[kFormTextRoom] = {};
  // The cells of the colour grid the badge opened, and whether a choice closed it.
  TChoose2GridItem gridCells[kColourGridCells] = {};
  bool gridChosen = false;

 protected:
  // The sculpting window of the view's kind over the area above the sash.
  virtual ABCSculptwin *NewSculptwin(long height) = 0;

  ABCPlotUI &view;

 private:
  void DrawDefn();
  void InstallMenuOfMode();
  // The keys back from the sketch, which took them to repeat a trace key; the repeat goes on.
  void TakeBackKeys();
  // Shows the traced formula when the trace moved to another; whether it did.
  bool FollowTrace();
  static unsigned FollowCB(long id, Cwindow *window);
  // The simplified form of the catalogue, or a null handle.
  zqObj SimplifiedForm();

  TMode mode = ModeDefn;
  TMode returnMode = ModeDefn;
  bool simplifiable = false;
  ABCSculpt *catalogue = nullptr;
  long chosenForm = -1;
  long matchedForm = -1;
  ABCSculptwin *sculptwin = nullptr;
  Cwindow *sash = nullptr;
  long badgeWidth = 0;
  TBrush swirled{};
  CEqwJiveTree display;
  // The traced formula the popup shows; it follows the trace when that changes.
  uint32_t shownFormula;
  long followTimer = 0;
};

// The popup of the 2D views: its sculpting window is the frame-buffer one.
class CPopupDefn : public ABCPopupDefn {
 public:
  CPopupDefn(CPlotUI &view, bool forSculpting);
  // The view as the 2D view it is.
  CPlotUI &Plot() const { return plot; }

 protected:
  ABCSculptwin *NewSculptwin(long height) override;

 private:
  CPlotUI &plot;
};

// The popup of the views of formulas in X: the letter X on the third key while editing.
class CXPopupDefn : public CPopupDefn {
 public:
  using CPopupDefn::CPopupDefn;
  void EditMenuHook(TMenuStructure &menu) override;
};

// The sash: two rows above the popup, in the separator and text colours.
class CSashWindow : public Cwindow {
 public:
  CSashWindow(ABCPlotUI &view, long y);
  void BackingStorePass(const CBackingStore::CParcel &parcel) override;
  bool Draw() override;
  Cbitmap *GetMouseDelegate(long x, long y) override;
  bool PrefersPinch() override { return true; }

 private:
  ABCPlotUI &view;
};
