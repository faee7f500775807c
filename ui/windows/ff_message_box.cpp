/*
 * Builds a message box on the desktop that draws once per kRepaint mark: the constructor sets the
 * flag, and Draw clears it before handing on to CMessageBox.
 */
#include "ui/windows/ff_message_box.h"

#include <cstdlib>
#include <cwchar>

#include "runtime/resfile.h"
#include "runtime/wstring2.h"
#include "ui/windows/desktop.h"

const wchar_t *CConstStrArg::Get() const { return id != 0 ? CResourceFile::StringFromID(id, 0) : text; }

bool CFFMessageBoxBase::Draw() {
  if (!(flags & kRepaint)) return false;
  flags &= ~kRepaint;
  return CMessageBox::Draw();
}

// A null text stays null, which free accepts.
CFFMessageBox::TCopied::TCopied(const wchar_t *from)
    : text(from != nullptr ? wcsdup2(from, long(wcslen(from))) : nullptr) {}

CFFMessageBox::TCopied::~TCopied() { free(text); }

// The temporary copy lives until the delegated constructor returns, so the second text survives
// the lookup of the first.
CFFMessageBox::CFFMessageBox(const TBitmap *icon, CConstStrArg text, CConstStrArg secondText, TCompletion callback,
                             unsigned options)
    : CFFMessageBox(icon, text, TCopied(secondText.Get()), callback, options) {}

CFFMessageBox::CFFMessageBox(const TBitmap *icon, CConstStrArg text, const TCopied &secondText, TCompletion callback,
                             unsigned options)
    : CFFMessageBoxBase(Desktop, text.Get(), secondText.text, icon, callback, (options & kQuestionOption) != 0,
                        (options & kLayoutOption) != 0, 0, 0, nullptr) {
  flags |= kRepaint;
}
