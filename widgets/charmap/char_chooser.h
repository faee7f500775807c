// The character chooser: every character the font can draw, 16 to a row, and a Pinyin view of the
// characters of one syllable and tone; picked characters collect in an echo line that OK sends as
// one text to the window that had the keys.
#pragma once

#include <vector>

#include "ui/windows/menu.h"
#include "ui/windows/window.h"
#include "widgets/charmap/pinyin.h"

struct TFontGroupList;

class CCharChooser;
// Opens the chooser above the soft keys with its menu, for the window that has the keys.
CCharChooser* CharsChoose();

class CCharChooser : public Cwindow {
 public:
  static constexpr long kCellWidth = 20, kCellHeight = 24, kPerRow = 16, kRowsPerIndex = 10;
  static constexpr long kTitleHeight = 20, kBandHeight = 28;
  static constexpr long kEchoSize = 128;  // 127 characters and the terminator
  static constexpr wchar_t kFirstCode = 0x20, kLastCode = 0xFFFE;

  struct TRowIndex {
    wchar_t first;
    long y;
  };

  CCharChooser(Cwindow* parent, long x, long y, long w, long h, const TPinyinTable& table = PinyinTable);
  ~CCharChooser() override;

  // Builds the row index from start; the number of entries; height receives the content height.
  long FindChars(wchar_t start, long* height);
  void SetCurrentChar(wchar_t c);
  void MakeCharFullyVis();
  long GetYfromChar(wchar_t c) const;
  // Shows entry (the character view for -1).
  void GetPinyinTableIndex(long entry);
  // A tone key: the selected syllable's entry of that tone, or the warning.
  bool NumClick(long tone);
  // Typed letters select a syllable.
  bool SelectSyllable(const wchar_t* letters);
  // Appends a character to the echo line; the warning when it is full.
  bool Echo(wchar_t c);
  // The block of the current character (0 when none holds it), and the chooser of the blocks.
  long GetCharGroupIndex() const;
  class CChoose2* ShowCharGroupChoose();
  // The grid of the syllables with the tone keys, at the first syllable beginning with typed.
  class CChoose2* ShowSyllableChoose(const wchar_t* typed);
  // OK: the echo line (the current character when it is empty) goes to the window below.
  void OK();

  bool InPinyinView() const { return pinyinEntry >= 0; }
  long ViewHeight() const { return height - kTitleHeight - kBandHeight; }
  long& Scroll() { return InPinyinView() ? pinyinScroll : scroll; }
  long ContentHeight() const { return InPinyinView() ? pinyinHeight : contentHeight; }
  long PinyinLength() const;
  wchar_t CurrentPinyinChar() const;
  wchar_t NextGlyph(wchar_t c) const;
  wchar_t PrevGlyph(wchar_t c) const;

  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;
  THelpID GetHelpID() override { return 0x54B; }
  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool TextEvent(TTextEvent* event) override;
  bool EscCancel(Cwindow* window) override;
  bool CleanSlate() override;
  void DrawIndicClockTitle() override { StandardDrawIndicClock(); }

  // The soft keys: the character view's, the tones of the selected syllable, the Pinyin view's.
  static const TMenuStructure MainMenu, ToneMenu, PinyinMenu;

  const TPinyinTable& table;
  bool ownsMenu = false;  // the menu saved at opening is restored at closing
  wchar_t current = kFirstCode;
  wchar_t firstGlyph = kFirstCode, lastGlyph = kFirstCode;
  std::vector<TRowIndex> rowIndex;
  long pinyinPos = 0;
  long scroll = 0, contentHeight = 0;
  long pinyinScroll = 0, pinyinHeight = 0;
  wchar_t echo[kEchoSize] = {};
  long pinyinEntry = -1;
  long syllable = -1;  // the syllable the Pinyin input selected
  TFontGroupList* groups = nullptr;

 private:
  bool Move(long key);
  // The cell under a point of the view; false when none.
  bool CellAt(long x, long y, wchar_t& c, long& index);
};
