// A view of a form app: one dialog on the desktop, which goes with the view together with the
// windows working for it (a field's chooser, its message boxes). An app derives the state its
// dialog shows from it; the view's Start makes it with OpenView<T>() and shows its page.
#pragma once

#include "kit/core/app_view.h"

class Cdialog;
struct TDialogDef;

class CFormView : public CAppView {
 public:
  CFormView() = default;
  ~CFormView() override;
  CFormView(const CFormView &) = delete;
  CFormView &operator=(const CFormView &) = delete;

  // Puts the page on the desktop as the view's dialog; null when there is no desktop or no memory.
  Cdialog *Show(const TDialogDef &page);
  // The dialog while it is on the desktop, else null.
  Cdialog *Dialog() const;

 private:
  friend void FormDialogGone(const Cdialog *dialog);
  Cdialog *dialog = nullptr;
};

// The dialog is going by itself (its destroy event): the open view that shows it ends, leaving the
// dialog to its own end.
void FormDialogGone(const Cdialog *dialog);
