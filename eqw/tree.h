// The equation-writer document: one editable or viewable tree of nodes with its cursor, its
// selection, its editor attributes and its laid-out geometry.
//
// Trees belong to the firmware thread; their entry points assert it in debug builds.
#pragma once

#include <climits>

#include "ui/gfx/text.h"

// Objects pasted in objects as nodes at most this deep; deeper ones go in as text.
inline constexpr long EqwPasteMaxNesting = 1000;

class Cbitmap;
class CEqw5Node;
class CEqw5NodeText;
class CEqw5NodeLine;
class CActualSelection;
class CCursorCollection;
class CClearQuestion;
class CCalcPrintData;
class Cwindow;
struct TKeyEvent;
struct TClipboard;
struct TMouseEvent;
struct TTextEvent;
struct TZQObj;
struct TCasValue;
struct zqreal;
struct ZQ_Complex;

class CEqw5Tree {
 public:
  enum ExpressionDisplay : int {
    Display2D = 0,
    Display1D = 1,
    Display1DRPN = 2,
    DisplayFollowEntry = 3,
    DisplayFollowTextbook = 4,
  };
  // Bits 0-1 horizontal (2 right, 3 centre), bits 2-3 vertical (8 bottom, 12 centre).
  enum Alignment : int {
    AlignLeft = 0,
    AlignRight = 2,
    AlignCentre = 3,
    AlignBottom = 8,
    AlignMiddle = 12,
    AlignCentred = 15,
  };
  // The axis a run of cursor moves keeps.
  enum StickyAxis : int { StickyNone = 0, StickyRow = 1, StickyColumn = 2 };
  // States of touch handling (eqw/edit/touch.cpp); the layout keeps the cursor in view only while
  // idle.
  enum TouchState : int {
    TouchIdle = 0,
    TouchPressed = 1,      // a finger is down and the cursor went to it
    TouchScrolling = 2,    // the finger drags the content
    TouchSelectArmed = 3,  // a long press happened: the next drag selects
    TouchSelecting = 4,
    TouchScrolled = 5,  // a scroll by finger (or SetY) ended: the cursor may be out of view
  };

  struct Attributes {
    struct Editor {
      bool showCursor;
      bool allowSelection;
      bool writable;
      int contentKind;  // 0 expression, 1 text, 2 document
      ExpressionDisplay expressionDisplay;
      Alignment alignment;
      long long expressionFont;  // -1: the calculator's font size
      unsigned char editorOptions;
    };
    struct Document {
      unsigned wrapWidth;
    };
    struct Paragraph {
      int indent;
      int alignment;
      // The bullet of a paragraph level (one character), or null above level 3.
      static const wchar_t* StringForIndent(unsigned level);
    };
    struct Character {
      CTextOutFlags textFlags;
      bool defaultFont;
      bool defaultColor;
      bool defaultEraseColor;
      int verticalPosition;  // 0 normal, 1 superscript, 2 subscript
      unsigned ResolvedColor() const;
      unsigned ResolvedEraseColor() const;
      CTextOutFlags ResolvedTextFlags() const;
      // The font size index, the calculator's when defaultFont is set.
      long ResolvedFont() const;
      // Whether an attribute the mask chooses (MaskFontSize to MaskVerticalPosition) differs.
      bool IsDifferent(const Character& other, unsigned mask) const;
    };
    Editor editor;
    Document document;
    Paragraph paragraph;
    Character character;
  };
  struct AttributesWithSelection : Attributes {
    unsigned mask;
  };

  // Mask bits of the attribute setters.
  static constexpr unsigned MaskShowCursor = 0x1;
  static constexpr unsigned MaskAllowSelection = 0x2;
  static constexpr unsigned MaskWritable = 0x4;
  static constexpr unsigned MaskContentKind = 0x8;
  static constexpr unsigned MaskExpressionDisplay = 0x10;
  static constexpr unsigned MaskAlignment = 0x20;
  static constexpr unsigned MaskExpressionFont = 0x40;
  static constexpr unsigned MaskWrapWidth = 0x80;
  static constexpr unsigned MaskIndent = 0x100;
  static constexpr unsigned MaskParagraphAlignment = 0x200;
  static constexpr unsigned MaskFontSize = 0x400;
  static constexpr unsigned MaskMono = 0x800;
  static constexpr unsigned MaskBold = 0x1000;
  static constexpr unsigned MaskItalic = 0x2000;
  static constexpr unsigned MaskUnderline = 0x4000;
  static constexpr unsigned MaskStrike = 0x8000;
  static constexpr unsigned MaskTextColor = 0x10000;
  static constexpr unsigned MaskBackgroundColor = 0x20000;
  static constexpr unsigned MaskVerticalPosition = 0x40000;
  // Every character attribute, and every editor attribute.
  static constexpr unsigned MaskCharacter = 0x7FC00;
  static constexpr unsigned MaskEditor = 0x7F;

  // Live content that another part puts into a tree (eqw/nodes/bitmap.h).
  class ABCDynamic;

  // A character boundary inside a text node.
  class CCursor {
   public:
    CEqw5NodeText* textNode = nullptr;
    long offset = 0;
    long lockCount = 0;

    CCursor() = default;
    // offset 4294967295 is the end; a negative offset counts from the end (-1 the end).
    CCursor(CEqw5NodeText* node, long offset);
    CCursor(const CCursor& other) : textNode(other.textNode), offset(other.offset) {}
    CCursor& operator=(const CCursor& other);

    CEqw5NodeText* node() const { return textNode; }
    bool IsEmpty() const { return textNode == nullptr; }
    bool operator==(const CEqw5Node* n) const;
    bool operator==(const CCursor& other) const;
    bool operator!=(const CCursor& other) const { return !(*this == other); }
    void Set(const CCursor& other) { *this = other; }
    void Set(CEqw5NodeText& node, unsigned long offset);
    void SetPosition(long offset);
    CCursor operator+(int n) const;
    CCursor operator-(int n) const { return *this + (-n); }
    CCursor& operator+=(int n);
    CCursor& operator-=(int n) { return *this += -n; }
    // -1, 0 or 1 in document order; 2 for nodes of different trees.
    int Compare(const CCursor& other) const;
    bool operator<(const CCursor& other) const;
    bool operator<=(const CCursor& other) const;
    bool operator>=(const CCursor& other) const;
    bool operator>(const CCursor& other) const;
    static void Sort(CCursor& a, CCursor& b);
    static void Sort(CEqw5NodeText*& nodeA, unsigned long& offsetA, CEqw5NodeText*& nodeB, unsigned long& offsetB);
    bool IsUnder(const CEqw5Node* n) const;
    bool IsAfterText(const CEqw5NodeText* t, unsigned long position, bool strict) const;
    bool IsBetween(const CCursor& a, const CCursor& b, bool strict) const;
    bool IsBetweenSortedCursors(const CCursor& a, const CCursor& b, bool strict) const;
    void Lock() { ++lockCount; }
    void Unlock();
    void Normalize();
    void MoveIfUnder(const CEqw5Node* n, const CCursor& target);
    void MoveIfAfterText(const CEqw5NodeText* t, unsigned long position, bool strict, int delta,
                         CEqw5NodeText* newNode);
    void MoveIfAt(const CCursor& position, const CCursor& target);
    void MoveIfBetween(const CCursor& a, const CCursor& b, bool strict, const CCursor& target);

   private:
    // Resolves the end conventions of an offset against the node's length.
    void ResolveOffset(long value);
  };

  // A pair of cursors and the container-specific object that knows what lies between them.
  class CSelection {
   public:
    long lockCount = 0;
    CCursor begin;
    CCursor end;
    CActualSelection* actual = nullptr;

    CSelection(const CCursor& a, const CCursor& b);
    CSelection(const CSelection& other);
    CSelection& operator=(const CSelection&) = delete;
    ~CSelection();

    void Set(const CCursor& a, const CCursor& b);
    void SetBegin(const CCursor& a);
    void SetEnd(const CCursor& b);
    bool IsEmpty() const;
    void GetBox(int& bx, int& by, int& bw, int& bh) const;
    void Invert(Cbitmap* bitmap, int ox, int oy) const;
    void DeleteSelection(CCursorCollection& cursors);
    CEqw5Node* CopySelection() const;
    AttributesWithSelection GetAttributes() const;
    void Lock() { ++lockCount; }
    void Unlock();
    void Normalize();
    void MoveIfUnder(const CEqw5Node* n, const CCursor& target);
    void MoveIfAfterText(const CEqw5NodeText* t, unsigned long position, bool strict, int delta,
                         CEqw5NodeText* newNode);
    void MoveIfAt(const CCursor& position, const CCursor& target);
    void MoveIfBetween(const CCursor& a, const CCursor& b, bool strict, const CCursor& target);
  };

  static const Attributes::Editor ExpressionEditorDefaultSettings;
  static const Attributes::Editor Expression1DEditorDefaultSettings;
  static const Attributes::Editor ExpressionViewerDefaultSettings;
  static const Attributes::Editor Expression2DViewerDefaultSettings;
  static const AttributesWithSelection EmptyAttributesNoSelection;
  // Where the note editor, the note viewer, an app's note, the help viewer and the program editor
  // start.
  static const Attributes NotesDefaultAttributes;
  static const Attributes NotesViewerDefaultAttributes;
  static const Attributes NotesInfoDefaultAttributes;
  static const Attributes HelpDefaultAttributes;
  static const Attributes ProgramDefaultAttributes;

  CEqw5Node* root = nullptr;
  Attributes::Editor editor;
  CCursor cursor;
  CSelection* selection = nullptr;
  int containerWidth = 0, containerHeight = 0;
  int cursorBox[4] = {};     // x, y, width, height relative to the root's unscrolled box
  int selectionBox[4] = {};  // likewise
  int stickyAxis = 0, stickyCoordinate = 0;
  int touchState = TouchIdle;
  int touchDown[2] = {};
  CCursor cursorAtTouchDown;
  CCursor touchAnchor;
  unsigned char firstObject = 0;
  // Objects being pasted around the cursor, outermost first.
  long pasteNesting = 0;
  // The open question that guards clearing this tree, or null.
  CClearQuestion* clearQuestion = nullptr;

  explicit CEqw5Tree(const Attributes::Editor& editor);
  CEqw5Tree(const Attributes::Editor& editor, const wchar_t* text);
  CEqw5Tree(const Attributes::Editor& editor, TZQObj* object, const CCalcPrintData& print);
  CEqw5Tree(const Attributes::Editor& editor, TZQObj* object, bool standard);
  // A text or document tree holding text typed in with the attributes.
  CEqw5Tree(const Attributes& attributes, const wchar_t* text);
  CEqw5Tree(const CEqw5Tree& other);
  CEqw5Tree& operator=(const CEqw5Tree&) = delete;
  virtual ~CEqw5Tree();
  // Horizontal and vertical margin kept around the content in its area.
  virtual void GetMargins(int& horizontal, int& vertical) const;
  // Margin kept around the cursor when it is scrolled into view.
  virtual void GetCursorMargins(int& horizontal, int& vertical) const;

  void Init(const Attributes::Editor& editor);
  // A viewer tree of the text laid out for the bitmap; the caller frees it with freeNode.
  static CEqw5Tree* CreateNode(const wchar_t* text, Cbitmap* bitmap);
  static void freeNode(CEqw5Tree* tree) { delete tree; }
  // A line holding one empty text node; the cursor, when given, at its offset 0.
  static CEqw5Node* CreateEmptyExpressionTree(CCursor* cursor);
  // A document of one paragraph, one line and one empty word with the attributes; the cursor, when
  // given, in the word.
  static CEqw5Node* CreateEmptyDocumentTree(const Attributes& attributes, CCursor* cursor);

  // Content.
  void Clear();
  void Set(const wchar_t* text);
  // The object shown with the print settings (2-D: as nodes; 1-D: as its printed text).
  void Set(TZQObj* object, const CCalcPrintData& print, bool flag);
  // The same with print settings from the current modes (standard: the fixed standard set).
  void Set(TZQObj* object, bool standard);
  // A CAS value: a graphic as its 66 by 66 picture (2-D), else as its object, or as its text when
  // it has none.
  void Set(const TCasValue* value);
  // For kind 0 as Set(text); otherwise an empty document with the attributes and the text typed in.
  void Set(const Attributes& attributes, const wchar_t* text);

  // Attributes.
  AttributesWithSelection GetAttributes() const;
  void SetEditorAttributes(const Attributes::Editor& editor, unsigned mask);
  void SetAttributes(const AttributesWithSelection& attributes) { SetAttributes(attributes, attributes.mask); }
  void SetAttributes(const Attributes& attributes, unsigned mask);
  void SetDocumentAttributes(const Attributes::Document& document, unsigned mask);
  void SetParagraphAttributes(const Attributes::Paragraph& paragraph, unsigned mask);
  void SetCharacterAttributes(const Attributes::Character& character, unsigned mask);
  void SetExpressionDisplay(ExpressionDisplay display);
  void SetAlignment(Alignment alignment);
  void SetExpressionFont(long font);
  void SetEditorOrViewer(bool editor);
  int CurrentExpressionDisplay() const;
  bool Is1D() const;
  // The font size index of expressions, -1 resolved.
  long ExpressionFontIndex() const;
  void PrintStructure() const;
  static bool IsEmptyTree(const CEqw5Node* node);

  // Cursor and selection.
  void EnsureCursorExists();
  void GoToEnd();
  int GetCursorContext() const;
  bool IsCursorIn1D() const;
  void StartSelection();
  void StartSelectionIfNone() { StartSelection(); }
  void ResetSelection();
  void SetSelectionBegin();
  void SetSelectionEnd();
  void CancelSelection();
  void CancelSelectionIfEmpty();
  bool IsSelectionEmpty() const { return IsSelectionEmpty(selection); }
  static bool IsSelectionEmpty(const CSelection* s);
  void SelectAll();
  bool IsEmpty() const;
  void DeleteSelection(CSelection* s);
  CEqw5Node* CopySelection(CSelection* s) const;
  wchar_t* GetSelectedText() const;
  // The calculator text of the whole tree (malloc'ed); keepOpen leaves loose brackets open.
  wchar_t* GetText(bool keepOpen) const;
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) const;
  void CopySelectionToClipboard() const;
  void CutSelectionToClipboard();

  // Layout, placement and drawing.
  void Calcwh(const Cbitmap* bitmap);
  void SetContainerSize(long width, long height);
  void AdjustPosition();
  int GetWidth() const;
  int GetHeight() const;
  int GetBaseHeight() const;
  int GetX() const;
  int GetY() const;
  void SetX(long value);
  void SetY(long value);
  void SetY(int value, bool byTouch);
  int GetCursorX() const { return cursorBox[0] + GetX(); }
  int GetCursorY() const { return cursorBox[1] + GetY(); }
  int GetCursorW() const { return cursorBox[2]; }
  int GetCursorH() const { return cursorBox[3]; }
  void GetSelectionBox(int& bx, int& by, int& bw, int& bh) const;
  void Draw(Cbitmap* bitmap);
  void Draw(Cbitmap* bitmap, long dx, long dy, unsigned colour);
  void Draw(Cbitmap* bitmap, long dx, long dy, unsigned colour, unsigned background);
  void DrawWithin(Cbitmap* bitmap, long dx, long dy, long left, long top, long right, long bottom, unsigned colour);
  void DrawWithin(Cbitmap* bitmap, long dx, long dy, long left, long top, long right, long bottom, unsigned colour,
                  unsigned background);

  // Documents: scrolls so that the line the top edge cuts shows whole, or hides whole.
  void ShowFullTopLine();
  void HidePartialTopLine();
  // Program text, a document whose paragraphs are the program's lines: the cursor's line (-1 when
  // it is in no paragraph's first line) and column, the cursor put at a line and column (column
  // 4294967295: the end of the line), and ten bookmarks 0 to 9 on lines.
  void GetCursorLineCol(long& line, long& column) const;
  bool SetCursorLineCol(long line, long column);
  bool SetBookmark(long n, long line, long column);
  bool SetBookmarkHere(long n, long& line, long& column);
  bool GoBookmark(long n);
  // The (line, column) pairs of bookmarks 0 to 9 into 20 longs, -1 for absent ones.
  void GetBookmarks(long* out) const;

  // Cursor and text positions.
  long GetCursorPosition() const;
  bool SetCursorPosition(unsigned long position);
  long GetTextLength() const;

  // Keys and typed text. True when the event was taken; a taken event lays the tree out for the
  // window (when given).
  bool KeyEvent(TKeyEvent* event, Cwindow* window);
  bool TextEvent(TTextEvent* event, Cwindow* window);
  // Pastes a structured clipboard record (a copied document into a document); false for every
  // record it cannot use, which the caller then pastes as text.
  bool PasteEvent(const TClipboard& clip, Cwindow* window);
  // Touches, in the coordinates of the window that shows the tree: a touch places the cursor, a
  // drag scrolls, a long press then a drag selects. True when what the window shows changed.
  bool MouseEvent(TMouseEvent* event, Cwindow* window);
  // Clears the content and forgets the remembered row or column.
  void CompleteClear();

  // Deletes node with every position inside it moved to `to`.
  void DeleteNode(CEqw5Node* node, const CCursor& to);

  // The serialised form: a malloc'ed, 0-terminated string of 16-bit units, none below 32, holding
  // the editor attributes, the nodes and the cursor; null when memory is short.
  unsigned short* Serialize() const;
  // A new tree read from the serialised form, or null when it is damaged.
  static CEqw5Tree* Deserialize(const unsigned short* units);

  // Pasting at the cursor.
  void PasteCharacter(wchar_t c);
  void PasteText(const wchar_t* text, unsigned long count, int cursorBack);
  void PasteExpressionText(const wchar_t* text);
  void PasteNode(CEqw5Node* node);
  // Live content drawn by its owner, in a dynamic node (taken; rich text takes none).
  void PasteDynamic(ABCDynamic* content);

  // Objects as nodes at the cursor. fillsSlot: the object is the whole content of a slot. An object
  // nested deeper than EqwPasteMaxNesting in the pasted one goes in as its printed text, as the
  // builder takes a stack frame per level.
  void PasteZQObj(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint, bool fillsSlot);
  // The object between loose parentheses when its precedence is above limit.
  void PasteZQObjBracketed(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint, long limit);
  // The precedence that decides the brackets of an object; -1 never bracketed.
  static long ObjectPrecedence(const TZQObj* object, const CCalcPrintData& print);
  // The printed object, parsed into nodes (asExpression) or as plain text.
  void PastePrintNode(TZQObj* object, const CCalcPrintData& print, bool asExpression);
  // A real as its printed text; trees with live content may draw numbers their own way.
  virtual void PasteReal(const zqreal* value, const CCalcPrintData& print, bool showDecimalPoint);
  // A real in fraction display: whole part, numerator and denominator as fraction nodes.
  void RealToFractionAsNeeded(const zqreal* value, const CCalcPrintData& print, bool parenthesise,
                              bool showDecimalPoint);
  // A complex number in fraction display.
  void ComplexToFractionAsNeeded(const ZQ_Complex* value, const CCalcPrintData& print);
  // A thumbnail of a curve object pnt(curve(...)); false, with nothing inserted, for any other.
  bool PastePnt(const TZQObj& object, const CCalcPrintData& print);
  // A picture fitted into 128 by 128 with its background transparent; takes source when owned.
  void PastePicture(Cbitmap* source, bool owned);

 private:
  // Parts of KeyEvent.
  bool MoveVertically(bool up);
  bool MoveHorizontally(bool left);
  bool MovePage(long key, const Cwindow* window);
  bool MoveToEnds(bool start, bool wholeTree);
  bool ScrollViewer(long key);
  bool FinishMove(const CCursor& old, bool placed);
  // Cleans up the node the cursor left (an empty rich-text word).
  void LeftNode(const CCursor& old);
  bool Escape();
  bool Cancel(Cwindow* window);
  bool Erase(bool backward);
  bool ChangeSign();
  // Parts of TextEvent.
  int TypeText(TTextEvent* event, int depth);
  int TypeTemplate(const TTextEvent& event);
  int TypeOneDimensional(const TTextEvent& event);
  int TypeSeparator(const wchar_t* text);
  int TypeFraction(const TTextEvent& event);
  void TypeGeneral(const wchar_t* text);
  // Puts node at the cursor and the cursor at offset 0 of the first text of child slot.
  void InsertTemplate(CEqw5Node* node, int slot);
  void FinishTyping(Cwindow* window, bool normalize);
  // Parts of MouseEvent.
  bool ViewerTouch(const TMouseEvent& event);
  bool TouchDown(const TMouseEvent& event, Cwindow* window);
  bool TouchDrag(const TMouseEvent& event, Cwindow* window);
  bool TouchUp(Cwindow* window);
  bool ScrollBy(long dx, long dy);
  // The cursor position under a point of the window.
  CCursor CursorUnder(long x, long y) const;
  // Sets the selection from the touch anchor to the cursor.
  void SelectFromAnchor();

  // Parts of PasteZQObj by object kind.
  void PasteList(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint);
  void PasteUnit(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint);
  void PasteCall(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint, bool fillsSlot);
  void PasteInfixChain(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint);
  void PasteNamedCall(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint);
  void PasteStatement(TZQObj* object, const CCalcPrintData& print, bool showDecimalPoint);
  void PasteIntegral(const TZQObj* call, const CCalcPrintData& print, bool showDecimalPoint);
  // The call's arguments from the index on between loose brackets of the opening kind open.
  void PasteArguments(const TZQObj* call, long from, const CCalcPrintData& print, bool showDecimalPoint, int open);

  // Rich text: typed or pasted characters into the cursor's word (cursorBack below 0 leaves the
  // cursor that many characters back), a document merged in at the cursor, and the maths line
  // that two backticks insert.
  void PasteTextIntoWord(const wchar_t* text, unsigned long count, int cursorBack);
  void PasteDocumentIntoWord(CEqw5Node* document);
  void InsertMathsLine();

  // Replaces the root (the old one deleted) and puts the cursor at the end of its last text.
  void ReplaceRoot(CEqw5Node* newRoot);
  // Drops a selection that has no actual selection or an empty one.
  void DropEmptySelection();
  static int ResolveDisplay(int display);
};

// The positions an edit must keep valid: up to two cursors and one selection. Owns nothing.
class CCursorCollection {
 public:
  CCursorCollection(CEqw5Tree::CCursor& cursor, CEqw5Tree::CSelection* selection = nullptr);
  void AddCursor(CEqw5Tree::CCursor* c);
  void AddSelection(CEqw5Tree::CSelection* s);
  // The main cursor (the first).
  CEqw5Tree::CCursor& Main() const { return *cursors[0]; }
  void Lock();
  void Unlock();
  void MoveIfUnder(const CEqw5Node* n, const CEqw5Tree::CCursor& to);
  void MoveIfAfterText(const CEqw5NodeText* t, unsigned long position, bool strict, int delta, CEqw5NodeText* newNode);
  void MoveIfAt(const CEqw5Tree::CCursor& position, const CEqw5Tree::CCursor& target);
  void MoveIfBetween(const CEqw5Tree::CCursor& a, const CEqw5Tree::CCursor& b, bool strict,
                     const CEqw5Tree::CCursor& target);
  void NormalizeSelections();

  long cursorCount;
  CEqw5Tree::CCursor* cursors[2];
  long selectionCount;
  CEqw5Tree::CSelection* selections[1];
};

// What lies between the two ends of a selection, for the kind of container that holds them.
class CActualSelection {
 public:
  explicit CActualSelection(CEqw5Tree::CSelection& owner) : selection(&owner) {}
  virtual ~CActualSelection() = default;
  virtual CActualSelection* Clone(CEqw5Tree::CSelection& owner) const = 0;
  virtual bool IsEmpty() const = 0;
  virtual void GetBox(int& bx, int& by, int& bw, int& bh) const = 0;
  virtual void Invert(Cbitmap* bitmap, int ox, int oy) const = 0;
  virtual void DeleteSelection(CCursorCollection& cursors) = 0;
  virtual CEqw5Node* CopySelection() const = 0;
  virtual CEqw5Tree::AttributesWithSelection GetAttributes() const { return CEqw5Tree::EmptyAttributesNoSelection; }
  virtual void SetParagraphAttributes(const CEqw5Tree::Attributes::Paragraph&, unsigned) {}
  virtual void SetCharacterAttributes(const CEqw5Tree::Attributes::Character&, unsigned, CCursorCollection&) {}

  CEqw5Tree::CSelection* selection;
};
