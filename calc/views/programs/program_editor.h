// The program editor: the equation writer's full-screen editor on one program's source, with the
// command and template menus, the syntax check, the user-key and pragma entries of the context
// menu, help on the word at the cursor and the program's bookmarks. Leaving the view stores the
// text back into the program, which compiles it.
#pragma once

#include "calc/core/view_session.h"

struct TView;
class CEqw5;
class CProgram;

namespace programs {

// What the editor opens on next (calc/core/view_session.h); only while a calculator exists.
inline TProgramEditorRequest &ProgramEditorRequest() { return ViewHost.viewMemory->programEditorRequest; }

void StartEditor(const TView *view);
void ExitEditor(const TView *view);
// Hands the open editor's text (and bookmarks) to its program, which the editor keeps showing:
// the state saved while the editor is open has what was typed.
void StoreEditedProgram();
// The open editor, or null.
CEqw5 *Editor();
// The program the editor opened last (its bookmarks are saved into it), or null.
CProgram *ProgramBeingEdited();
// Makes the editor view current at the top of the next pass (the request set before).
void OpenEditorView();
// A program object is going away: the editor forgets it, and an editor showing it goes back to the
// catalog (its text is then stored again under its name).
void ProgramGone(const CProgram *program);

// The soft-key actions, also reached by tests.
void OpenTemplateMenu();
void OpenCommandMenu();
void CheckSyntax();
// The "#pragma mode" line for the current number separator, integer base and word size.
void PragmaLine(wchar_t *out, long capacity);
// The text of the user-key skeleton of a key code; false for a code without a key name.
bool UserKeySkeleton(long code, wchar_t *out, long capacity);
// Opens the user-key box; the next key pressed inserts its skeleton.
void CreateUserKeyDialog();
// Sends text to the editor as typed text with the cursor moved back by back characters.
void InsertIntoEditor(const wchar_t *text, long back);

}  // namespace programs
