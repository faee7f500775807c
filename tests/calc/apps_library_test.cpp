// The Apps library: the listed apps and their orders, dragging in each order, the exam slots that
// hide apps, reset and delete, the sort chooser, saving copies, icons, and view keys on the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_icons.h"
#include "kit/numview/base_num.h"
#include "kit/numview/num_view.h"
#include "calc/views/apps/apps_library.h"
#include "calc/core/calc.h"
#include "calc/core/keys.h"
#include "calc/core/views.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "objects/core/exam_restrict.h"
#include "runtime/resfile.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_link.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "runtime/platform_language.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

// Qt last: its keyword macros would clash with the firmware headers.
#include <QDir>

namespace {

using namespace appsView;

// Positions of all apps by name.
std::vector<int32_t> Positions(CCalc &calc, const std::vector<CApp *> &apps) {
  std::vector<int32_t> out;
  for (CApp *a : apps) out.push_back(a->record.SortOrder1[1]);
  (void)calc;
  return out;
}

bool IsPermutation(CCalc &calc) {
  std::vector<int32_t> p;
  for (long i = 0; i < calc.services.appCount; ++i) p.push_back(calc.services.apps[i]->record.SortOrder1[1]);
  std::sort(p.begin(), p.end());
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] != int32_t(i)) return false;
  return true;
}

void ClearExamSlots() {
  for (TExamRestriction &set : ExamRestrictions()) set = TExamRestriction{};
}

std::wstring QuestionText() {
  auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
  return box != nullptr ? box->text : L"";
}

// The language resource files of the build, found before the calculator starts.
struct TResourcePaths {
  TResourcePaths() : saved(QDir::searchPaths(QStringLiteral("resource"))) {
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  }
  ~TResourcePaths() { QDir::setSearchPaths(QStringLiteral("resource"), saved); }
  QStringList saved;
};

class AppsLibrary : public ::testing::Test {
 protected:
  // The exam slots are read by the calculator's thread: they are cleared on it while it runs.
  void SetUp() override {
    h.RunOnCalc([](CCalc &) { ClearExamSlots(); });
  }
  void TearDown() override {
    h.RunOnCalc([](CCalc &) { ClearExamSlots(); });
  }
  TResourcePaths paths;
  void Open() {
    h.PostKey(K_Apps);
    h.WaitIdle();
  }
  CCalcFolder folder;
  CCalcHarness h;
};

// A calculator that ends in the Apps view takes the library's grid with it: left behind, the grid
// would outlive its desktop and still be the open library when the next calculator starts.
TEST(AppsLibraryEnd, ACalculatorEndingInTheAppsViewTakesTheGridWithIt) {
  TResourcePaths paths;
  CCalcFolder folder;
  {
    CCalcHarness h;
    h.PostKey(K_Apps);
    h.WaitIdle();
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = OpenLibrary() != nullptr; });
    ASSERT_TRUE(open);
  }
  EXPECT_EQ(OpenLibrary(), nullptr);
}

TEST_F(AppsLibrary, ListsTheAppsWithTheCurrentSelected) {
  Open();
  h.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(OpenLibrary(), nullptr);
    EXPECT_EQ(GetAppCount(), 17);
    EXPECT_EQ(OpenLibrary()->Selected(), ListedIndexOf(calc.services.currentApp));
    EXPECT_EQ(NthListedApp(OpenLibrary()->Selected()), calc.services.currentApp);
  });
}

// Send (soft key 4) puts the selected app on the linked calculator as one named-object packet.
TEST_F(AppsLibrary, SendPutsTheSelectedAppOnTheLinkedCalculator) {
  CFakeLink link{kTcpLinkKind, true};
  IOManager().AddObject(&link);
  CIOEndPoint *peer = IOManager().GetEndPoint(&link, 0);
  Open();
  std::wstring selected;
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(OpenLibrary(), nullptr);
    selected = NthListedApp(OpenLibrary()->Selected())->name;
  });
  h.PostKey(KeySoftKey1 + 3);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    TIOMessage *sent = peer->TakeFront();
    ASSERT_NE(sent, nullptr) << "nothing sent";
    std::vector<uint8_t> bytes(sent->data, sent->data + sent->size);
    peer->FinishFront(sent);
    ASSERT_GT(bytes.size(), 10u);
    EXPECT_EQ(bytes[0], kPacketFile);
    EXPECT_EQ(bytes[6], OT_App);
    std::wstring name;
    for (size_t i = 0; i < bytes[7]; i += 2) name += wchar_t(bytes[10 + i] | bytes[11 + i] << 8);
    EXPECT_EQ(name, selected);
    EXPECT_EQ(peer->TakeFront(), nullptr) << "one packet";
  });
  IOManager().MoveToSuspendedIfNeeded2(&link);
}

TEST_F(AppsLibrary, DragsInEachOrder) {
  h.RunOnCalc([](CCalc &calc) {
    SetLibrarySortMode(SortGrouped);
    CApp *a = NthListedApp(0), *b = NthListedApp(1), *c = NthListedApp(2);
    ReorderBaseApp(0, 2);
    EXPECT_EQ(Positions(calc, {a, b, c}), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_TRUE(IsPermutation(calc));
    ReorderBaseApp(2, 0);
    EXPECT_EQ(Positions(calc, {a, b, c}), (std::vector<int32_t>{0, 1, 2}));
    // Chronological: the order of use changes and positions are renumbered.
    SetLibrarySortMode(SortChronological);
    CApp *first = calc.services.apps[0], *second = calc.services.apps[1];
    ReorderBaseApp(0, 1);
    EXPECT_EQ(calc.services.apps[0], second);
    EXPECT_EQ(calc.services.apps[1], first);
    // Alphabetical: nothing moves, and the drag is not taken.
    SetLibrarySortMode(SortAlphabetical);
    CApp *alphaFirst = NthListedApp(0);
    ReorderBaseApp(0, 3);
    EXPECT_EQ(NthListedApp(0), alphaFirst);
  });
  Open();
  h.RunOnCalc([](CCalc &) {
    TMouseEvent press{msgLongPress, 40, 40, 0, 0, 0, nullptr};
    EXPECT_FALSE(AppsMouseEvent(OpenLibrary(), &press, false));
  });
}

// A long press on an app, a drag to another cell and a release move the app there: the drag's
// cell is the one under the finger, not the drag's step.
TEST_F(AppsLibrary, ALongPressAndADragReorderTheLibrary) {
  h.RunOnCalc([](CCalc &) { SetLibrarySortMode(SortGrouped); });
  Open();
  struct TPoint {
    long x = -1, y = -1;
  } first, third;
  CApp *moved = nullptr;
  h.RunOnCalc([&](CCalc &) {
    CChoose2 *grid = OpenLibrary();
    ASSERT_NE(grid, nullptr);
    moved = NthListedApp(0);
    for (long y = 0; y < grid->height; y += 2)
      for (long x = 0; x < grid->width; x += 2) {
        const long cell = grid->GetItemAtGrid(x, y);
        TPoint &p = cell == 0 ? first : third;
        if ((cell == 0 || cell == 2) && p.x < 0) {
          long sx = x + 10, sy = y + 10;
          grid->ParentCoordinates(&sx, &sy);
          p = {sx, sy};
        }
      }
  });
  ASSERT_GE(first.x, 0);
  ASSERT_GE(third.x, 0);
  h.Touch(first.x, first.y, 0);
  h.WaitIdle();
  h.Advance(kLongPressDelay);
  for (int step = 1; step <= 8; ++step) {
    h.Touch(first.x + (third.x - first.x) * step / 8, first.y + (third.y - first.y) * step / 8, 0);
    h.WaitIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  h.Release(0);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(NthListedApp(2), moved) << "the pressed app lies where the finger left it";
    EXPECT_TRUE(IsPermutation(calc));
  });
}

// An app whose type has no views does not start: a message says so and the current app stays,
// with its views. Every type of the system has views now, so the Data Streamer's app stands in
// with a copy of its type that has none.
TEST_F(AppsLibrary, AnAppWithoutViewsSaysSoAndTheCurrentAppStays) {
  Open();
  CApp *before = nullptr, *viewless = nullptr;
  static TBaseApp noViews;
  const TBaseApp *own = nullptr;
  h.RunOnCalc([&](CCalc &calc) {
    before = calc.services.currentApp;
    for (long i = 0; i < calc.services.appCount; ++i)
      if (calc.services.apps[i]->record.type == 14 && calc.services.apps[i]->IsBaseApp())
        viewless = calc.services.apps[i];
    ASSERT_NE(viewless, nullptr);
    own = viewless->record.base;
    noViews = *own;
    noViews.viewCount = 0;
    noViews.views = nullptr;
    noViews.OnStart = nullptr;
    viewless->record.base = &noViews;
    OpenLibrary()->SetSelected(ListedIndexOf(viewless));
  });
  ASSERT_NE(viewless, nullptr);
  h.PostKey(-6);  // Start
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.services.currentApp, before);
    EXPECT_EQ(QuestionText(), L"This app has no views of its own");
  });
  h.PostKey(K_Enter);
  h.PostKey(K_Home);
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &before->record.base->views[0]);
    viewless->record.base = own;
  });
}

TEST_F(AppsLibrary, HiddenTypeKeepsPositionsAPermutation) {
  h.RunOnCalc([](CCalc &calc) {
    SetLibrarySortMode(SortGrouped);
    // Hide the Function app's type.
    CApp *hidden = nullptr;
    for (long i = 0; i < GetAppCount(); ++i)
      if (NthListedApp(i)->record.type == 0) hidden = NthListedApp(i);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(hidden->record.base, nullptr);
    ASSERT_NE(hidden->record.base->examId, 0u);
    ExamRestrictions()[1].active = 1;
    ExamRestrictions()[1].Set(long(hidden->record.base->examId), true);
    EXPECT_FALSE(IsListed(hidden));
    EXPECT_EQ(GetAppCount(), 16);
    const struct { long from, to; } drags[] = {{0, 2}, {3, 0}, {1, 5}, {5, 1}, {0, 15}, {15, 0}};
    for (const auto &d : drags) {
      ReorderBaseApp(d.from, d.to);
      EXPECT_TRUE(IsPermutation(calc)) << d.from << "->" << d.to;
      EXPECT_EQ(GetAppCount(), 16);
    }
  });
}

TEST_F(AppsLibrary, ExamSlotHidesCopiesAndTheSaveKey) {
  h.RunOnCalc([](CCalc &) { ASSERT_EQ(SaveCopy(0, L"Mine"), 0); });
  Open();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(GetAppCount(), 18);
    EXPECT_NE(WindowHooks.menuBar->GetMenuItemText(0), nullptr);
    ExamRestrictions()[0].active = 1;
    ExamRestrictions()[0].Set(1, true);
    for (long i = 0; i < GetAppCount(); ++i) EXPECT_TRUE(NthListedApp(i)->IsBaseApp()) << i;
    const wchar_t *label = WindowHooks.menuBar->GetMenuItemText(0);
    EXPECT_TRUE(label == nullptr || *label == 0);
  });
}

TEST_F(AppsLibrary, BackspaceAsksResetOrDelete) {
  h.RunOnCalc([](CCalc &) { ASSERT_EQ(SaveCopy(0, L"Copy1"), 0); });
  Open();
  std::wstring question;
  h.RunOnCalc([&](CCalc &) {
    OpenLibrary()->SetSelected(ListedIndexOf(NthListedApp(0)));
    EXPECT_TRUE(NthListedApp(OpenLibrary()->Selected())->IsBaseApp());
  });
  h.PostKey(K_Bksp);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) { question = QuestionText(); });
  EXPECT_EQ(question, L"Reset this app?");
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    for (long i = 0; i < calc.services.appCount; ++i)
      if (std::wstring(calc.services.apps[i]->name) == L"Copy1")
        OpenLibrary()->SetSelected(ListedIndexOf(calc.services.apps[i]));
  });
  h.PostKey(K_Bksp);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) { question = QuestionText(); });
  EXPECT_EQ(question, L"Delete this app?");
  h.PostKey(-6);  // yes
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(GetAppCount(), 17); });
}

// The names of the listed apps in the grid's order.
std::vector<std::wstring> ListedNames() {
  std::vector<std::wstring> names;
  for (long i = 0; i < GetAppCount(); ++i) names.push_back(NthListedApp(i)->GetDisplayName(0));
  return names;
}

// Starting an app reads its record and data from its file; the library keeps every app in its
// place all the same, in each order that depends on positions.
TEST(AppsLibraryOrder, StartingAppsKeepsTheirPlacesInTheLibrary) {
  TResourcePaths paths;
  for (TSortMode mode : {SortGrouped, SortAlphabetical}) {
    SCOPED_TRACE(testing::Message() << "sort mode " << int(mode));
    CCalcFolder folder;
    CCalcHarness h;
    std::vector<std::wstring> before;
    h.RunOnCalc([&](CCalc &) {
      SetLibrarySortMode(mode);
      before = ListedNames();
    });
    for (long type : {8L, 10L, 5L, 1L}) {
      h.RunOnCalc([&](CCalc &calc) {
        for (long i = 0; i < calc.services.appCount; ++i)
          if (CApp *app = calc.services.apps[i]; app->record.type == type && app->IsBaseApp()) {
            calc.StartApp(app, true, true, true);
            break;
          }
      });
      h.PostKey(K_Num);
      h.WaitIdle();
      h.RunOnCalc([&](CCalc &calc) {
        EXPECT_EQ(ListedNames(), before) << "after starting the app of type " << type;
        EXPECT_TRUE(IsPermutation(calc));
      });
    }
  }
}

// The order chosen with the Sort key is the one the library shows after a restart.
TEST(AppsLibraryOrder, TheChosenOrderIsKeptAcrossARestart) {
  TResourcePaths paths;
  CCalcFolder folder;
  std::vector<std::wstring> grouped, alphabetical;
  {
    CCalcHarness h;
    h.RunOnCalc([&](CCalc &) {
      EXPECT_EQ(LibrarySortMode(), SortGrouped);
      grouped = ListedNames();
    });
    h.PostKey(K_Apps);
    h.PostKey(-3);  // Sort: chronological, alphabetical, grouped (the current one) selected
    h.PostKey(K_Up);
    h.PostKey(K_Enter);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      EXPECT_EQ(LibrarySortMode(), SortAlphabetical);
      alphabetical = ListedNames();
    });
    ASSERT_TRUE(h.calc->SaveThenStop(5000));
  }
  ASSERT_NE(alphabetical, grouped);
  CCalcHarness h;
  h.PostKey(K_Apps);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(LibrarySortMode(), SortAlphabetical);
    ASSERT_NE(OpenLibrary(), nullptr);
    EXPECT_EQ(ListedNames(), alphabetical) << "the grid shows the chosen order";
    ASSERT_NE(calc.services.currentApp, nullptr);
    EXPECT_EQ(NthListedApp(OpenLibrary()->Selected()), calc.services.currentApp) << "the current app selected";
  });
}

// An app marked for saving while its data is not loaded (every app is, when a file of the older
// format gives the library its default order at a start) keeps its file's data: the record
// written without the block had stored the defaults over it.
TEST(AppsSaving, AnAppNotLoadedKeepsItsDataWhenMarkedForSaving) {
  TResourcePaths paths;
  CCalcFolder folder;
  constexpr long kStatistics = 2, kFunction = 0;
  {
    CCalcHarness h;
    graphingapp::StartAppOfType(h, kStatistics);
    ASSERT_EQ(graphingapp::Value(h, L"D1:={1,2,3}"), L"{1,2,3}");
    graphingapp::StartAppOfType(h, kFunction);
    ASSERT_TRUE(h.calc->SaveThenStop(5000));
  }
  {
    CCalcHarness h;
    h.RunOnCalc([&](CCalc &calc) {
      for (long i = 0; i < calc.services.appCount; ++i)
        if (CApp *app = calc.services.apps[i]; app->record.type == kStatistics && app->IsBaseApp()) {
          ASSERT_EQ(app->record.data, nullptr) << "not loaded";
          app->record.SortOrder1[1] = 0;
          app->state |= AppStateSave;
          EXPECT_TRUE(app->Save());
        }
    });
    ASSERT_TRUE(h.calc->SaveThenStop(5000));
  }
  CCalcHarness h;
  graphingapp::StartAppOfType(h, kStatistics);
  EXPECT_EQ(graphingapp::Value(h, L"D1"), L"{1,2,3}");
}

TEST_F(AppsLibrary, SortChooserAndChinese) {
  h.RunOnCalc([](CCalc &) {
    struct TCase {
      long language, entry;
      TSortMode mode;
    };
    const TCase cases[] = {{1, 0, SortChronological},
                           {1, 1, SortAlphabetical},
                           {1, 2, SortGrouped},
                           {2, 0, SortChronological},
                           {2, 1, SortGrouped}};
    for (const TCase &c : cases) {
      SetCurrentLanguage(TLanguageId(c.language));
      EXPECT_EQ(SortEntryCount(), c.language == 2 ? 2 : 3);
      ChooseSort(c.entry);
      EXPECT_EQ(LibrarySortMode(), c.mode) << c.language << " " << c.entry;
    }
    SetCurrentLanguage(1);
  });
}

TEST_F(AppsLibrary, IconsByType) {
  EXPECT_EQ(GetAppIcon(19), GetAppIcon(12));
  EXPECT_NE(GetAppIcon(-1), GetAppIcon(0));
  for (long t = 0; t <= 20; ++t) {
    EXPECT_NE(GetAppIcon(-1), GetAppIcon(t)) << t;
    EXPECT_EQ(GetAppIcon(t)->width, 38);
    EXPECT_EQ(GetAppIcon(t)->height, 38);
  }
}

TEST_F(AppsLibrary, SaveMakesCopiesAndRefusesTakenNames) {
  h.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(SaveCopy(-1, L"Blank"), 0);
    CApp *made = nullptr;
    for (long i = 0; i < calc.services.appCount; ++i)
      if (std::wstring(calc.services.apps[i]->name) == L"Blank") made = calc.services.apps[i];
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->record.type, AppTypeUser);
    EXPECT_EQ(SaveCopy(0, L"Blank") & 0xFFFFFF, 53);
    EXPECT_EQ(GetAppCount(), 18);
  });
  // Through the dialog: a taken name keeps it open with the message.
  Open();
  h.PostKey(-1);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<Cdialog *>(Desktop->keyTarget), nullptr); });
}

TEST_F(AppsLibrary, ViewKeyStartsTheSelectedAppAndOpensItsView) {
  Open();
  h.RunOnCalc([](CCalc &calc) {
    for (long i = 0; i < GetAppCount(); ++i)
      if (NthListedApp(i)->record.type == 0) OpenLibrary()->SetSelected(i);
    (void)calc;
  });
  h.PostKey(K_Num);
  // The key starts the app at the top of a later pass of the loop, which a barrier alone may not
  // wait for: look until the view is there (or give up after about two seconds).
  for (int tries = 0; tries < 400; ++tries) {
    bool opened = false;
    h.RunOnCalc([&](CCalc &) { opened = BaseNum::Current() != nullptr; });
    if (opened) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  h.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(OpenLibrary(), nullptr);
    ASSERT_NE(calc.services.currentApp, nullptr);
    EXPECT_EQ(calc.services.currentApp->record.type, 0);
    EXPECT_NE(BaseNum::Current(), nullptr);
  });
}

}  // namespace

namespace {

TEST_F(AppsLibrary, SaveAsThenDeleteByKeys) {
  Open();
  h.PostKey(-1);  // Save
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::wstring(d->GetEditFieldText(0)), L"Function");
    d->InternalChangeEditFieldValue(0, L"Fn2");
    d->OkCancel(true);
  });
  // The saved copy becomes the current app and the library stays, showing it selected: no view
  // of the copy opens under the library's soft keys.
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(GetAppCount(), 18);
    CApp *copy = nullptr;
    for (long i = 0; i < calc.services.appCount; ++i)
      if (std::wstring(calc.services.apps[i]->name) == L"Fn2") copy = calc.services.apps[i];
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(calc.services.currentApp, copy);
    ASSERT_NE(OpenLibrary(), nullptr);
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewApps]);
    EXPECT_EQ(Desktop->keyTarget, OpenLibrary());
    EXPECT_EQ(OpenLibrary()->Selected(), ListedIndexOf(copy));
  });
  EXPECT_TRUE(QDir(QString::fromStdString(folder.Path("Fn2.zqappdir"))).exists());
  h.PostKey(K_Bksp);
  h.PostKey(-6);  // yes
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(GetAppCount(), 17);
    // The deleted app was current: its built-in parent takes over.
    ASSERT_NE(calc.services.currentApp, nullptr);
    EXPECT_EQ(std::wstring(calc.services.currentApp->name), L"&Function");
  });
  EXPECT_FALSE(QDir(QString::fromStdString(folder.Path("Fn2.zqappdir"))).exists());
  // The view keys work on it.
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(calc.services.currentApp, nullptr);
    EXPECT_EQ(calc.currentView, &calc.services.currentApp->record.base->views[0]);
  });
}

// The classroom explorers have no app of their own in the list: Save offers them as bases after
// the listed apps, and makes a user's copy of the one chosen, which opens on its Plot view.
TEST_F(AppsLibrary, SaveMakesAUsersCopyOfAClassroomExplorer) {
  Open();
  h.PostKey(-1);  // Save
  h.WaitIdle();
  long listed = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    listed = GetAppCount();
    for (long t : ClassroomExplorerTypes)
      for (long i = 0; i < listed; ++i) EXPECT_NE(NthListedApp(i)->record.type, t) << "no listed app of type " << t;
    d->InternalChangeEditFieldValue(0, L"Quad");
    // Entries: none, the listed apps, then the linear, quadratic and trigonometric explorers.
    d->ChangeChooseFieldValue(0, 1 + listed + 1);
    d->OkCancel(true);
  });
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(GetAppCount(), listed + 1);
    CApp *copy = calc.services.currentApp;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::wstring(copy->name), L"Quad");
    EXPECT_EQ(copy->record.type, ClassroomExplorerTypes[1]);
    EXPECT_FALSE(copy->IsBaseApp());
  });
  EXPECT_TRUE(QDir(QString::fromStdString(folder.Path("Quad.zqappdir"))).exists());
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(calc.services.currentApp, nullptr);
    EXPECT_EQ(calc.currentView, &calc.services.currentApp->record.base->views[1]) << "the explorer's Plot view";
  });
}

TEST_F(AppsLibrary, EmptyUserAppStartsOnHome) {
  h.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(SaveCopy(-1, L"Blank"), 0);
    CApp *made = nullptr;
    for (long i = 0; i < calc.services.appCount; ++i)
      if (std::wstring(calc.services.apps[i]->name) == L"Blank") made = calc.services.apps[i];
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->record.base, nullptr);
    EXPECT_EQ(made->record.base->OnStart, EmptyUserAppStart);
    calc.StartApp(made, false, true, true);
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]);
    EXPECT_EQ(calc.services.currentApp, made);
  });
}

}  // namespace
