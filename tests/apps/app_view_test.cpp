// An app's open view: made by a view's start, ended by its exit or with the app, and its window
// deleted with it unless the desktop took the window away first.
// The firmware's headers come before the test world's Qt headers, whose keyword macros clash.
#include "kit/core/app_view.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window.h"
#include "tests/apps/app_world.h"

namespace {

class CountedView : public CAppView {
 public:
  explicit CountedView(int *ended) : ended(ended) {}
  ~CountedView() override { ++*ended; }

 private:
  int *ended;
};

// A window that counts its deletion.
class CountedWindow : public Cwindow {
 public:
  explicit CountedWindow(int *deleted) : Cwindow(Desktop, 0, 20, 320, 180), deleted(deleted) {}
  ~CountedWindow() override { ++*deleted; }

 private:
  int *deleted;
};

class AppView : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    savedDesktop = Desktop;
    Desktop = new CDesktop(320, 240);
    app = new CApp(0L, L"Viewer");
    apps.push_back(app);
    Publish();
    services.currentApp = app;
  }
  void TearDown() override {
    DropApps();
    delete Desktop;
    Desktop = savedDesktop;
    AppWorld::TearDown();
  }
  CApp *app = nullptr;
  CDesktop *savedDesktop = nullptr;
};

TEST_F(AppView, TheOpenViewLastsFromItsStartToItsExitOrTheNextStart) {
  int ended = 0;
  ASSERT_NE(OpenView<CountedView>(&ended), nullptr);
  EXPECT_NE(OpenViewOf<CountedView>(), nullptr);
  EXPECT_EQ(OpenViewOf<CWindowView>(), nullptr) << "a view of another kind";
  OpenView<CountedView>(&ended);
  EXPECT_EQ(ended, 1) << "a start ends the view before";
  CloseView();
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(app->openView, nullptr);
  CloseView();
  EXPECT_EQ(ended, 2);

  OpenView<CountedView>(&ended);
  DropApps();
  EXPECT_EQ(ended, 3) << "an app that goes ends its open view";
  services.currentApp = nullptr;
  EXPECT_EQ(OpenView<CountedView>(&ended), nullptr) << "no current app";
}

TEST_F(AppView, AWindowViewDeletesItsWindowUnlessTheDesktopDidFirst) {
  int deleted = 0;
  auto *window = new CountedWindow(&deleted);
  CWindowView *view = OpenView<CWindowView>(window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Window(), window);
  CloseView();
  EXPECT_EQ(deleted, 1);

  window = new CountedWindow(&deleted);
  view = OpenView<CWindowView>(window);
  delete window;  // closed by its own keys
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(view->Window(), nullptr);
  CloseView();
  EXPECT_EQ(deleted, 2) << "a window the desktop no longer holds is not deleted again";
}

}  // namespace
