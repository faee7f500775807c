// The message box that draws itself only when it is marked for drawing, with its texts given as
// string ids or as literal texts. A box marks itself when it is made, so it is drawn once; later
// passes of the desktop leave its pixels as they are (the windows below it are clipped by it) until
// something marks it again. The Implicit views tell the user through it why a definition is
// refused.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/message_box.h"

// A text given as a string id, or as the text itself when the id is 0.
struct CConstStrArg {
  CConstStrArg(TStringID id) : id(id) {}
  CConstStrArg(const wchar_t *text) : text(text) {}
  const wchar_t *Get() const;
  TStringID id = 0;
  const wchar_t *text = nullptr;
};

class CFFMessageBoxBase : public CMessageBox {
 public:
  using CMessageBox::CMessageBox;
  // Draws the box when it is marked for drawing (clearing the mark), else nothing.
  bool Draw() override;
};

class CFFMessageBox : public CFFMessageBoxBase {
 public:
  // The bits of the options: OK and Cancel instead of OK alone, and more room around the icon.
  static constexpr unsigned kQuestionOption = 1, kLayoutOption = 2;

  // The box on the desktop: text, then secondText after a blank (either may be a null text), the
  // icon and the completion callback; marked for drawing.
  CFFMessageBox(const TBitmap *icon, CConstStrArg text, CConstStrArg secondText, TCompletion callback,
                unsigned options);

 private:
  // A text copied for the length of the construction: the string a string id names may be moved
  // by the next string looked up.
  struct TCopied {
    explicit TCopied(const wchar_t *text);
    ~TCopied();
    TCopied(const TCopied &) = delete;
    TCopied &operator=(const TCopied &) = delete;
    wchar_t *text;
  };
  CFFMessageBox(const TBitmap *icon, CConstStrArg text, const TCopied &secondText, TCompletion callback,
                unsigned options);
};
