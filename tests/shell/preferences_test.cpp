/*
 * Checks the preferences dialog alone, then the window command that opens it and applies its
 * values. Modal dialogs are driven by handlers registered beforehand, which fill in and answer the
 * next modal widget while the opening call is still running. The results are read in up to four
 * places: the settings object, the settings store, the work folder in use and the active flag of
 * the network link. A new folder reaches only the stored settings, while a network change takes
 * effect at once.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include "runtime/shell_workfolder.h"
#include "shell/preferences.h"
#include "tests/shell/main_window_fixture.h"

namespace {

TEST(Preferences, OpensWithTheSavedValuesAtAFixedWidth) {
  EnsureApplication();
  for (bool network : {false, true}) {
    CPreferencesDialog dialog("/work/kelda", network, QIcon(), QIcon(), nullptr);
    EXPECT_EQ(dialog.Folder(), "/work/kelda");
    EXPECT_EQ(dialog.NetworkOn(), network);
    EXPECT_EQ(dialog.minimumWidth(), CPreferencesDialog::kWidth);
    EXPECT_EQ(dialog.maximumWidth(), CPreferencesDialog::kWidth);
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
  }
}

// The chooser opens at the saved folder, whatever was typed; accepted, its folder replaces the
// text, cancelled it leaves the typed text.
TEST(Preferences, TheFolderChooserStartsAtTheSavedFolder) {
  EnsureApplication();
  QTemporaryDir saved, chosen;
  CPreferencesDialog dialog(saved.path(), false, QIcon(), QIcon(), nullptr);
  dialog.FolderEdit()->setText("/typed/elsewhere");
  QString startedAt;
  // The handler has to be registered first, because onBrowseFolder does not return until the
  // chooser is closed. A failed ASSERT inside leaves only the handler, not the test.
  OnNextModal([&](QWidget* modal) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(chooser, nullptr);
    startedAt = chooser->directory().path();
    chooser->reject();
  });
  dialog.onBrowseFolder();
  // Both sides pass through QDir, so that a difference in how the path is written does not count.
  EXPECT_EQ(startedAt, QDir(saved.path()).path());
  EXPECT_EQ(dialog.Folder(), "/typed/elsewhere");
  OnNextModal([&](QWidget* modal) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(chooser, nullptr);
    chooser->setDirectory(chosen.path());
    // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual, so the file dialog's own version still runs.
    static_cast<QDialog*>(chooser)->accept();
  });
  dialog.onBrowseFolder();
  EXPECT_EQ(dialog.Folder(), QDir(chosen.path()).path());
}

using PreferencesCommand = MainWindow;

// Fills in the dialog the command opens, then presses the button of the role.
void Answer(const QString& folder, bool network, QDialogButtonBox::ButtonRole role) {
  // The arguments are captured by value because the handler runs after Answer has returned.
  OnNextModal([=](QWidget* modal) {
    auto* dialog = qobject_cast<CPreferencesDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->FolderEdit()->setText(folder);
    dialog->NetworkCheckBox()->setChecked(network);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // The button is found by its role, so the test does not depend on its caption or position.
    for (QAbstractButton* button : buttons->buttons())
      if (buttons->buttonRole(button) == role) button->click();
  });
}

TEST_F(PreferencesCommand, CancelChangesNothing) {
  const QString before = settings.workFolder;
  // Both values differ from the current ones, so a cancelled dialog that still applied either
  // would be noticed.
  Answer("/somewhere/else", true, QDialogButtonBox::RejectRole);
  window->onPreferences();
  EXPECT_EQ(settings.workFolder, before);
  EXPECT_FALSE(settings.ipNetworkOn);
  EXPECT_EQ(window->TcpLink()->active.load(), 0);
}

TEST_F(PreferencesCommand, ANetworkChangeClosesTheNetworkLinksConnections) {
  QTemporaryDir work;
  // The folder is a real one and stays the same through all three rounds, so the network box alone
  // decides the outcome.
  settings.workFolder = work.path();
  Answer(settings.workFolder, true, QDialogButtonBox::AcceptRole);
  window->onPreferences();
  EXPECT_TRUE(settings.ipNetworkOn);
  EXPECT_TRUE(QSettings().value("IpNetworkOn").toBool());
  EXPECT_EQ(window->TcpLink()->active.load(), 1);
  // Accepting again with the box still ticked must leave the link active: on stays 1, and only the
  // third round brings it to 0.
  Answer(settings.workFolder, true, QDialogButtonBox::AcceptRole);
  window->onPreferences();
  EXPECT_EQ(window->TcpLink()->active.load(), 1);
  Answer(settings.workFolder, false, QDialogButtonBox::AcceptRole);
  window->onPreferences();
  EXPECT_EQ(window->TcpLink()->active.load(), 0) << "off again: no beacons, no connections";
}

TEST_F(PreferencesCommand, ANewFolderIsStoredAndUsedFromTheNextStart) {
  const QString current = ShellWorkFolder().workFolder;
  QTemporaryDir next;
  // Two levels below the temporary folder do not exist yet, so a path that still has to be made is
  // accepted.
  const QString folder = next.path() + "/next/start";
  Answer(folder, false, QDialogButtonBox::AcceptRole);
  window->onPreferences();
  EXPECT_EQ(QSettings().value("WorkFolder").toString(), folder);
  // The running calculator keeps its folder; the new one is only in the store, for the next start.
  EXPECT_EQ(ShellWorkFolder().workFolder, current);
  EXPECT_EQ(window->TcpLink()->active.load(), 0);
}

// A folder that cannot be made (here below a plain file) is refused with a message naming it and
// the dialog stays open, so that a mistyped path cannot leave the next start without a work
// folder; a usable one typed after it is taken.
TEST_F(PreferencesCommand, AFolderThatCannotBeMadeIsRefusedAndTheDialogStaysOpen) {
  const QString storedBefore = QSettings().value("WorkFolder").toString();
  QTemporaryDir temp;
  QFile plain(temp.path() + "/plain");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  // A plain file stands where the first path needs a directory, so making it fails whatever rights
  // the user has.
  const QString bad = temp.path() + "/plain/work", good = temp.path() + "/work";
  QString warning, storedMeanwhile;
  bool stillOpen = false;
  // Three handlers follow one another: the first enters the bad path and accepts, the second
  // records and closes the warning, the third finds the dialog again and enters the good path.
  OnNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CPreferencesDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto accept = [dialog] {
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
    };
    // Registered before accept is called, since the click itself brings up the warning. The dialog
    // pointer and accept are copied, because they are locals of a handler that may have ended when
    // the inner ones run.
    OnNextModal([&, dialog, accept](QWidget* box) {
      if (auto* message = qobject_cast<QMessageBox*>(box)) warning = message->text();
      box->close();
      OnNextModal([&, dialog, accept](QWidget* again) {
        // The same pointer shows that the dialog stayed open and was not closed and built anew.
        stillOpen = again == dialog;
        storedMeanwhile = QSettings().value("WorkFolder").toString();
        dialog->FolderEdit()->setText(good);
        accept();
      });
    });
    dialog->FolderEdit()->setText(bad);
    accept();
  });
  window->onPreferences();
  EXPECT_TRUE(warning.contains(bad)) << qPrintable(warning);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(storedMeanwhile, storedBefore) << "nothing stored while the folder was refused";
  EXPECT_EQ(settings.workFolder, good);
  EXPECT_EQ(QSettings().value("WorkFolder").toString(), good);
}

}  // namespace
