// The data editor's Import dialog (the Inference app's editors): a statistics app that holds a
// column of two values or more and one of its columns are chosen, and OK assigns that column to
// the editor's cursor column as the command "column:=App.Column" would.
#include "kit/data/stat_editor_import.h"

#include <cwctype>
#include <iterator>
#include <memory>
#include <string>

#include "kit/data/stat_editor.h"
#include "kit/data/stat_import.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2_obj.h"

namespace StatEditorImport {

namespace {

constexpr THelpID ItemHelp = 1476;
constexpr TStringID Title = 4610, NothingToImport = 4649, ParseError = 13334;
enum : long { AppField = 0, ColumnField = 1 };

// The dialog's user data: the apps offered.
struct TImport {
  std::vector<StatImport::TSource> sources;
};

// The option callbacks receive a chooser and not its dialog, so they reach the record through the
// focused dialog.
Cdialog *Dialog() { return Cdialog::GetFocusedDialog(); }
TImport *Record(Cdialog *d) { return d != nullptr ? static_cast<TImport *>(d->data) : nullptr; }

// The result points into the dialog's record and is good only as long as that lives. Null stands
// for no record or a choice outside the list.
const StatImport::TSource *Chosen(Cdialog *d) {
  const TImport *r = Record(d);
  if (r == nullptr) return nullptr;
  const long s = d->GetChooseValue(AppField);
  return s >= 0 && s < long(r->sources.size()) ? &r->sources[size_t(s)] : nullptr;
}

const wchar_t *AppName(CChoose2 *, long i) {
  const TImport *r = Record(Dialog());
  return r != nullptr && i >= 0 && i < long(r->sources.size()) ? r->sources[size_t(i)].name.c_str() : L"";
}
long AppCount(CChoose2 *, const TChoose2Obj *) {
  const TImport *r = Record(Dialog());
  return r != nullptr ? long(r->sources.size()) : 0;
}
const wchar_t *ColumnName(CChoose2 *, long i) {
  const StatImport::TSource *s = Chosen(Dialog());
  return s != nullptr && i >= 0 && i < long(s->columns.size()) ? s->columns[size_t(i)].name.c_str() : L"";
}
// Depends on the app chosen at the moment of the call, so the column list follows the app field
// without being rebuilt.
long ColumnCount(CChoose2 *, const TChoose2Obj *) {
  const StatImport::TSource *s = Chosen(Dialog());
  return s != nullptr ? long(s->columns.size()) : 0;
}

constexpr TChoose2Item AppItem = {{Choose2Header(kChooseItem, 0, ItemHelp), nullptr}, AppName, 0, nullptr};
constexpr TChoose2Item ColumnItem = {{Choose2Header(kChooseItem, 0, ItemHelp), nullptr}, ColumnName, 0, nullptr};
const TChoose2Container AppOptions =
    TChoose2Container::Clones<AppItem>(Choose2Header(kChooseContainer, 0, ItemHelp), nullptr, AppCount);
const TChoose2Container ColumnOptions =
    TChoose2Container::Clones<ColumnItem>(Choose2Header(kChooseContainer, 0, ItemHelp), nullptr, ColumnCount);

constexpr TDialogChoose Choose(long y, const TChoose2Obj *options, TStringID label, TStringID help) {
  return TDialogChoose{94, y, 219, 0, options, 0, help, {nullptr, label, nullptr}, nullptr, 0};
}
// The order must match AppField and ColumnField, by which the values are read.
const TDialogChoose Chooses[] = {Choose(24, &AppOptions, 7767, 4645), Choose(50, &ColumnOptions, 4611, 4612)};

bool HandleEvent(Cdialog *d, long event, TDialogEventCallBack *, long field) {
  switch (event) {
    case kDlgEvValueChanged:
      // Another app's columns start at its first.
      if (field == DialogFieldId(kFieldChoose, AppField)) d->ChangeChooseFieldValue(ColumnField, 0);
      return true;
    case kDlgEvDestroy:
      // A dialog closed without its exit takes its record with it.
      delete Record(d);
      // Cleared so that a later Record call finds null and not the deleted record.
      d->data = nullptr;
      return false;
    default:
      return false;
  }
}

// Carries out the assignment on OK; cancel changes nothing. The record is not freed here, as the
// destroy event does that.
bool Exit(Cdialog *&d, bool ok) {
  if (ok) {
    CStatEditor *e = CStatEditor::Current();
    const StatImport::TSource *s = Chosen(d);
    const long column = d->GetChooseValue(ColumnField);
    // With no editor or no valid choice there is nothing to assign, and the dialog ends as if
    // cancelled.
    if (e == nullptr || s == nullptr || column < 0 || column >= long(s->columns.size())) return true;
    bool parsed = false;
    // The target is the name of the cursor's column, data column cursorCol - 1, because the
    // assignment runs as a command and not through the getter.
    const Errors code =
        Assign(e->getter->GetColName(e->cursorCol - 1), s->name, s->columns[size_t(column)].name, &parsed);
    // Two failures are told apart: a command that does not parse gets the parse message, one that
    // fails when run gets the message of its error code. Codes up to ERInexact pass.
    if (!parsed || code > ERInexact) {
      d->error = !parsed ? ParseError : TStringID(ErrorMessageBaseId + code);
      return false;
    }
    e->flags |= Cwindow::kRepaint;
  }
  return true;
}

const TDialogDef ImportDialog = {.flags = kDialogModal,
                                 .chooseCount = long(std::size(Chooses)),
                                 .chooses = Chooses,
                                 .focusKind = kFieldChoose,
                                 .exit = Exit,
                                 .handler = HandleEvent,
                                 .title = Title,
                                 .help = ItemHelp};

}  // namespace

// Whitespace of any kind becomes an underscore, since a space would split a name in the command.
// Target D1, app "My App" and column C1 give "D1:=My_App.C1". A null target leaves the left side
// empty.
std::wstring CommandText(const wchar_t *target, const std::wstring &app, const std::wstring &column) {
  std::wstring text = std::wstring(target != nullptr ? target : L"") + L":=" + app + L"." + column;
  for (wchar_t &c : text)
    if (iswspace(wint_t(c))) c = L'_';
  return text;
}

// Parses and then runs the command. *parsedOut is written on every path, so the pointer must not
// be null; it lets the caller tell a text that did not parse from a command that returned
// ERInvalidInput when run.
Errors Assign(const wchar_t *target, const std::wstring &app, const std::wstring &column, bool *parsedOut) {
  const std::wstring text = CommandText(target, app, column);
  const zqObj parsed(TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, true));
  *parsedOut = !parsed->IsError();
  if (!*parsedOut) return ERInvalidInput;
  // The evaluation itself performs the assignment; the result is looked at only for an error.
  const zqObj result(EvalObject(parsed.Get()));
  return result->IsError() ? Errors(result->Error()->Code()) : ERNone;
}

bool StartImportDialog(const TMenuItem *, long) {
  if (Desktop == nullptr || CStatEditor::Current() == nullptr) return true;
  // The sources are listed once, on opening, and the dialog works from that list until it closes.
  auto record = std::make_unique<TImport>(TImport{StatImport::ListSources()});
  if (record->sources.empty()) {
    new CMessageBox(Desktop, CResourceFile::StringFromID(NothingToImport, 0), nullptr, &InformationBitmap, nullptr,
                    false, false, 0, 0, nullptr);
    return true;
  }
  // The dialog gets a plain pointer, and ownership passes only once it exists; its destroy event
  // then deletes the record. If no dialog was made, the unique_ptr still frees it.
  if (ImportDialog.NewOnDesktop(record.get()) != nullptr) record.release();
  return true;
}

const TMenuItem MenuImport = {nullptr, 4609, StartImportDialog, nullptr};

}  // namespace StatEditorImport
