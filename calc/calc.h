// The calculator object: the one owner of the calculator's state.
//
// Exactly one instance exists while the firmware runs; it is published in Calc, its state in
// CalcState (for the language), its random state in RandomState and its services record in
// CalcServices (for the platform layer). The settings and variables the language reads live in the
// base CCalcState; this class adds what only the calculator itself keeps: the command-line
// entries, the settings that no command reads, the notes list and the blocks it stores for others.
#pragma once

#include <cstdint>

#include "builtins/random.h"
#include "calc/settings.h"
#include "objects/eval/calc_state.h"

// A note of the notes list: its file size (0 when the file is missing), its loaded text and whether
// that changed since it was saved, and its name.
struct TNoteRecord {
  int64_t fileSize;
  void *data;
  uint8_t changed;
  wchar_t name[32];
};

// A byte block the calculator stores on behalf of another part (clipboard, poll data): malloc'd.
struct TCalcBlock {
  void *bytes;
  int64_t count;
};

class CCalc : public CCalcState {
 public:
  // A calculator with the default settings and variables, published in Calc, CalcState and
  // CalcServices, with every published hook record installed.
  CCalc();
  // Withdraws the publications; the state then releases every variable.
  ~CCalc();

  // Gives the drawing library the theme's foreground and background colours.
  void ApplyTheme();

  // ---- Command-line entries ---------------------------------------------------------------------
  // Remembers text as the newest of the four recent entries (ucmd[0]); the oldest is dropped.
  void PushLastCmd(const wchar_t *text);

  // ---- Home variables ---------------------------------------------------------------------------
  // Stores obj under name (one reference taken): an existing name keeps its place and releases its
  // old object. The entry's index, or -1 for a refused name or short memory.
  long AddVar(const wchar_t *name, TZQObj *obj);
  // Releases entry n's object and closes the gap.
  void DeleteVar(long n);
  // Keeps the first n entries, releasing the others' objects.
  void ResizeVars(long n);

  // ---- Lists and matrices -----------------------------------------------------------------------
  // Replaces Ln by its grown / reduced form (TZQObj::SList::Grow and Reduce with a, b). The error
  // code of a refused operation, Ln unchanged; else 0.
  Errors ListGrow(long n, long a, long b);
  Errors ListReduce(long n, long a, long b);
  // Replaces Ln by a new empty list / Mn by a new 1 x 1 zero matrix; n = -1 does all ten.
  void ListDel(long n);
  void MatriceDel(long n);

  // ---- Notes ------------------------------------------------------------------------------------
  // Appends a note of that name (or empties the one that has it); its index, -1 on short memory.
  long AddNote(const wchar_t *name);
  void FreeNotes();

  // The state of the random commands, published in RandomState.
  TRandomState randomState{};

  // Settings kept beside calcData and the file form's other members.
  TCalcMoreSettings more;
  wchar_t *CommandLineSavedText = nullptr;
  wchar_t *ucmd[4] = {};  // ucmd1 (newest) to ucmd4
  wchar_t *LastCasCmd = nullptr;
  wchar_t *LastAlgCmd = nullptr;
  wchar_t *LastRPNCmd = nullptr;
  TZQObj *LastArgs = nullptr;  // one reference held
  int32_t ViewStart[2] = {-2, -2};  // view number and app index to reopen at start
  TNoteRecord *notes = nullptr;
  long noteCount = 0;
  // Stored for the clipboard and the classroom poll, which read their own layouts.
  void *Clipboard_N = nullptr;  // self-sized: its 32-bit size at offset 8
  void *pollBlock = nullptr;    // self-sized: its 32-bit size at offset 72
  TCalcBlock pollList{};
  uint32_t pollDialog = 0;
  // The images of L0-L9 and M0-M9 as last read or written (hash and size), so that a save writes
  // only the variables that changed.
  uint64_t slotImageHash[2 * CalcSlotVarCount] = {};
};

// The calculator, or null while none exists.
extern CCalc *Calc;
