// The list and matrix editors that EDITLIST and EDITMAT open, over the modal EditList and
// EditMat: a title or a column name and the labels come from the command's argument.
#include "calc/data_editors_wiring.h"

#include "builtins/data_editors.h"
#include "calc/core/calc.h"
#include "home/catalogs/list_editor.h"
#include "home/catalogs/matrix_editor.h"
#include "ui/cmdline/terminal.h"

namespace {

TZQObj *EditListFromProgram(const TZQObj *list, const TDataEditorLabels *labels, bool option) {
  return EditList(list, labels->title, labels->rowLabels, labels->rowLabelCount, labels->columnTitles,
                  labels->columnTitleCount, option);
}

TZQObj *EditMatrixFromProgram(const TZQObj *matrix, const TDataEditorLabels *labels, bool restricted) {
  return EditMat(matrix, labels->title, labels->rowLabels, labels->rowLabelCount, labels->columnTitles,
                 labels->columnTitleCount, restricted);
}

void HideTerminal() {
  if (CalcTerminal != nullptr) CalcTerminal->MakeUnvisible();
}

bool StopRequested() { return Calc == nullptr || Calc->stopFlag.load(); }

const TDataEditors calcDataEditors = {EditListFromProgram, EditMatrixFromProgram, HideTerminal, StopRequested};

}  // namespace

void InstallDataEditors() { DataEditors = &calcDataEditors; }
void ClearDataEditors() { DataEditors = nullptr; }
