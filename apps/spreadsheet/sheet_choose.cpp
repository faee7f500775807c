// The drop-down list of a cell holding a CHOOSE call: its arguments evaluated give the preselected
// item, the title and the items; picking one writes its number into the call's first argument (a
// literal number) or stores it into the variable that the first argument names.
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/chooser/title_list.h"

namespace spreadsheet {

namespace {

constexpr long MaxChooseArgs = 16;
constexpr long TitleRoom = 32;

// The list of one cell: its texts and the position of the cell whose call it shows; freed when the
// list closes.
struct TCellList : TTitleListRecord {
  long row = 0, col = 0;
  std::wstring titleText;
  std::vector<std::wstring> texts;
  std::vector<const wchar_t *> pointers;
};

// A value as the list shows it: a string's own characters, anything else printed.
std::wstring ShownText(const TZQObj *v) {
  if (v->Kind() == ZQObjString) return v->String()->Text();
  wchar_t *printed = v->print(nullptr);
  std::wstring out = printed != nullptr ? printed : L"";
  free(printed);
  return out;
}

// Runs the current app's exported function named by the list's title and "_Changed", when its
// program has one; only the app's own program is asked.
void RunChanged(const std::wstring &title) {
  CApp *app = CurrentApp();
  CProgram *program = app != nullptr ? app->program : nullptr;
  if (program == nullptr) return;
  if (!program->IsLoaded()) program->load();
  const std::wstring name = title + L"_Changed";
  const TProgramRecord &r = program->record;
  for (int64_t i = 0; i < r.funcCount; ++i)
    if (r.funcs[i].function != nullptr && name == r.funcs[i].name) {
      // The result is not used: holding it frees it.
      const zqObj result(EvalUserFnc(r.funcs[i].function, program, nullptr, 0));
      return;
    }
}

void Picked(TCellList *list, long index) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return;
  s->CacheInvalidate();
  // The record is looked up again: the evaluations since the list opened may have created records.
  TSpreadsheet::TCell *cell = s->get(list->row, list->col, nullptr);
  if (cell == nullptr || !IsChooseCall(cell->content) || cell->content->Function()->ArgCount() == 0) return;
  TZQObj::SFunction *f = cell->content->Function();
  zqObj number(TZQObj::NewReal(index + 1));
  if (f->Arg(0)->Kind() == ZQObjReal) {
    zqObj::Store(f->Args()[0], number.HandOver());
  } else if (!UserStore(number.Get(), f->Args()[0])) {
    ShowErrorMessage(ErrorMessageId(ERInvalidInput), true);
    return;
  }
  s->CacheInvalidate();
  MarkChanged(CurrentApp());
  if (CSpreadsheet *grid = GridWindow()) grid->flags |= Cwindow::kRepaint;
  RunChanged(list->titleText);
}

long ListEvent(CChoose2 *chooser, long event, void *) {
  auto *list = static_cast<TCellList *>(TitleListRecordOf(chooser));
  if (list == nullptr) return event;
  if (event == kChooseEvChoose) {
    // The pick comes first: closing the list frees its record.
    Picked(list, chooser->Selected());
    chooser->CloseAll();
    return 0;
  }
  if (event == kChooseEvClosing) delete list;
  return event;
}

}  // namespace

bool IsChooseCall(const TZQObj *o) {
  static const TZQVarFuncDef *row = FindBuildInAll(L"CHOOSE");
  return o != nullptr && row != nullptr && o->Kind() == ZQObjCall && o->Function()->row == row;
}

void CSpreadsheet::OpenChooseList(long row, long col) {
  const TSpreadsheet *s = CurrentSheet();
  const TSpreadsheet::TCell *cell = s != nullptr ? s->find(row, col) : nullptr;
  if (cell == nullptr || !IsChooseCall(cell->content)) return;
  zqObj call(cell->content);
  const TZQObj::SFunction *f = call->Function();
  const long n = f->ArgCount() < MaxChooseArgs ? f->ArgCount() : MaxChooseArgs;
  std::vector<zqObj> values;
  for (long i = 0; i < n; ++i) {
    zqObj v(EvalObject(f->Arg(i)));
    if (v->IsError()) {
      ShowErrorMessage(ErrorMessageId(v->Error()->Code()), true);
      return;
    }
    values.push_back(std::move(v));
  }
  long first = 0;
  if (n < 2 || !values[0]->GetInteger(&first)) {
    ShowErrorMessage(ErrorMessageId(ERInvalidInput), true);
    return;
  }
  auto *list = new TCellList;
  list->row = row;
  list->col = col;
  list->titleText = ShownText(values[1].Get()).substr(0, TitleRoom);
  if (n == 3 && values[2]->Kind() == ZQObjList) {
    for (long i = 0; i < values[2]->List()->Length(); ++i) list->texts.push_back(ShownText(values[2]->List()->Item(i)));
  } else {
    for (long i = 2; i < n; ++i) list->texts.push_back(ShownText(values[i].Get()));
  }
  for (const std::wstring &t : list->texts) list->pointers.push_back(t.c_str());
  list->title = list->titleText.c_str();
  list->items = list->pointers.data();
  list->count = long(list->pointers.size());
  if (list->count == 0) {
    delete list;
    ShowErrorMessage(ErrorMessageId(ERInvalidInput), true);
    return;
  }
  auto *chooser = new CChoose2DropDown(Desktop, &TitleList, ListEvent, x + chooseLeft - 1, y + chooseTop - 1,
                                       chooseWidth, first - 1, static_cast<TTitleListRecord *>(list), 0);
  chooser->MakeSelectionVis();
}

}  // namespace spreadsheet
