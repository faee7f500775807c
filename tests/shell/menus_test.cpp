/*
 * Runs the real main window and checks its menus from outside: titles, order, shortcuts, roles,
 * skin names, and the boxes and links that its commands open. Most tests use the shared window
 * fixture; the one for unnamed skins builds its own window on a skin folder it writes itself. The
 * small helpers turn menus into string lists, so that a whole menu is compared at once. Tests that
 * switch the language wait for the calculator first, because it loads a language of its own while
 * starting.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "tests/shell/main_window_fixture.h"
#include "tests/support/build_paths.h"

namespace {

using Menus = MainWindow;

// Entries without a submenu are skipped, so separators or plain actions beside the menus do not
// disturb the comparison.
QStringList Titles(const QList<QAction*>& entries) {
  QStringList titles;
  for (QAction* entry : entries)
    if (entry->menu() != nullptr) titles.append(entry->menu()->title());
  return titles;
}

// The title is compared as displayed, so the caller has to pass it in the language now set.
// Without a match the result is null, which callers check before they use it.
QMenu* MenuTitled(ZQKeldaApp& window, const QString& title) {
  for (QAction* entry : window.menuBar()->actions())
    if (entry->menu() != nullptr && entry->menu()->title() == title) return entry->menu();
  return nullptr;
}

// A separator becomes "-", so one list comparison covers the grouping as well as the order.
QStringList Texts(const QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

TEST_F(Menus, TheMenuBarAndTheContextMenuHoldTheFourMenusRetitledByALanguageSwitch) {
  WaitForTheCalculator();
  const QStringList english{"Calculator", "Skins", "Edit", "Help"};
  EXPECT_EQ(Titles(window->menuBar()->actions()), english);
  EXPECT_EQ(Titles(window->ContextMenu()->actions()), english);
  LanguageAction(4)->trigger();
  // "Edit" reads the same in both lists, so the other three titles are what shows that the switch
  // took place.
  const QStringList german{"Rechner", "Designs", "Edit", "Hilfe"};
  EXPECT_EQ(Titles(window->menuBar()->actions()), german);
  QMenu* help = MenuTitled(*window, "Hilfe");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(Texts(help).contains(QString::fromUtf8("Über ZQ Kelda")));
  // Switching back checks the return path and also leaves the shared language at English.
  LanguageAction(1)->trigger();
  EXPECT_EQ(Titles(window->menuBar()->actions()), english);
}

TEST_F(Menus, TheActionsStandInTableOrderWithTheirKeysAndRoles) {
  QMenu* calculator = MenuTitled(*window, "Calculator");
  QMenu* edit = MenuTitled(*window, "Edit");
  QMenu* help = MenuTitled(*window, "Help");
  // The pointers are dereferenced below, so the test has to end here if a menu is not found.
  ASSERT_TRUE(calculator && edit && help);
  EXPECT_EQ(Texts(calculator), (QStringList{"Report issue", "-", "Hide titlebar", "-", "Reset", "-", "Check for update",
                                            "Language", "-", "Exit"}));
  EXPECT_EQ(Texts(edit), (QStringList{"Copy", "Paste", "-", "Screen Capture", "-", "Preferences"}));
  EXPECT_EQ(Texts(help), (QStringList{"Quick Start Guide", "User Guide", "-", "Help", "Data Streamer", "-",
                                      "Go To ZQ Kelda Web Site", "-", "About ZQ Kelda"}));
  const QList<QAction*> calculatorActions = calculator->actions();
  QAction* exit = calculatorActions.last();
  EXPECT_EQ(exit->shortcut(), QKeySequence(QKeySequence::Quit));
  EXPECT_EQ(exit->statusTip(), "Exit the application");
  EXPECT_EQ(exit->menuRole(), QAction::QuitRole);
  // Separators count as actions: Quick Start Guide is 0, User Guide 1, the separator 2, and so
  // Help is 3.
  EXPECT_EQ(help->actions()[3]->shortcut(), QKeySequence(QKeySequence::HelpContents));
  EXPECT_EQ(help->actions().last()->menuRole(), QAction::AboutRole);
  EXPECT_EQ(edit->actions()[0]->toolTip(), "Copy");
  EXPECT_FALSE(edit->actions()[0]->icon().isNull());
  EXPECT_FALSE(window->windowIcon().isNull());
}

// A skin's display name: the current language's, else the English one, else the file name.
TEST_F(Menus, SkinsAreNamedInTheCurrentLanguageElseInEnglish) {
  WaitForTheCalculator();
  // Exactly one skin is required before first() is called, which needs a list that is not empty.
  ASSERT_EQ(window->SkinsGroup()->actions().size(), 1);
  QAction* skin = window->SkinsGroup()->actions().first();
  EXPECT_EQ(skin->text(), "Kelda small");
  EXPECT_TRUE(skin->isChecked());
  // The same action is read after each switch, so the skin entries must be retitled in place and
  // not replaced by new ones.
  LanguageAction(4)->trigger();
  EXPECT_EQ(skin->text(), "Kelda klein");
  LanguageAction(5)->trigger();  // the skin has no Spanish name
  EXPECT_EQ(skin->text(), "Kelda small");
}

// A skin without display names shows its file name.
TEST(SkinsMenu, ASkinWithoutNamesShowsItsFileName) {
  EnsureApplication();
  QTemporaryDir skins;
  QFile named(QString::fromUtf8(buildpaths::kResourceRoot) + "/skins/3_Kelda_small.keldaskin");
  ASSERT_TRUE(named.open(QIODevice::ReadOnly));
  const QByteArray xml = named.readAll();
  QByteArray plain;
  // Dropping each line that holds a trans element gives a copy of the skin without display names.
  // The filter works by whole lines, so anything else on such a line is lost too.
  for (const QByteArray& line : xml.split('\n'))
    if (!line.contains("<trans ")) plain += line + '\n';
  for (const auto& [name, bytes] : {std::pair{"3_Kelda_small.keldaskin", xml}, std::pair{"5_plain.keldaskin", plain}}) {
    QFile file(skins.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  UseBuiltResources();
  // setSearchPaths replaces the whole list for the prefix, so only the two files written above are
  // found. It has to run before the window looks for skins.
  QDir::setSearchPaths("skins", {skins.path()});
  // Declared before the window, the folder is destroyed after it and stays there until the window
  // has shut down.
  CCalcFolder folder;
  TShellSettings settings;
  ZQKeldaApp window(settings);
  window.init();
  QStringList texts;
  for (QAction* action : window.SkinsGroup()->actions()) texts.append(action->text());
  EXPECT_EQ(texts, (QStringList{"Kelda small", "5_plain.keldaskin"}));
}

TEST_F(Menus, AboutBoxShowsTheVersionAfterTheBuildLabel) {
  // The version string begins with a space, which is why two spaces follow "Build:" in the next
  // check.
  EXPECT_EQ(window->VersionString(), " 2017 11 15. Rev:13011");
  EXPECT_TRUE(window->AboutText().endsWith("Build:  2017 11 15. Rev:13011"));
  EXPECT_TRUE(window->AboutText().startsWith("<h2>ZQ Kelda Rozadur Orureradev</h2><p>"));
  QString title, text;
  // Set up before the command, since the box has to be read and closed while onAbout shows it.
  CloseNextMessageBox(title, text);
  window->onAbout();
  EXPECT_EQ(title, "About ZQ Kelda Tethra");
  EXPECT_EQ(text, window->AboutText());
}

TEST_F(Menus, ReportIssueOpensAPercentEncodedMailAndNamesTheAddress) {
  UrlRecorder recorder({"mailto"});
  QString title, text;
  CloseNextMessageBox(title, text);
  window->onBetaReport();
  EXPECT_EQ(title, "Report issue");
  EXPECT_EQ(text, "Please send message to issues@kelda.example");
  ASSERT_EQ(recorder.urls.size(), 1);
  const QByteArray encoded = recorder.urls.first().toEncoded();
  EXPECT_TRUE(encoded.startsWith("mailto:?to=issues@kelda.example&subject=")) << encoded.constData();
  EXPECT_FALSE(encoded.contains(' '));
  EXPECT_FALSE(encoded.contains('\n'));
  // A line break has to arrive as %0A and a space as %20, so the empty line between two headings
  // becomes %0A%0A.
  EXPECT_TRUE(encoded.contains("body=[VERSION]%0A%0A[SYSTEM]%0A%0A[SUMMARY%20OF%20ISSUE]")) << encoded.constData();
  EXPECT_TRUE(recorder.urls.first().query(QUrl::FullyDecoded).contains("support.It is only for issue reporting.\n\n"));
}

TEST_F(Menus, GoToOpensTheMakersPage) {
  UrlRecorder recorder({"https"});
  window->onGoToZQ();
  ASSERT_EQ(recorder.urls.size(), 1);
  EXPECT_EQ(recorder.urls.first(), QUrl(ZQKeldaApp::kWebPage));
}

}  // namespace
