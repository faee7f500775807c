// The message box: the one window through which the calculator tells the user something or asks
// a yes/no question.
//
// A box is created with new on the desktop, shows itself at once in the middle of its parent with
// the keys and an OK (and, for a question, a Cancel) soft key, and deletes itself when it closes;
// the creator learns the answer through the completion callback, which runs after the box is gone
// and the previous key target has the keys again. There is no nested loop.
#pragma once

#include "decimal/zqreal.h"
#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

// The shared square icons, generated from resources/icons.
extern const TBitmap ErrorBitmap;
extern const TBitmap WarningBitmap;
extern const TBitmap QuestionBitmap;
extern const TBitmap InformationBitmap;
// Flashed when something is copied to the clipboard, and when something is sent over the link.
extern const TBitmap CopiedBitmap;
extern const TBitmap SendingBitmap;

class CMessageBox : public Cwindow {
 public:
  using TCompletion = void (*)(Cwindow *previous, bool ok, void *userData);

  // Window flags of the two booleans of construction.
  static constexpr unsigned kQuestion = 0x1000;
  static constexpr unsigned kLayout = 0x2000;
  static constexpr long kMaxLines = 5;
  static constexpr long kTextSize = 128;

  struct TShadow {
    unsigned inner;
    unsigned outer;
    unsigned corner;
  };

  // The box on parent: text (first, then a blank and second when both are given), icon, callback,
  // question (OK and Cancel), layout (more room around the icon), progress total and value (no bar
  // for a total of 0) and a detail line. Every argument but parent may be null or 0.
  CMessageBox(Cwindow *parent, const wchar_t *first, const wchar_t *second, const TBitmap *icon, TCompletion callback,
              bool question, bool layout, long total, long value, const wchar_t *detail);
  ~CMessageBox() override;

  // Closes the box (deleting it) and calls the callback with ok.
  void Click(bool ok);
  bool EscCancel(Cwindow *window) override;
  bool CleanSlate() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool Draw() override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;
  // The shadow colours of the frame; subclasses may change them.
  virtual void GetShadowForDraw(TShadow &shadow) {}
  // Stores the progress; draws the bar at once when asked and the box has been drawn.
  void TrackBar(long total, long value, bool draw);

  wchar_t text[kTextSize];
  const TBitmap *icon;
  long lines[kMaxLines][2];  // start and length of each line of text
  long lineCount;
  long iconScale;
  wchar_t *detail;
  long progressTotal;
  long progressValue;
  long extraHeight;
  TCompletion callback;
  void *userData = nullptr;  // the callback's third argument
  bool quiet = false;        // deleted without giving the keys back (a view change clears the screen)
  long layoutCursor;

 private:
  long menuStackPos = -1;  // the soft-key bar's place among its siblings before the box raised it

  void DrawBar();
  long TextX() const;
};

// Canned OK-only boxes: out of memory (with the warning icon), not connected, operation cancelled.
void MemFullMessage();
void NoConnectMessage();
void CancelOpMessage();
// The error message string id of an error code.
inline constexpr TStringID ErrorMessageId(Errors code) { return TStringID(0x3400 + uint32_t(code)); }
// An OK-only box with the text of a string id, with the error icon when icon is true.
void ShowErrorMessage(TStringID id, bool icon);
// An OK-only box with the error icon and the two texts (second may be null).
void ErrorBox(const wchar_t *text, const wchar_t *second);
