// The Preferences dialog: the work folder and whether the network link is on. It changes nothing
// itself; the main window reads the two fields once the dialog is accepted. A folder that cannot
// be created or written is refused with a message and the dialog stays open: the next start would
// have no work folder.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CPreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 500;
  static constexpr int kBrowseWidth = 50;

  // workFolder and ipNetworkOn are the saved values; the icons the main window's.
  CPreferencesDialog(const QString& workFolder, bool ipNetworkOn, const QIcon& icon, const QIcon& folderIcon,
                     QWidget* parent);

  QString Folder() const;
  bool NetworkOn() const;
  QLineEdit* FolderEdit() const { return folderEdit; }
  QCheckBox* NetworkCheckBox() const { return networkCheckBox; }

 public Q_SLOTS:
  void accept() override;
  // A folder chooser that starts at the saved work folder, not at the text typed since; accepted,
  // its folder replaces the field's text.
  void onBrowseFolder();

 private:
  QString savedFolder;
  QPushButton* browseButton;
  QLineEdit* folderEdit;
  QCheckBox* networkCheckBox;
};
