// The command line as the calculator's parse functions see it: its text, where the cursor goes
// and emptying it. The calculator passes its command-line window; tests pass a line of their own.
#pragma once

class CEntryLine {
 public:
  virtual ~CEntryLine() = default;
  // The entry's text, never null; valid until the next call.
  virtual const wchar_t *Text() = 0;
  virtual void SetCursor(long position) = 0;
  virtual void Clear() = 0;
};

// The calculator's command-line window; without one, an empty text that nothing changes.
CEntryLine &CalcEntryLine();
