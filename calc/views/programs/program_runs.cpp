// Run and Debug. A program's function list holds its exported functions in list order, with the
// function named like the program (or else START) first under the program's name; entries are
// counted in one index space, that of the exported functions. The parameter dialog is a heap copy
// of its page with one field per parameter; its record goes with the dialog window.
#include "calc/views/programs/program_runs.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "kit/core/program.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_list.h"
#include "calc/core/views.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "runtime/resfile.h"
#include "runtime/wstring_compare.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace programs {

namespace {

constexpr TStringID kSelectProgram = 1591, kParamTitle = 1042, kDebugText = 1043, kInfoText = 1555;
// An error number is added to this base to get the string of its message.
constexpr TStringID kErrorBase = 0x3400;
constexpr long kErrorStash = 0x5052;  // the parameter dialog's record on its window

// The exported functions of a program, as indices into its function list.
std::vector<long> Exported(CProgram *program) {
  // The result holds indices into record.funcs in ascending order. Positions in this vector are a
  // second numbering, and the functions below must not mix the two: with exported functions at 1
  // and 4, position 1 means funcs[4].
  std::vector<long> out;
  if (program == nullptr) return out;
  const TProgramRecord &r = program->record;
  for (long i = 0; i < r.funcCount; ++i)
    if (r.funcs[i].flags & ProgramEntryExported) out.push_back(i);
  return out;
}

// The position among the exported functions of the one that entry 0 stands for, or -1.
long FirstEntry(CProgram *program, const std::vector<long> &exported) {
  const TProgramRecord &r = program->record;
  const wchar_t *own = program->GetDisplayName();
  // The whole list is searched for the program's own name before START is tried, so the own name
  // wins wherever it stands. The scan runs from the end, so the last of several equal names is
  // taken.
  for (const wchar_t *name : {own, L"START"})
    for (long k = long(exported.size()) - 1; k >= 0; --k)
      if (wcscmp2(r.funcs[exported[size_t(k)]].name, name) == 0) return k;
  return -1;
}

// The position among the exported functions of entry n, or -1.
long ExportedOfEntry(CProgram *program, long n) {
  // Entry 0 takes the preferred function out of its place, and those before it move down by one
  // entry. With the exports A, B, START, C and k = 2, the entries 0, 1, 2, 3 stand for the
  // positions 2, 0, 1, 3. Without a preferred function, entry and position are the same.
  const std::vector<long> exported = Exported(program);
  if (n < 0 || n >= long(exported.size())) return -1;
  const long k = FirstEntry(program, exported);
  if (k < 0) return n;
  if (n == 0) return k;
  return k >= n ? n - 1 : n;
}

// Turns a missing string into an empty one, so callers can pass the result on without a null test.
const wchar_t *Text(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

// ---- The result --------------------------------------------------------------------------------

bool ShowPendingErrorText(const TMenuItem *, long) {
  const wchar_t *first = CalcEvalState.pendingErrorText;
  if (first == nullptr) return true;
  std::wstring text = first;
  if (CalcEvalState.pendingErrorText2 != nullptr) text += L"\n" + std::wstring(CalcEvalState.pendingErrorText2);
  new CMessageBox(Desktop, text.c_str(), nullptr, nullptr, nullptr, false, false, 0, 0, nullptr);
  return true;
}

// The menu bar keeps the address of this item after ShowResult returns, so it must have static
// lifetime.
const TMenuItem MenuItemErrorInfo = {nullptr, kInfoText, ShowPendingErrorText, nullptr};

// Shows the result in a box only while the terminal is hidden or absent. With the terminal shown,
// this function displays nothing itself.
void ShowResult(TZQObj *made, const wchar_t *title) {
  const zqObj result(made);
  const bool terminalShown = CalcElements.terminal != nullptr && !CalcElements.terminal->IsHidden();
  if (!terminalShown && Desktop != nullptr) {
    wchar_t *printed = result->print();
    new CMessageBox(Desktop, title, printed, result->IsError() ? &ErrorBitmap : &InformationBitmap, nullptr, false,
                    false, 0, 0, nullptr);
    // The printed text belongs to this function and is released once the box has been built.
    free(printed);
    // This comes after the box is created, because it changes the menu that is current then: the
    // fifth soft key opens the pending error text.
    if (CalcEvalState.pendingErrorText != nullptr && WindowHooks.menuBar != nullptr) {
      WindowHooks.menuBar->current.items[4] = &MenuItemErrorInfo;
      WindowHooks.menuBar->flags |= Cwindow::kRepaint;
    }
  }
}

void Run(const TZQObj *function, CProgram *program, TZQObj *const *args, long n, bool debug, const wchar_t *title) {
  // The title is copied before the program runs, so the caller's pointer is not read again after
  // the evaluation.
  const std::wstring kept = title != nullptr ? title : L"";
  ShowResult(EvalUserFnc(function, program, args, n, debug), kept.c_str());
}

// ---- The parameter dialog ------------------------------------------------------------------------

struct TParamRecord {
  TDialogDef page;
  TDialogEdit fields[MaxProgramParameters];
  const TZQObj *function;
  CProgram *program;
  bool debug;
  long count;
};

const wchar_t *ParameterLabel(const TLabelStringDef *, Cdialog *dialog, long index) {
  auto *record = dialog != nullptr ? static_cast<TParamRecord *>(dialog->data) : nullptr;
  if (record == nullptr || index < 0 || index >= record->count) return L"";
  // The cast relies on RunProgramFunction, which opens the dialog only for a user function with
  // parameters.
  const auto *function = static_cast<const TZQObj::SUserFunction *>(record->function);
  // Parameter names start at string 1, so field 0 reads String(1).
  const wchar_t *name = function->String(index + 1);
  return name != nullptr ? name : L"";
}

// Checks the fields and starts the run when the dialog is accepted. A cancelled dialog returns
// true at once and evaluates nothing.
bool ParametersClosed(Cdialog *&dialog, bool ok) {
  if (!ok) return true;
  auto *record = static_cast<TParamRecord *>(dialog->data);
  // The arguments are held until the run is over; the run takes them as plain pointers.
  std::vector<zqObj> held;
  std::vector<TZQObj *> args;
  for (long i = 0; i < record->count; ++i) {
    TZQObj *arg = dialog->live->editObjects[i];
    // The first empty or erroneous field ends the attempt: its message is shown and false is
    // returned with the dialog still in place. Nothing has been run by then.
    if (arg == nullptr || arg->IsError()) {
      wchar_t *printed = arg != nullptr ? arg->print() : nullptr;
      new CMessageBox(Desktop, record->program->GetDisplayName(),
                      printed != nullptr ? printed : Text(kErrorBase + ERInvalidInput), &ErrorBitmap, nullptr, false,
                      false, 0, 0, nullptr);
      free(printed);
      return false;
    }
    held.emplace_back(arg);
    args.push_back(arg);
  }
  // Everything the run needs is copied out first, because deleting the dialog also deletes the
  // record through the stash function.
  const TZQObj *function = record->function;
  CProgram *program = record->program;
  const bool debug = record->debug;
  const std::wstring title = program->GetDisplayName();
  delete dialog;
  // dialog is a reference to the caller's pointer; clearing it tells the caller that the window no
  // longer exists.
  dialog = nullptr;
  Run(function, program, args.data(), long(args.size()), debug, title.c_str());
  return false;
}

// count must not exceed MaxProgramParameters, the size of the field array; RunProgramFunction
// checks this before the call.
void OpenParameterDialog(const TZQObj *function, CProgram *program, bool debug, long count) {
  auto *record = new TParamRecord{};
  for (long i = 0; i < count; ++i) {
    TDialogEdit &field = record->fields[i];
    // Two fields share a line: field 0 is at 62,24, field 1 at 219,24 and field 2 at 62,46. The
    // sixteenth field ends up at 219,178.
    field.x = i % 2 == 0 ? 62 : 219;
    field.y = 24 + 22 * (i / 2);
    field.width = 94;
    field.initialLiteral = L"0";
    field.flags = kEditObject | kEditOneLine;
    field.label.text = ParameterLabel;
  }
  record->page.flags = kDialogModal;
  record->page.editCount = count;
  record->page.edits = record->fields;
  record->page.focusKind = kFieldEdit;
  record->page.exit = ParametersClosed;
  record->page.title = kParamTitle;
  record->page.help = kChooseNoHelp;
  record->function = function;
  record->program = program;
  record->debug = debug;
  record->count = count;
  // The record is passed as the dialog's data, where the label and exit functions find it. The
  // stash then ties its lifetime to the window.
  Cdialog *dialog = record->page.NewOnDesktop(record);
  if (dialog == nullptr ||
      !dialog->Stash(kErrorStash, record, [](long, void *p) { delete static_cast<TParamRecord *>(p); })) {
    delete dialog;
    delete record;
  }
}

// ---- The function list -----------------------------------------------------------------------------

struct TFunctionChoose {
  CProgram *program;
  bool debug;
};
// The function list keeps its record as its user data.
TFunctionChoose *ChoosingOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TFunctionChoose *>(chooser->userData) : nullptr;
}

const wchar_t *EntryLabel(CChoose2 *chooser, long n) {
  const TFunctionChoose *choosing = ChoosingOf(chooser);
  const wchar_t *label = choosing != nullptr ? ProgramFunctionLabel(choosing->program, n) : nullptr;
  return label != nullptr ? label : L"";
}
long EntryCount(CChoose2 *chooser, const TChoose2Obj *) {
  const TFunctionChoose *choosing = ChoosingOf(chooser);
  return choosing != nullptr ? ProgramFunctionCount(choosing->program) : 0;
}
// A single row description serves all entries; the label function receives the entry number and
// the count comes from EntryCount.
const TChoose2Item kFunctionRow = {{Choose2Header(kChooseItem), nullptr}, EntryLabel, 0, nullptr};
const TChoose2Container ProgramFunctionChoose = TChoose2Container::Clones<kFunctionRow>(
    Choose2Header(kChooseContainer, kSelectProgram, kChooseNoHelp, kChooseTitle), nullptr, EntryCount);

long FunctionChosen(CChoose2 *chooser, long event, void *param) {
  TFunctionChoose *choosing = ChoosingOf(chooser);
  if (event == kChooseEvClosing) {
    // Clearing userData after the delete makes later label and count calls give empty answers
    // instead of reading the freed record.
    delete choosing;
    chooser->userData = nullptr;
    return event;
  }
  if (event != kChooseEvChoose || choosing == nullptr) return event;
  const long n = long(reinterpret_cast<intptr_t>(param));
  // The record and the label are copied before CloseAll, since the closing event deletes the
  // record.
  const TFunctionChoose what = *choosing;
  const std::wstring label = EntryLabel(chooser, n);
  const TZQObj *function = ProgramFunctionAt(what.program, n);
  // The list is closed before the function runs, so that a parameter dialog or result box does not
  // open over it.
  chooser->CloseAll();
  if (function == nullptr) {
    CalcWarning();
    return 0;
  }
  RunProgramFunction(function, what.program, label.c_str(), what.debug);
  return 0;
}

}  // namespace

long ProgramFunctionCount(CProgram *program) { return long(Exported(program).size()); }

const wchar_t *ProgramFunctionLabel(CProgram *program, long n) {
  const std::vector<long> exported = Exported(program);
  if (n < 0 || n >= long(exported.size())) return nullptr;
  const long k = FirstEntry(program, exported);
  // The entry carries the program's name even when the function behind it is START.
  if (n == 0 && k >= 0) return program->GetDisplayName();
  const long at = ExportedOfEntry(program, n);
  return at >= 0 ? program->record.funcs[exported[size_t(at)]].name : nullptr;
}

const TZQObj *ProgramFunctionAt(CProgram *program, long n) {
  const long at = ExportedOfEntry(program, n);
  if (at < 0) return nullptr;
  // The position is turned back into a funcs index to get the name, and the function is then
  // looked up by that name. The lookup can still give null, which callers must test.
  const std::wstring name = program->record.funcs[Exported(program)[size_t(at)]].name;
  return FindProgramFunction(program, name.c_str());
}

void RunProgramFunction(const TZQObj *function, CProgram *program, const wchar_t *title, bool debug) {
  if (function == nullptr || program == nullptr) return;
  // An object that is not a user function counts as having no parameters and runs at once.
  const long count =
      function->Kind() == ZQObjUserFunction ? static_cast<const TZQObj::SUserFunction *>(function)->ParamCount() : 0;
  if (count > MaxProgramParameters) {
    new CMessageBox(Desktop, program->GetDisplayName(), Text(kErrorBase + ERBadArguementCount), &ErrorBitmap, nullptr,
                    false, false, 0, 0, nullptr);
    return;
  }
  if (count == 0) {
    Run(function, program, nullptr, 0, debug, title);
    return;
  }
  OpenParameterDialog(function, program, debug, count);
}

bool RunSelectedProgram(const TMenuItem *item, long key) {
  // Only the low 24 bits of the string id are compared; a null item means a plain run.
  const bool debug = item != nullptr && (item->stringID & 0xFFFFFF) == kDebugText;
  CProgram *program = SelectedProgram();
  // Row 0, the current app's program, cannot be run from here.
  if (SelectedRow() <= 0 || program == nullptr) {
    CalcWarning();
    return true;
  }
  // The move happens before the functions are counted, so a program without exports also goes to
  // the front.
  MoveProgramToFront(program);
  // In list order the moved program is now in row 1, and the selection has to follow it. In
  // alphabetical order the rows depend on the ranks, which the move leaves alone.
  if (!Alphabetical()) SelectRow(1);
  const long count = ProgramFunctionCount(program);
  if (count == 0) {
    CalcWarning();
    return true;
  }
  // A single function needs no list and runs directly, titled with the file name instead of the
  // entry label.
  if (count == 1) {
    const TZQObj *function = ProgramFunctionAt(program, 0);
    if (function == nullptr) {
      CalcWarning();
      return true;
    }
    const std::wstring title = program->GetFileName();
    RunProgramFunction(function, program, title.c_str(), debug);
    return true;
  }
  new CChoose2MenuSelection(Desktop, &ProgramFunctionChoose, FunctionChosen, key, 0,
                            new TFunctionChoose{program, debug}, 0);
  return true;
}

}  // namespace programs
