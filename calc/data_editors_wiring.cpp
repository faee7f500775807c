// The list and matrix editors that EDITLIST and EDITMAT open, over the modal EditList and
// EditMat: a title or a column name and the labels come from the command's argument; and the
// matrix editor that an app's view opens in place on a matrix of its own.
#include "calc/data_editors_wiring.h"

#include "builtins/data_editors.h"
#include "calc/core/calc.h"
#include "calc/views/catalogs/list_editor.h"
#include "calc/views/catalogs/matrix_editor.h"
#include "widgets/cmdline/terminal.h"
#include "ui/gfx/text.h"

namespace {

TZQObj *EditListFromProgram(const TZQObj *list, const TDataEditorLabels *labels, bool option) {
  return EditList(list, labels->title, labels->rowLabels, labels->rowLabelCount, labels->columnTitles,
                  labels->columnTitleCount, option);
}

TZQObj *EditMatrixFromProgram(const TZQObj *matrix, const TDataEditorLabels *labels, bool restricted) {
  return EditMat(matrix, labels->title, labels->rowLabels, labels->rowLabelCount, labels->columnTitles,
                 labels->columnTitleCount, restricted);
}

Cwindow *EditMatrixInline(TZQMatrice **slot, const wchar_t *title, uint32_t help, const wchar_t *subtitle) {
  if (slot == nullptr || *slot == nullptr) return nullptr;
  const long font = Calc != nullptr ? long(Calc->more.ListsFont[1]) : CalcFontSizeIndex();
  auto *edit = new matedit::CMatrixEdit(0, slot, nullptr, title, subtitle, -4, font);
  edit->SetHelpID(help);
  edit->SetCursor(1, 1, CTableEdit::kCollapse);
  return edit;
}

void HideTerminal() {
  if (CalcElements.terminal != nullptr) CalcElements.terminal->MakeUnvisible();
}

bool StopRequested() { return Calc == nullptr || Calc->stopFlag.load(); }

const TDataEditors calcDataEditors = {EditListFromProgram, EditMatrixFromProgram, HideTerminal, StopRequested,
                                      EditMatrixInline};

}  // namespace

void InstallDataEditors() { DataEditors = &calcDataEditors; }
void ClearDataEditors() { DataEditors = nullptr; }
