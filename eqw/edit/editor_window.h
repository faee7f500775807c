// The equation editor window: one tree shown or edited full-window, with an optional title bar,
// scroll arrows and the text cursor: the note and program editors, help pages and full-screen
// views of a formula or a result. It owns its tree, passes keys, text, touches and clipboard
// records to it, and converts between the tree and a stored note.
#pragma once

#include <cstddef>
#include <cstdint>

#include "eqw/edit/format_target.h"
#include "eqw/edit/note_data.h"
#include "eqw/editable_string.h"
#include "eqw/tree.h"
#include "ui/windows/window.h"

struct TMenuItem;
struct TMenuStructure;

class CEqw5 : public Cwindow, public CEqw5FormatTarget {
 public:
  static constexpr long kTitleHeight = 20;

  // What an owner keeps of an editor to open it again: its tag, its owner's index and its title,
  // in one malloc'ed record (the title's characters and terminator right behind the header).
  struct RestoreData {
    unsigned char unset[8];
    int16_t tag;
    int16_t ownerIndex;
    int32_t reserved;
    int64_t titleLength;

    // A new record holding the text, its 16-bit fields unset; null when memory is short.
    static RestoreData* CreateRestoreData(const wchar_t* text);
    const wchar_t* Title() const { return reinterpret_cast<const wchar_t*>(this + 1); }
    long SizeOf() const { return static_cast<long>(sizeof(RestoreData) + sizeof(wchar_t) * titleLength); }
  };

  // A viewer or an editor of text parsed into an expression; pushes the OK menu.
  CEqw5(Cwindow* parent, long x, long y, long width, long height, bool viewer, const wchar_t* text);
  // A viewer or an editor of a copy of tree; the window deletes tree when own is set.
  CEqw5(Cwindow* parent, long x, long y, long width, long height, bool viewer, CEqw5Tree* tree, bool own);
  // A tree of the attributes holding text, under a title (none when empty).
  CEqw5(Cwindow* parent, long x, long y, long width, long height, const CEqw5Tree::Attributes& attributes,
        const wchar_t* text, const wchar_t* title, long tag);
  // The tree of a note (an empty one without note data); readOnly makes it a viewer.
  CEqw5(Cwindow* parent, long x, long y, long width, long height, const CEqw5Tree::Attributes& attributes,
        TEqwNoteData* note, const wchar_t* title, long tag, bool readOnly);
  ~CEqw5() override;

  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool TextEvent(TTextEvent* event) override;
  bool PasteEvent(TClipboard* clipboard) override;
  void DrawIndicClockTitle() override;

  void ShowOkMenu();
  void HideMenu();
  void ShowCopyMenu();
  void SetEditorOrViewer(bool editing);
  void SetAlignment(CEqw5Tree::Alignment alignment);
  CEqw5Tree::AttributesWithSelection GetAttributes() const override { return eq->GetAttributes(); }
  void SetAttributes(const CEqw5Tree::Attributes& attributes, unsigned mask) override;
  void SetAttributes(const CEqw5Tree::AttributesWithSelection& attributes) {
    SetAttributes(attributes, attributes.mask);
  }
  void SetEditorAttributes(const CEqw5Tree::Attributes::Editor& editor, unsigned mask);
  void SetDocumentAttributes(const CEqw5Tree::Attributes::Document& document, unsigned mask);
  void SetParagraphAttributes(const CEqw5Tree::Attributes::Paragraph& paragraph, unsigned mask);
  void SetCharacterAttributes(const CEqw5Tree::Attributes::Character& character, unsigned mask);
  void SetExpressionDisplay(CEqw5Tree::ExpressionDisplay display) { eq->SetExpressionDisplay(display); }
  void SetExpressionFont(int font);
  void ShowFullTopLine() { eq->ShowFullTopLine(); }
  void HidePartialTopLine() { eq->HidePartialTopLine(); }
  bool CanPageUp();
  bool CanPageDown();
  void DoPageUp();
  void DoPageDown();
  void ResetTextSelection() { eq->CancelSelection(); }
  // Replaces the tree by an empty one of the attributes.
  void Clear(const CEqw5Tree::Attributes& attributes);
  // Writes the tree into the note when it changed (its flag set then); the note, null without one.
  TEqwNoteData* GetUpdatedNoteData();
  // Types the template of a new program (kind 0 the custom app's, 2 a CAS function, otherwise a
  // function named after the title) into an empty tree.
  void AddDefaultProgramText(long kind);

  long TitleHeight() const { return title.length > 0 ? kTitleHeight : 0; }
  // The record of this editor's tag, owner index and title; null when memory is short.
  RestoreData* StoreState() const;
  void RestoreState(const RestoreData& data);

  // Soft-key items the owners put in their menus, and the selection menu.
  static const TMenuItem MenuItemPageUp;
  static const TMenuItem MenuItemPageDown;
  static const TMenuItem MenuBegin, MenuEnd, MenuAll, MenuCut, MenuCopy;
  static const TMenuStructure CopyMenus;
  // The editor window that pushed the menu shown last; the head of a chain through nextForMenus.
  static CEqw5* eqwForMenus;

  long tag = 0;
  long ownerIndex = 0;
  CEditableWString title;
  void* ownerHooks[2] = {nullptr, nullptr};
  CEqw5Tree* eq = nullptr;
  TEqwNoteData* note = nullptr;
  CEqw5Tree* ownedSource = nullptr;
  bool menuShown = false;
  CEqw5* nextForMenus = nullptr;
  // The note's stored tree record was refused: the tree came from its text.
  bool noteRecordRefused = false;

 private:
  // The tree for the attributes holding text (typed in for a document).
  static CEqw5Tree* NewTree(const CEqw5Tree::Attributes& attributes, const wchar_t* text);
  // The window part of constructors 3 and 4.
  void Adopt(CEqw5Tree* tree, const CEqw5Tree::Attributes& attributes, const wchar_t* titleText);
  void TakeFocus(bool targetFirst);
  // Window flag 0x40 (no typed text) the opposite of takes.
  void TakeText(bool takes);
  void PushMenu(const TMenuStructure& menu);
  void DrawArrows(Cbitmap* area, long contentHeight);
  void PlaceTextCursor();
};

static_assert(offsetof(CEqw5::RestoreData, tag) == 8 && offsetof(CEqw5::RestoreData, ownerIndex) == 10 &&
                  offsetof(CEqw5::RestoreData, titleLength) == 16 && sizeof(CEqw5::RestoreData) == 24,
              "the restore record's layout");
