// The app Info view: the note editor over the current app's own note, opened as a viewer; its Edit
// key makes it editable (unless exam mode keeps notes read-only). The edited note goes back into
// the app when the view closes.
#include "kit/core/app.h"
#include "runtime/calc_services.h"
#include "calc/core/view_host.h"
#include "calc/core/view_session.h"
#include "calc/views/catalogs/notes_views.h"
#include "eqw/edit/editor_window.h"
#include "eqw/edit/note_data.h"
#include "objects/core/exam_restrict.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace notes {

namespace {

constexpr TStringID kEditText = 5;
constexpr THelpID kInfoHelp = 24;
constexpr long kInfoMode = 3;
constexpr long kReadOnlyRestriction = 10;

static_assert(sizeof(CNote) == sizeof(TEqwNoteData) && offsetof(CNote, text) == offsetof(TEqwNoteData, text) &&
                  offsetof(CNote, changed) == offsetof(TEqwNoteData, changed),
              "the editor edits the app's note in place");

// The open app Info view's editor.
class CAppInfo : public CViewSession {
 public:
  CEqw5 *editor = nullptr;
};

bool AppInfoEdit(const TMenuItem *, long) {
  CEqw5 *infoEditor = AppInfoEditor();
  if (infoEditor == nullptr || ExamIdBlocked(kReadOnlyRestriction)) {
    CalcWarning();
    return true;
  }
  infoEditor->SetEditorOrViewer(true);
  NoteEditorMenu.Set();
  return true;
}

const TMenuItem kEditItem = {nullptr, kEditText, AppInfoEdit, nullptr};
const TMenuStructure AppInfoMenu = {
    {&kEditItem, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0, nullptr};

}  // namespace

void AppInfoStart(const TView *) {
  CApp *app = ViewHostPresent() ? CalcServices->currentApp : nullptr;
  if (app == nullptr) return;
  (ExamIdBlocked(kReadOnlyRestriction) ? NullMenuStructure : AppInfoMenu).Push();
  auto *note = reinterpret_cast<TEqwNoteData *>(&app->GetNote());
  CAppInfo *session = JoinSession<CAppInfo>();
  session->editor = new CEqw5(Desktop, 0, 0, Desktop->width, Desktop->height - Cmenu::kKeyHeight,
                              CEqw5Tree::NotesInfoDefaultAttributes, note, app->GetDisplayName(0), kInfoMode, true);
  session->editor->SetHelpID(kInfoHelp);
}

void AppInfoExit(const TView *) {
  CAppInfo *session = CurrentSession<CAppInfo>();
  if (session == nullptr) return;
  if (session->editor != nullptr) {
    session->editor->GetUpdatedNoteData();
    delete session->editor;
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  }
  EndSession();
}

CEqw5 *AppInfoEditor() {
  CAppInfo *session = CurrentSession<CAppInfo>();
  return session != nullptr ? session->editor : nullptr;
}

}  // namespace notes
