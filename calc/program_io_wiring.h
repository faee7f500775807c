// The input and output commands' part of the calculator's wiring (CCalcWiring).
#pragma once

// Fills BuiltinsHooks.programIO (the message queue, sleeping, the stop flag, the terminal, message boxes);
// ClearProgramIORecords empties it.
void InstallProgramIORecords();
void ClearProgramIORecords();

struct TBitmap;

// A message box over the desktop (icon may be null; question gives OK and Cancel, layout more room
// around the icon), the main loop running until it is answered; true for OK. False at once
// without a running calculator.
bool AnswerBox(const wchar_t *text, const TBitmap *icon, bool question, bool layout);
