// The live equation display of the definition popup: a formula shown as a two-dimensional
// expression in which some numbers are live. Each live number is a display slot holding a real and
// its text; the tree holds dynamic nodes that draw the slot's current text, so a number can change
// many times a second (while a curve is dragged) without the expression being parsed or laid out
// again. Slot 0, the special, is the number the current drag changes (underlined with a solid
// bar); slots 1 to 5, the noted, are numbers the formula carries that the drag leaves alone
// (underlined with a dotted stubble). A node is as wide as the widest text its slot has shown, so a
// narrower value is centred in that width and only a wider one lays the expression out again.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/formula/formula.h"
#include "eqw/nodes/bitmap.h"
#include "eqw/tree.h"
#include "objects/eval/zqobj.h"

class Cwindow;
struct TTexture;

class CEqwJiveTree : private CEqw5Tree {
 public:
  class ABCDynamicReal;

  // One live number: its value (whose address the formula objects built from it carry), its text
  // in the current number format, the widest text width seen since the last reset and the nodes
  // that show it.
  class CDisplayZQReal {
   public:
    static constexpr long kTextRoom = 30;

    CDisplayZQReal();
    ~CDisplayZQReal();
    CDisplayZQReal(const CDisplayZQReal &) = delete;
    CDisplayZQReal &operator=(const CDisplayZQReal &) = delete;

    // Stores v and makes its text, measured as the window draws it; a text wider than any before
    // widens the nodes (they lay out again). True when the widest width grew.
    bool ChangeValue(const zqreal &v, const Cbitmap &window);
    // Renders every positioned node with erasing, last first.
    void Refresh(Cbitmap &window);
    void RequestLayout();
    void Unpositioned();
    // The smallest shift that brings one of the nodes into r (left, top, right, bottom), the later
    // node on ties; (0, 0) without nodes.
    void GetMinShiftToInto(long left, long top, long right, long bottom, long &dx, long &dy) const;
    // The value as a real object for a formula (the slot keeps it).
    zqObj Obj() { return zqObj(value.Obj()); }
    const zqreal &Value() const { return value.value; }
    const wchar_t *Text() const { return text; }
    long Widest() const { return widest; }
    long CentreOffset() const { return centre; }
    void ResetWidest() { widest = 0; }
    const std::vector<ABCDynamicReal *> &Nodes() const { return nodes; }

   private:
    friend class ABCDynamicReal;
    COwnedZQReal value;
    wchar_t text[kTextRoom] = {};
    long widest = 0;
    long centre = 0;
    std::vector<ABCDynamicReal *> nodes;
  };

  // A node of the expression that shows one slot; its owner draws it.
  class ABCDynamicReal : public CEqw5Tree::ABCDynamic {
   public:
    explicit ABCDynamicReal(CDisplayZQReal *slot);
    ~ABCDynamicReal() override;
    // The layout width is the slot's widest text.
    void LayoutContent(CLayoutInfo &info) override;
    // The box the layout gave; the node draws itself there without erasing.
    void DrawContent(const DynamicDrawInfo &info) override;
    virtual void Render(Cbitmap &bitmap, bool erase) const = 0;
    // The slot's text at the box, centred in the widest width.
    void RenderStrung(Cbitmap &bitmap) const;
    bool Positioned() const { return w != 0; }
    void Unposition() { w = 0; }
    void Detach() { slot = nullptr; }

    long x = 0, y = 0, w = 0, h = 0;

   protected:
    CDisplayZQReal *slot;
  };

  class CTheSpecial : public ABCDynamicReal {
   public:
    using ABCDynamicReal::ABCDynamicReal;
    ABCDynamic *CloneContent() const override { return new CTheSpecial(slot); }
    void Render(Cbitmap &bitmap, bool erase) const override;
  };

  class CTheNoted : public ABCDynamicReal {
   public:
    using ABCDynamicReal::ABCDynamicReal;
    ABCDynamic *CloneContent() const override { return new CTheNoted(slot); }
    void Render(Cbitmap &bitmap, bool erase) const override;
    // The dotted underline: a 6 by 6 pattern of the theme's text, background, selection and
    // highlight colours.
    static const TTexture stubble;
  };

  static constexpr long kSlots = 6;
  // State flags.
  static constexpr uint8_t ValuesChanged = 0x1;
  static constexpr uint8_t Relayout = 0x2;
  static constexpr uint8_t KeepSpecialInView = 0x4;
  static constexpr uint8_t Edited = 0x8;

  explicit CEqwJiveTree(Cwindow &window);
  ~CEqwJiveTree() override;

  void UpdateContainerSize();
  // Replaces the content with the object in editor or viewer mode; keepPosition keeps the scroll.
  void Set(const zqObj &object, bool editor, bool keepPosition);
  // Gives the special a new value: a relayout when its text outgrew the widest, else only the
  // live numbers redraw.
  void ChangeTheSpecial(const zqreal &v);
  // Refills noted slot index (1 to 5) with v, its widest width reset; the slot is returned so that
  // its value can go into a formula.
  CDisplayZQReal &SetTheNoted(long index, const zqreal &v);
  CDisplayZQReal &Slot(long index) { return slots[index]; }
  CDisplayZQReal &Special() { return slots[0]; }

  // Lays the tree out and scrolls it so that a node of the special shows, 5 pixels in.
  void BringInTheSpecial();
  // Lays the tree out when it must; whether Draw has something to draw.
  bool DrawPrep();
  void Draw();
  // Sets relayout, forgetting every node's box.
  void SetRelayout();

  // The tree's key, text and mouse handlers: a handled event stops keeping the special in view and
  // lays the tree out again.
  bool KeyEventJive(TKeyEvent *event);
  bool TextEventJive(TTextEvent *event);
  bool MouseEventJive(TMouseEvent *event);

  uint8_t State() const { return state; }
  bool IsEditor() const { return editor.showCursor; }
  using CEqw5Tree::CancelSelection;
  using CEqw5Tree::CopySelectionToClipboard;
  using CEqw5Tree::CutSelectionToClipboard;
  using CEqw5Tree::GetCursorH;
  using CEqw5Tree::GetCursorX;
  using CEqw5Tree::GetCursorY;
  using CEqw5Tree::GetText;
  using CEqw5Tree::GetX;
  using CEqw5Tree::GetY;
  using CEqw5Tree::IsEmpty;
  using CEqw5Tree::IsSelectionEmpty;
  using CEqw5Tree::SelectAll;
  using CEqw5Tree::SetSelectionBegin;
  using CEqw5Tree::SetSelectionEnd;
  using CEqw5Tree::StartSelectionIfNone;
  bool HasSelection() const { return selection != nullptr; }

 protected:
  void GetMargins(int &horizontal, int &vertical) const override;
  void GetCursorMargins(int &horizontal, int &vertical) const override;
  void PasteReal(const zqreal *value, const CCalcPrintData &print, bool showDecimalPoint) override;

 private:
  void Unposition();
  // After a handled event: the special no longer pulled into view, and a relayout.
  void Handled();

  Cwindow &window;
  CDisplayZQReal slots[kSlots];
  uint8_t state = 0;
};
