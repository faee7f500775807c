// A form app's open view: its dialog goes with the view, a dialog that goes by itself (closed by its
// own keys) ends the view without being deleted twice, and a dialog of an earlier desktop is left
// alone.
// The firmware's headers come before the test world's Qt headers, whose keyword macros clash.
#include "kit/form/form_view.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "tests/apps/app_world.h"

namespace {

int destroyed = 0;

bool HandleEvent(Cdialog *dialog, long event, TDialogEventCallBack *, long) {
  if (event == kDlgEvDestroy) {
    ++destroyed;
    FormDialogGone(dialog);
  }
  return false;
}
const TDialogDef Page = {.handler = HandleEvent};
// A page whose dialog tells no view that it goes.
const TDialogDef SilentPage = {};

class FormView : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    destroyed = 0;
    savedDesktop = Desktop;
    Desktop = new CDesktop(320, 240);
    app = new CApp(0L, L"Former");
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

TEST_F(FormView, TheDialogGoesWithTheViewAndTheNextStart) {
  CFormView *view = OpenView<CFormView>();
  ASSERT_NE(view, nullptr);
  Cdialog *dialog = view->Show(Page);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(view->Dialog(), dialog);
  OpenView<CFormView>()->Show(Page);
  EXPECT_EQ(destroyed, 1) << "a start ends the view before with its dialog";
  CloseView();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(app->openView, nullptr);
}

TEST_F(FormView, ADialogThatGoesByItselfEndsItsView) {
  Cdialog *dialog = OpenView<CFormView>()->Show(Page);
  ASSERT_NE(dialog, nullptr);
  delete dialog;  // closed by its own keys
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(app->openView, nullptr) << "the view ended with its dialog";
  CloseView();
  EXPECT_EQ(destroyed, 1) << "a dialog that went is not deleted again";

  // A dialog of an earlier desktop (a calculator that ended) is not the view's to delete.
  Cdialog *earlier = OpenView<CFormView>()->Show(SilentPage);
  ASSERT_NE(earlier, nullptr);
  CDesktop *earlierDesktop = Desktop;
  Desktop = new CDesktop(320, 240);
  EXPECT_EQ(OpenViewOf<CFormView>()->Dialog(), nullptr);
  CloseView();
  delete Desktop;
  Desktop = earlierDesktop;
  EXPECT_TRUE(IsWindowOnDesktop(earlier)) << "the view left it where it was";
  delete earlier;
}

TEST_F(FormView, NoDesktopShowsNoDialog) {
  CDesktop *desktop = Desktop;
  Desktop = nullptr;
  CFormView *view = OpenView<CFormView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Show(Page), nullptr);
  EXPECT_EQ(view->Dialog(), nullptr);
  CloseView();
  Desktop = desktop;
}

}  // namespace
