// The key-to-text table and the conversion of keys into text messages.
#include "calc/core/key_text.h"

#include <cwchar>
#include <cwctype>

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "decimal/realtext.h"
#include "eqw/edit/editor_window.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/event_records.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/key_text_buffer.h"

namespace {

constexpr long VariableCode = 17, CommaCode = 29, ExponentCode = 31, DotCode = 48, AlphaDotCode = 150,
               ShiftAlphaDotCode = 201;

bool IsDot(long code) { return code == DotCode || code == AlphaDotCode || code == ShiftAlphaDotCode; }

long CursorContext() { return WindowHooks.calc.entryCursorContext ? WindowHooks.calc.entryCursorContext() : 0; }

bool CommandLineEmpty() { return CalcElements.commandLine == nullptr || CalcElements.commandLine->IsEmpty(); }

wchar_t CharacterBeforeCursor() {
  return CalcElements.commandLine != nullptr ? CalcElements.commandLine->GetCharacterBeforeCursor() : 0;
}

// Appends text to the key-text buffer, cutting what does not fit.
void Append(long &n, const wchar_t *text) {
  wchar_t *buffer = KeyTextBuffer();
  for (; *text != 0 && n < kKeyTextBufferSize - 1; ++text) buffer[n++] = *text;
  buffer[n] = 0;
}

// The message points at the shared key-text buffer, so converting another key overwrites the text
// an earlier message shows. The cursor offset is packed into the low 16 bits: -1 becomes 0xFFFF.
void Message(TTextEvent *out, uint32_t flags, long cursor) {
  *out = TTextEvent{msgText, KeyTextBuffer(), flags, uint32_t(uint16_t(int16_t(cursor))), 0, 0, 0};
}

}  // namespace

const TKeyInfo *GetKeyInfo(long code) {
  if (code < 0 || code >= kKeyCodeCount) return nullptr;
  // Codes are grouped by plane but the table by key, so the remainder picks the key and the
  // quotient its plane. With 51 keys a plane, code 150 is key 48 in plane 2, entry 48 * 4 + 2 =
  // 194.
  return &KeyToTextTable[(code % kKeysPerPlane) * 4 + code / kKeysPerPlane];
}

const wchar_t *FindInKeyToText(long code) {
  if (code == CommaCode) return CurrentNumberModes().argumentSeparator;
  if (IsDot(code)) return CurrentNumberModes().decimalSeparator;
  const TKeyInfo *info = GetKeyInfo(code);
  return info != nullptr && info->text[0] != 0 ? info->text : nullptr;
}

bool BuildKeyText(TTextEvent *out, const TKeyInfo *info, long code, bool rpn, bool cas) {
  if (info == nullptr) info = GetKeyInfo(code);
  if (info == nullptr) return false;
  // The cursor context matters only under RPN entry.
  const long context = rpn ? CursorContext() : 0;
  const wchar_t *text;
  // The CAS gets a fixed comma and point, whatever separators the number modes hold.
  if (code == CommaCode)
    text = cas ? L"," : CurrentNumberModes().argumentSeparator;
  else if (code == DotCode || code == AlphaDotCode)
    text = cas ? L"." : CurrentNumberModes().decimalSeparator;
  else if (rpn && !cas && info->rpnText[0] != 0 && context != 0 && context != 1 && context != 3)
    text = info->rpnText;
  else if (cas && info->casText[0] != 0)
    text = info->casText;
  else
    text = info->text;
  // A key without text leaves before the buffer or out is written.
  if (text == nullptr || text[0] == 0) return false;
  // Context 2 can select the RPN text above as well, but it adds no blanks and still allows the
  // parentheses; both change from context 4 up.
  const bool spacingRule = rpn && context >= 4;
  long n = 0;
  KeyTextBuffer()[0] = 0;
  if (spacingRule && (info->flags & KeySpacing) && !CommandLineEmpty()) {
    const wchar_t before = CharacterBeforeCursor();
    // With "5" before the cursor, a spaced "+" becomes " + "; after a blank it becomes "+ ", so
    // blanks do not double.
    if (before != 0 && before != L' ') Append(n, L" ");
  }
  Append(n, text);
  uint32_t flags = 0;
  long cursor = info->cursor;
  if (!spacingRule && (info->flags & KeyParentheses)) {
    Append(n, L"()");
    flags |= KeyTextParentheses;
  }
  if (spacingRule) {
    if (info->flags & KeySpacing) Append(n, L" ");
    if (info->flags & KeyTrailingSpace) {
      // A target with this flag is told about the blank through the message instead of finding it
      // in the text. For other targets the check of the last character keeps a key with both
      // spacing flags from ending in two blanks.
      if (Desktop != nullptr && Desktop->keyTarget != nullptr &&
          (Desktop->keyTarget->flags & CCommandLine::kTakesKeySpacing))
        flags |= KeyTextSpacing;
      else if (n == 0 || KeyTextBuffer()[n - 1] != L' ')
        Append(n, L" ");
    }
    cursor = 0;
  }
  Message(out, flags, cursor);
  return true;
}

namespace {

// The current app's independent variable ("X", "T", "θ" or "N"), or null.
const wchar_t *AppVariableName() {
  CApp *app = Calc != nullptr ? Calc->services.currentApp : nullptr;
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  return base != nullptr ? base->VarKeyText(app) : nullptr;
}

}  // namespace

// The variable key and the exponent key depend on the app or on the text around the cursor and are
// built here; other codes go straight to BuildKeyText. Without an app name the variable key falls
// back to its table entry.
bool ConvertKeyToText(const TKeyEvent *key, TTextEvent *out, wchar_t (*characterBeforeCursor)(), bool rpn, bool cas) {
  if (key == nullptr) return false;
  const long code = key->key;
  if (code == VariableCode) {
    const wchar_t *name = AppVariableName();
    if (name == nullptr || name[0] == 0) return BuildKeyText(out, nullptr, code, rpn, cas);
    long n = 0;
    KeyTextBuffer()[0] = 0;
    if (cas) {
      // The CAS form is the first character alone, in lower case: "X" types "x".
      const wchar_t first[2] = {wchar_t(towlower(wint_t(name[0]))), 0};
      Append(n, first);
    } else {
      Append(n, name);
    }
    Message(out, 0, 0);
    return true;
  }
  if (code != ExponentCode) return BuildKeyText(out, nullptr, code, rpn, cas);
  const TKeyInfo *info = GetKeyInfo(code);
  const wchar_t *text = cas ? info->casText : info->text;
  const wchar_t before = characterBeforeCursor != nullptr ? characterBeforeCursor() : 0;
  const wchar_t *dec = CurrentNumberModes().decimalSeparator;
  // A decimal separator counts as part of a number, so the mark after "5." gets no "1" either. The
  // test for 0 keeps a missing character from matching the end of an empty separator.
  const bool afterNumber = (before >= L'0' && before <= L'9') || (before != 0 && dec != nullptr && before == dec[0]);
  // In an editor window the mark alone is typed: a program or a note is text, not an entry.
  const bool inEditor = Desktop != nullptr && dynamic_cast<CEqw5 *>(Desktop->keyTarget) != nullptr;
  long n = 0;
  KeyTextBuffer()[0] = 0;
  // Skipping one character requires that the text and the CAS text of this key are not empty.
  Append(n, afterNumber || inEditor ? text + 1 : text);
  Message(out, 0, 0);
  return true;
}
