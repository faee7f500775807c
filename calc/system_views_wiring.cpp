/*
 * Fills the core's SystemViews record with the start and exit functions of the Home, settings,
 * catalog, editor, memory and Apps library views, and resets it again. InstallSystemViews copies
 * the constant table and the caller's calls into the record. ClearSystemViews puts placeholders
 * and empty calls back, so the core no longer holds pointers into these views.
 */
#include "calc/system_views_wiring.h"

#include <iterator>

#include "calc/core/calc.h"
#include "calc/core/views.h"
#include "calc/settings/cas_settings.h"
#include "calc/settings/home_settings.h"
#include "calc/views/apps/apps_library.h"
#include "calc/views/catalogs/list_editor.h"
#include "calc/views/catalogs/matrix_editor.h"
#include "calc/views/catalogs/notes_views.h"
#include "home/home_view.h"
#include "calc/views/memory/memory_view.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_editor.h"

namespace {

void StartHomeView(const TView *) {
  HomeScreen::StartHome(Calc != nullptr && Calc->more.HomeScreenCas != 0);
  // The window is read after StartHome has run, and ExitHomeView sets the pointer back to null
  // once Home has exited.
  if (Calc != nullptr) Calc->homeList = HomeScreen::HomeWindow();
}

void ExitHomeView(const TView *) {
  HomeScreen::ExitHome();
  if (Calc != nullptr) Calc->homeList = nullptr;
}

// The rows by view number; the Poll view is not built.
constexpr TView Rows[] = {
    {StartHomeView, ExitHomeView, SystemViewApp, 0, 0, 0, 0, 0, 0},
    {modes::StartHomeSettings, modes::ExitHomeSettings, SystemViewApp, 1, 0, 0, 0, 0, 0},
    {MemoryView::Start, MemoryView::Exit, SystemViewApp, 2, 0, 0, 0, 0, 0},
    {appsView::Start, appsView::Exit, SystemViewApp, 3, 0, 0, 0, 0, 0},
    {notes::AppInfoStart, notes::AppInfoExit, SystemViewApp, 4, 0, 24, 0, 9, 0},
    {matedit::start, matedit::exit, SystemViewApp, 5, 0, 1431, 0, 0, 0},
    {matedit::StartEditor, matedit::ExitEditor, SystemViewApp, 6, 0, 1431, 0, 0, 0},
    {listview::start, listview::exit, SystemViewApp, 7, 0, 1429, 0, 0, 0},
    {listview::StartEditor, listview::ExitEditor, SystemViewApp, 8, 0, 1430, 0, 0, 0},
    {programs::StartCatalog, programs::ExitCatalog, SystemViewApp, 9, 0, 1433, 0, 9, 13},
    {programs::StartEditor, programs::ExitEditor, SystemViewApp, 10, 0, 1434, 0, 9, 13},
    {notes::NotesCatalogStart, notes::NotesCatalogExit, SystemViewApp, 11, 0, 1463, 0, 9, 0},
    {notes::NoteEditorStart, notes::NoteEditorExit, SystemViewApp, 12, 0, 1464, 0, 9, 0},
    {casmodes::StartCasSettings, casmodes::ExitCasSettings, SystemViewApp, 13, 0, 0, 0, 0, 0},
    UnbuiltSystemView(ViewPoll),
};
// The array takes its size from its initialisers, so a forgotten or extra row stops the build
// here. Only the count is checked; the order has to be kept by hand.
static_assert(std::size(Rows) == SystemViewCount, "a row per system view");

}  // namespace

void InstallSystemViews(const TSystemViewCalls &calls) {
  for (long i = 0; i < SystemViewCount; ++i) SystemViews.rows[i] = Rows[i];
  SystemViews.calls = calls;
}

void ClearSystemViews() {
  // Each slot gets the placeholder for its own number, the same kind that the Poll row has from
  // the start.
  for (long i = 0; i < SystemViewCount; ++i) SystemViews.rows[i] = UnbuiltSystemView(i);
  SystemViews.calls = {};
}
