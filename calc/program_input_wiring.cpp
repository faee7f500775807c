// The dialog INPUT shows: one page per seven lines of fields, built at run time from the form the
// command made. The page records, field records and option lists live in the dialog's state for
// as long as the dialog is open; the main loop runs again until it closes.
#include "calc/program_input_wiring.h"

#include <atomic>
#include <climits>
#include <string>
#include <vector>

#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "calc/core/calc.h"
#include "calc/program_screen_wiring.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr TStringID FallbackTitle = 0x5C4;
constexpr THelpID InputHelp = 0x638;
constexpr long LabelFont = 3;
constexpr long LabelMargin = 5;
// A label placed automatically may take at most ScreenWidth / 3 = 106 pixels, margin included,
// before FitLabel starts to shorten it.
constexpr long ScreenWidth = 320, PercentBase = 102;
constexpr wchar_t Ellipsis = L'\u2026';

// The dialog reads this state through raw pointers: each page points at its field records, each
// choose record at its option list, each label definition at its string. So once Build has
// returned, no vector here may grow and the state may not be copied or moved until the dialog is
// gone.
struct TInputState {
  TInputForm *form = nullptr;
  std::vector<TDialogDef> pages;
  std::vector<std::vector<TDialogEdit>> edits;
  std::vector<std::vector<TDialogChoose>> chooses;
  std::vector<std::vector<TDialogCheck>> checks;
  // The form field of each dialog field, per page and kind.
  std::vector<std::vector<long>> editFields, chooseFields, checkFields;
  std::vector<TChoose2Container> optionLists;
  std::vector<std::wstring> labels;
  // The nested main loop in InputForm runs on this flag; Handler sets it when the dialog is
  // destroyed, whichever way it was closed.
  std::atomic<bool> done{false};
  // Stays false on Cancel or a loop that was left early; only Exit sets it, after the values have
  // been stored in the form.
  bool ok = false;
};

// The form field an option list stands for (kept in its spare word).
const TInputField *FieldOf(const TChoose2Obj *options) {
  return options != nullptr
             ? reinterpret_cast<const TInputField *>(static_cast<const TChoose2Container *>(options)->spare)
             : nullptr;
}

// An open chooser leads to its field through its root list. Without a chooser the text is wanted
// for a closed field, which the focused dialog names by its drawing index.
const TInputField *OptionsField(CChoose2 *chooser) {
  if (chooser != nullptr) return FieldOf(chooser->root);
  // Drawing a field's value: the field being drawn.
  Cdialog *d = Cdialog::GetFocusedDialog();
  if (d == nullptr || d->drawing < 0 || d->drawing >= d->def->chooseCount) return nullptr;
  return FieldOf(d->def->chooses[d->drawing].options);
}

// An index outside the field's options gives an empty text, so the options array is never read
// past optionCount.
const wchar_t *OptionText(CChoose2 *chooser, long index) {
  const TInputField *f = OptionsField(chooser);
  return f != nullptr && index >= 0 && index < f->optionCount ? f->options[index] : L"";
}

long OptionCount(CChoose2 *, const TChoose2Obj *container) {
  const TInputField *f = FieldOf(container);
  return f != nullptr ? f->optionCount : 0;
}

const TChoose2Item OptionItem = {{Choose2Header(kChooseItem), nullptr}, OptionText, 0, nullptr};

// The data pointer is cast without a check of its type, so this is right only for dialogs opened
// by InputForm, which hands its TInputState to NewOnDesktop.
TInputState *StateOf(Cwindow *w) {
  auto *d = dynamic_cast<Cdialog *>(w);
  return d != nullptr ? static_cast<TInputState *>(d->data) : nullptr;
}

const wchar_t *Title(Cwindow *w, TStringID, CStrScaff_NC &) {
  auto *d = dynamic_cast<Cdialog *>(w);
  const TInputState *s = StateOf(w);
  // The title can be asked for before the dialog has live data; page 0 is taken then.
  const long page = d != nullptr && d->live != nullptr ? d->live->page : 0;
  if (s != nullptr && s->form->titles != nullptr && page < s->form->pageCount) return s->form->titles[page];
  const wchar_t *text = CResourceFile::StringFromID(FallbackTitle, 0);
  return text != nullptr ? text : L"";
}

bool Handler(Cdialog *d, long event, TDialogEventCallBack *, long) {
  if (event == kDlgEvDestroy) {
    if (TInputState *s = StateOf(d)) s->done = true;
  }
  return false;
}

TZQObj *PlainText(const std::wstring &text) { return TZQObj::NewString(text.c_str(), long(text.size())); }

// OK reads every field; an edit field without a value keeps the dialog open.
bool Exit(Cdialog *&d, bool ok) {
  TInputState *s = StateOf(d);
  // Cancel closes at once: the form's values stay untouched and s->ok stays false.
  if (!ok || s == nullptr) return true;
  TInputForm &form = *s->form;
  // Values are gathered here first and reach the form only when all pages have passed, so a
  // refused OK leaves the form as it was.
  std::vector<TZQObj *> values(size_t(form.fieldCount), nullptr);
  bool complete = true;
  for (long p = 0; p < long(s->pages.size()) && complete; ++p) {
    TDialogLiveData *live = d->Page(p);
    if (live == nullptr) break;
    // Check i is bit i of the page's mask: with checks = 5 (binary 101) checks 0 and 2 give 1 and
    // check 1 gives 0.
    for (size_t i = 0; i < s->checkFields[p].size(); ++i)
      values[size_t(s->checkFields[p][i])] = TZQObj::NewReal((live->checks >> i & 1) != 0 ? 1 : 0);
    // The dialog counts options from 0 and the program from 1, so the first option is returned as
    // 1.
    for (size_t i = 0; i < s->chooseFields[p].size(); ++i)
      values[size_t(s->chooseFields[p][i])] = TZQObj::NewReal(live->chooseValues[i] + 1);
    for (size_t i = 0; i < s->editFields[p].size() && complete; ++i) {
      const TInputField &f = form.fields[s->editFields[p][i]];
      TZQObj *&value = values[size_t(s->editFields[p][i])];
      // A field that is neither evaluated nor parsed returns its text as a string, even an empty
      // one. The others need an object, and a missing one refuses the OK.
      if ((f.flags & (kInputEvaluated | kInputParsed)) == 0) {
        value = PlainText(live->editTexts[i]);
      } else if (live->editObjects[i] != nullptr) {
        value = TZQObj::New(live->editObjects[i]);
      } else {
        complete = false;
      }
    }
  }
  if (!complete) {
    // The objects made so far belong to nobody else yet, so they are released before the dialog
    // stays open. Slots of fields not reached are still null.
    for (TZQObj *v : values) zqObj::Discard(v);
    CalcWarning();
    return false;
  }
  // Ownership passes to the form here; nothing in this function releases the objects afterwards.
  for (long j = 0; j < form.fieldCount; ++j) form.fields[j].value = values[size_t(j)];
  s->ok = true;
  return true;
}

// A label that leaves the field at least two thirds of the screen: shortened with an ellipsis,
// keeping its final colon.
long FitLabel(std::wstring &label) {
  // The margin is part of the measured width, so the result of FitLabel can serve directly as the
  // x of the field.
  auto width = [&](const std::wstring &text) {
    long w = 0, h = 0;
    if (Desktop != nullptr) Desktop->TextSize(text.c_str(), &w, &h, LabelFont, LONG_MAX, LONG_MAX, 0, 0, 0);
    return w + LabelMargin;
  };
  long w = width(label);
  const bool colon = !label.empty() && label.back() == L':';
  // At least one character, or one and the colon, is kept, so the loop ends even when that is
  // still too wide.
  while (w > ScreenWidth / 3 && label.size() > (colon ? 2u : 1u)) {
    std::wstring body = colon ? label.substr(0, label.size() - 1) : label;
    // The ellipsis of the pass before is dropped first, so that one letter goes per pass and only
    // one ellipsis remains: "Name:" becomes "Nam…:" and then "Na…:".
    if (!body.empty() && body.back() == Ellipsis) body.pop_back();
    if (body.empty()) break;
    body.back() = Ellipsis;
    label = colon ? body + L":" : body;
    w = width(label);
  }
  return w;
}

// Works in two passes: the first fills the field records of every page, the second takes their
// addresses. Taking them earlier would leave pages pointing at memory that a later push_back had
// moved.
void Build(TInputState &s) {
  TInputForm &form = *s.form;
  const size_t pages = size_t(form.pageCount);
  s.pages.assign(pages, TDialogDef{});
  s.edits.assign(pages, {});
  s.chooses.assign(pages, {});
  s.checks.assign(pages, {});
  s.editFields.assign(pages, {});
  s.chooseFields.assign(pages, {});
  s.checkFields.assign(pages, {});
  s.labels.assign(size_t(form.fieldCount), L"");
  // There is at most one list per field, so this reserve keeps push_back from moving the lists
  // whose addresses the choose records hold.
  s.optionLists.reserve(size_t(form.fieldCount));
  for (long j = 0; j < form.fieldCount; ++j) {
    TInputField &f = form.fields[j];
    std::wstring &label = s.labels[size_t(j)];
    // A copy, because FitLabel may shorten it; the form's own label stays whole.
    label = f.label;
    long x = f.x, width = f.width;
    // A negative x asks for automatic placement: the field starts right after its label and takes
    // the rest of the line. Otherwise the form's x and width are used as given and the label is
    // not shortened.
    if (x < 0) {
      x = FitLabel(label);
      // With x = 60 this gives (320 - 60) * 100 / 102 = 254, so the field ends at 314, short of
      // the screen's edge.
      width = (ScreenWidth - x) * 100 / PercentBase;
    }
    const TLabelStringDef text{nullptr, 0, label.c_str()};
    const size_t p = size_t(f.page);
    if (f.kind == kFieldEdit) {
      TDialogEdit e{};
      e.x = x, e.y = f.y, e.width = width;
      e.initialLiteral = f.resetText;
      e.flags = f.flags;
      e.label = text;
      e.statusText = f.help;
      s.edits[p].push_back(e);
      s.editFields[p].push_back(j);
    } else if (f.kind == kFieldChoose) {
      TChoose2Container list{{Choose2Header(kChooseContainer), nullptr},
                             nullptr,
                             0,
                             TChoose2Item::ClonesCB<OptionItem>,
                             OptionCount,
                             nullptr,
                             reinterpret_cast<uintptr_t>(&f),
                             nullptr};
      s.optionLists.push_back(list);
      TDialogChoose c{};
      c.x = x, c.y = f.y, c.width = width;
      c.initial = f.resetSelection;
      c.options = &s.optionLists.back();
      c.label = text;
      c.statusText = f.help;
      s.chooses[p].push_back(c);
      s.chooseFields[p].push_back(j);
    } else {
      TDialogCheck c{};
      c.x = x, c.y = f.y, c.width = width;
      c.initial = f.resetChecked ? 1 : 0;
      c.label = text;
      c.statusText = f.help;
      // The check records how many members of its radio group come before and after it: member 1
      // of a group of 4 has 1 before and 2 after. The count after is kept in four bits.
      if (f.radioSize >= 2) {
        c.flags = CheckRadioBefore(f.radioIndex);
        c.after = uint8_t((f.radioSize - f.radioIndex - 1) & 0xF);
      }
      s.checks[p].push_back(c);
      s.checkFields[p].push_back(j);
    }
  }
  for (size_t p = 0; p < pages; ++p) {
    TDialogDef &page = s.pages[p];
    page.flags = kDialogModal | kDialogTitleReserve | (form.fieldCount == 1 ? kDialogOkOnEntry : 0);
    page.editCount = long(s.edits[p].size());
    page.edits = s.edits[p].data();
    page.chooseCount = long(s.chooses[p].size());
    page.chooses = s.chooses[p].data();
    page.checkCount = long(s.checks[p].size());
    page.checks = s.checks[p].data();
    // The focus starts on the first kind the page has, in the order edit, choose, check.
    page.focusKind = page.editCount > 0 ? kFieldEdit : page.chooseCount > 0 ? kFieldChoose : kFieldCheck;
    page.previous = p > 0 ? &s.pages[p - 1] : nullptr;
    page.next = p + 1 < pages ? &s.pages[p + 1] : nullptr;
    page.exit = Exit;
    page.handler = Handler;
    page.title = FallbackTitle;
    page.titleBuilder = Title;
    page.help = InputHelp;
  }
}

// Each field shows its value as the dialog opens.
void ShowValues(Cdialog *d, TInputState &s) {
  // The call that changes an edit field takes a field index but no page, so each page is made the
  // current one in turn and the first is put back at the end.
  TDialogLiveData *const firstLive = d->live;
  const TDialogDef *const firstDef = d->def;
  for (long p = 0; p < long(s.pages.size()); ++p) {
    TDialogLiveData *live = d->Page(p);
    if (live == nullptr) break;
    d->live = live;
    d->def = live->def;
    for (size_t i = 0; i < s.editFields[p].size(); ++i) {
      const TInputField &f = s.form->fields[s.editFields[p][i]];
      // An evaluated or parsed field shows its initial object when it has one; every other case
      // shows the text.
      if ((f.flags & (kInputEvaluated | kInputParsed)) == 0 || f.initial == nullptr) {
        d->InternalChangeEditFieldValue(long(i), f.text);
      } else {
        d->InternalChangeEditFieldValue(long(i), const_cast<TZQObj *>(f.initial));
      }
    }
    for (size_t i = 0; i < s.chooseFields[p].size(); ++i)
      live->chooseValues[i] = s.form->fields[s.chooseFields[p][i]].selection;
    live->checks = 0;
    for (size_t i = 0; i < s.checkFields[p].size(); ++i)
      if (s.form->fields[s.checkFields[p][i]].checked) live->checks |= 1u << i;
  }
  d->live = firstLive;
  d->def = firstDef;
}

bool InputForm(TInputForm *form) {
  if (Calc == nullptr || Desktop == nullptr || form->pageCount <= 0) return false;
  if (CalcElements.terminal != nullptr) CalcElements.terminal->MakeUnvisible();
  TInputState state;
  state.form = form;
  Build(state);
  // The state lives on this function's stack and is passed as the dialog's data, so the function
  // may not return while the dialog exists.
  Cdialog *d = state.pages[0].NewOnDesktop(&state);
  if (d == nullptr) return false;
  ShowValues(d, state);
  d->flags |= Cwindow::kRepaint;
  Calc->ExecuteREPLoop(&state.done, true);
  // A loop left for a stop or a reboot leaves the dialog open; it must not outlive its state.
  if (!state.done) delete d;
  RedrawUnderClosedWindow();
  return state.ok;
}

}  // namespace

void InstallProgramInputRecords() { BuiltinsHooks.programIO.inputForm = InputForm; }
