#include "kit/form/form_view.h"

#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_close.h"

CFormView::~CFormView() {
  // A dialog of an earlier desktop (a calculator that ended) is not the view's to delete.
  if (Cdialog *shown = Dialog()) CloseDialogWithHelpers(shown);
}

Cdialog *CFormView::Show(const TDialogDef &page) {
  if (Cdialog *shown = Dialog()) CloseDialogWithHelpers(shown);
  dialog = Desktop != nullptr ? page.NewOnDesktop(nullptr) : nullptr;
  return dialog;
}

Cdialog *CFormView::Dialog() const { return IsWindowOnDesktop(dialog) ? dialog : nullptr; }

void FormDialogGone(const Cdialog *dialog) {
  CFormView *view = OpenViewOf<CFormView>();
  if (view == nullptr || view->dialog != dialog) return;
  view->dialog = nullptr;
  CloseView();
}
