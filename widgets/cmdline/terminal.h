// The terminal: the full-screen window in which programs print and the CAS writes its output.
//
// It keeps at most 128 lines, each a text word-wrapped to the window's width or a calculator
// object drawn in textbook form. Object lines keep only the object: their trees are rebuilt each
// time the terminal is drawn, which bounds memory at the cost of drawing time. Appending shows
// the terminal and draws it at once, so output shows while a program runs.
#pragma once

#include "ui/windows/window.h"
#include "widgets/cmdline/calc_elements.h"

struct TZQObj;

class CTerminal : public Cwindow {
 public:
  static constexpr long kMaxLines = 128;
  static constexpr long kTitleHeight = 20;
  static constexpr unsigned kBold = 0x01;
  static constexpr unsigned kUnderline = 0x02;
  static constexpr unsigned kStrike = 0x04;
  static constexpr unsigned kCentred = 0x08;
  static constexpr unsigned kRight = 0x10;
  static constexpr TStringID kTitle = 111;

  struct CLine {
    wchar_t* text;
    TZQObj* object;
    long height;
    long width;
    long* wraps;
    long rowCount;
    unsigned colour;
    long font;
    unsigned flags;
    ~CLine();
  };

  CTerminal();
  ~CTerminal() override;

  void append(const wchar_t* text, long font, unsigned colour, unsigned flags);
  void append(TZQObj* object, long font, unsigned colour, unsigned flags);
  void completeAppend();
  void ClearLines();
  void MakeVisible();
  bool MakeUnvisible();

  bool Draw() override;
  bool KeyEvent(TKeyEvent* event) override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;
  void DrawIndicClockTitle() override;

  CLine** lines = nullptr;
  long lineCount = 0;
  long scrollUp = 0;
  long scrollLeft = 0;
  long contentWidth = 0;
  long contentHeight = 0;

 private:
  void Add(CLine* line);
  void DrawContent();
  void DrawLine(const CLine& line, long top, long areaWidth);
};
