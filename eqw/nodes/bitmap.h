// Leaf nodes that show what is not text: a picture with a text that stands for it, and a box
// whose size and drawing live content supplies at run time.
#pragma once

#include "eqw/editable_string.h"
#include "eqw/node.h"

class CEqw5Tree::ABCDynamic {
 public:
  struct CLayoutInfo {
    CLayoutInfo(const Cbitmap& bitmap, long font);
    long font;
    const Cbitmap* bitmap;
    long width;
    long height;
    long baseHeight;
  };
  struct DynamicDrawInfo {
    long x, y, width, height;
    Cbitmap* bitmap;
    long baseHeight;
    long font;
    unsigned foreground, background;
  };

  virtual ~ABCDynamic() = default;
  virtual void LayoutContent(CLayoutInfo& info) = 0;
  virtual void DrawContent(const DynamicDrawInfo& info) = 0;
  virtual ABCDynamic* CloneContent() const = 0;
  // Asks for a new layout of the owning node at the next layout pass.
  void RequestLayout();
  // The owning node's box: left, top, right, bottom; empty without an owner.
  void GetBounding(long& left, long& top, long& right, long& bottom) const;

  CEqw5Node* owner = nullptr;
};

class CEqw5NodeBitmap : public CEqw5Node {
 public:
  // Takes the picture; copies the text (empty when null).
  CEqw5NodeBitmap(Cbitmap* picture, const wchar_t* text);
  ~CEqw5NodeBitmap() override;
  EEqw5NodeType GetType() const override { return Eqw5Bitmap; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  Cbitmap* picture;
  CEditableWString text;
};

class CEqw5NodeDynamic : public CEqw5Node {
 public:
  // The default content of a dynamic node read back from storage: a solid bar.
  class CTrivialDynamic : public CEqw5Tree::ABCDynamic {
   public:
    void LayoutContent(CLayoutInfo&) override {}
    void DrawContent(const DynamicDrawInfo& info) override;
    ABCDynamic* CloneContent() const override { return new CTrivialDynamic; }
  };

  // Takes the content (a trivial one when null).
  explicit CEqw5NodeDynamic(CEqw5Tree::ABCDynamic* content);
  ~CEqw5NodeDynamic() override;
  EEqw5NodeType GetType() const override { return Eqw5Dynamic; }
  void OutputText(CEditableWString&, CCursorToPosition*, bool) const override {}
  bool CursorInOutputText(unsigned long, unsigned long&, CEqw5Tree::CCursor&) override { return false; }
  void Serialize(CEditableZqString& out) const override;
  bool MoveInDown(int, int, CEqw5Tree::CCursor&) override { return false; }
  bool MoveInUp(int, int, CEqw5Tree::CCursor&) override { return false; }
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  CEqw5Tree::ABCDynamic* content;
};
