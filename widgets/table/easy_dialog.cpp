// The small number dialogs: one shared page of four real fields, placed two by two or stacked,
// whose labels, title and checks come from the description the dialog was opened with.
#include <memory>

#include "decimal/convert.h"
#include "runtime/resfile.h"
#include "widgets/dialog/dialog.h"
#include "widgets/table/easy_chooser.h"

namespace {

constexpr long kStashKey = 0x45444C47;  // the description and data a dialog works for
constexpr long kFields = 4;

struct TEasyState {
  const TEasyDialog* def;
  void* data;
};

const TEasyState* StateOf(Cdialog* d) { return d ? static_cast<const TEasyState*>(d->data) : nullptr; }

const wchar_t* FieldLabel(const TLabelStringDef*, Cdialog* d, long index) {
  const TEasyState* s = StateOf(d);
  return s && index >= 0 && index < kFields ? CResourceFile::StringFromID(s->def->fields[index].label, 0) : L"";
}

const wchar_t* Title(Cwindow* w, TStringID, CStrScaff_NC&) {
  const TEasyState* s = StateOf(dynamic_cast<Cdialog*>(w));
  return s ? CResourceFile::StringFromID(s->def->title, 0) : L"";
}

bool Handler(Cdialog* d, long event, TDialogEventCallBack* cb, long field) {
  const TEasyState* s = StateOf(d);
  if (event != kDlgEvValueChanged || !s || !s->def->check || !cb) return false;
  d->error = s->def->check(s->data, field & 0xFF, &cb->real);
  return false;
}

// OK: every shown field is checked again from the last to the first; a refused one closes the
// dialog without the OK callback. Otherwise the dialog goes first, then the callback runs.
bool Exit(Cdialog*& d, bool ok) {
  const TEasyState* s = StateOf(d);
  if (!ok || !s) return true;
  const TEasyState state = *s;
  zqreal values[kFields] = {};
  bool accepted = true;
  for (long i = kFields - 1; i >= 0; --i) {
    d->GetRealValue(i, &values[i]);
    if (d->Visible(kFieldEdit, i) && state.def->check && state.def->check(state.data, i, &values[i]) != 0) {
      accepted = false;
      break;
    }
  }
  delete d;
  d = nullptr;
  if (accepted && state.def->ok) state.def->ok(state.data, values);
  return false;
}

constexpr TDialogEdit Field(long x, long y, long width) {
  return TDialogEdit{x,      y, width, nullptr, 0, nullptr, {}, kEditReal, 0, TLabelStringDef{FieldLabel, 0, nullptr},
                     nullptr};
}

const TDialogEdit kPairFields[kFields] = {Field(94, 50, 62), Field(250, 50, 62), Field(94, 76, 62), Field(250, 76, 62)};
const TDialogEdit kStackFields[kFields] = {Field(94, 50, 219), Field(94, 76, 219), Field(94, 102, 219),
                                           Field(94, 128, 219)};

constexpr TDialogDef Page(const TDialogEdit* fields) {
  TDialogDef page{};
  page.flags = kDialogModal;
  page.editCount = kFields;
  page.edits = fields;
  page.exit = Exit;
  page.handler = Handler;
  page.titleBuilder = Title;
  return page;
}

const TDialogDef kPairPage = Page(kPairFields);
const TDialogDef kStackPage = Page(kStackFields);

}  // namespace

Cdialog* TEasyDialog::NewOnDesktop(void* data, bool pairs) const {
  auto state = std::make_unique<TEasyState>(TEasyState{this, data});
  Cdialog* d = (pairs ? kPairPage : kStackPage).NewOnDesktop(state.get());
  if (!d) return nullptr;
  if (!d->Stash(kStashKey, state.get(), Cwindow::TStashed::Delete<TEasyState>)) {
    delete d;
    return nullptr;
  }
  state.release();
  d->SetHelpID(help);
  uint32_t mask = 0;
  for (long i = 0; i < kFields; ++i) {
    zqreal value;
    fi32ToZQ(0, &value);
    if (initial) initial(data, i, &value);
    d->InternalChangeEditFieldValue(i, &value);
    if (fields[i].help != 0) mask |= 1u << i;
  }
  d->live->editMask = mask;
  for (long i = 0; i < kFields; ++i)
    if (mask & (1u << i)) {
      d->SetCurrentField(kFieldEdit, i);
      break;
    }
  d->flags |= Cwindow::kRepaint;
  return d;
}
