// Nodes that wrap one line between delimiters: a string, a quoted expression, a back-quoted
// name, a container with any pair of delimiter characters, and a unit after an underscore.
#pragma once

#include "eqw/node.h"

// Constructor tag of a delimited node made without its child line (for CloneNode).
struct TEqwBare {};

// A line between two equal delimiter characters.
class CEqw5NodeQuoted : public CEqw5Node {
 public:
  // Takes the line (an empty one when null).
  explicit CEqw5NodeQuoted(CEqw5Node* line);
  explicit CEqw5NodeQuoted(TEqwBare) {}
  virtual wchar_t Delimiter() const = 0;
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;
};

class CEqw5NodeString : public CEqw5NodeQuoted {
 public:
  explicit CEqw5NodeString(CEqw5Node* line = nullptr) : CEqw5NodeQuoted(line) {}
  explicit CEqw5NodeString(TEqwBare bare) : CEqw5NodeQuoted(bare) {}
  EEqw5NodeType GetType() const override { return Eqw5String; }
  wchar_t Delimiter() const override { return L'"'; }
  CEqw5Node* CloneNode() const override;
};

class CEqw5NodeQuote : public CEqw5NodeQuoted {
 public:
  explicit CEqw5NodeQuote(CEqw5Node* line = nullptr) : CEqw5NodeQuoted(line) {}
  explicit CEqw5NodeQuote(TEqwBare bare) : CEqw5NodeQuoted(bare) {}
  EEqw5NodeType GetType() const override { return Eqw5Quote; }
  wchar_t Delimiter() const override { return L'\''; }
  CEqw5Node* CloneNode() const override;
};

class CEqw5NodeBackQuote : public CEqw5NodeQuoted {
 public:
  explicit CEqw5NodeBackQuote(CEqw5Node* line = nullptr) : CEqw5NodeQuoted(line) {}
  explicit CEqw5NodeBackQuote(TEqwBare bare) : CEqw5NodeQuoted(bare) {}
  EEqw5NodeType GetType() const override { return Eqw5BackQuote; }
  wchar_t Delimiter() const override { return L'`'; }
  CEqw5Node* CloneNode() const override;
};

class CEqw5NodeContainer : public CEqw5Node {
 public:
  // open and close are the delimiter characters, 0 for none.
  CEqw5NodeContainer(wchar_t open, wchar_t close, CEqw5Node* line = nullptr);
  CEqw5NodeContainer(wchar_t open, wchar_t close, TEqwBare) : open(open), close(close) {}
  EEqw5NodeType GetType() const override { return Eqw5Container; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  wchar_t open;
  wchar_t close;
};

class CEqw5NodeUnit : public CEqw5Node {
 public:
  explicit CEqw5NodeUnit(CEqw5Node* line = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Unit; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  explicit CEqw5NodeUnit(TEqwBare) {}
  CEqw5Node* CloneNode() const override { return new CEqw5NodeUnit(TEqwBare{}); }
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;
};
