/*
 * Builds the dialog from the saved values and lets its two fields hold the user's changes until
 * the caller reads them through Folder and NetworkOn. Ok passes through accept, which closes the
 * dialog only if the folder in the field is usable, while Cancel closes it without a check.
 * Browsing writes into the same field, so a chosen folder meets the same test as a typed one.
 */
#include "shell/preferences.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "runtime/shell_settings.h"
#include "shell/language.h"

CPreferencesDialog::CPreferencesDialog(const QString& workFolder, bool ipNetworkOn, const QIcon& icon,
                                       const QIcon& folderIcon, QWidget* parent)
    : QDialog(parent),
      savedFolder(workFolder),
      browseButton(new QPushButton(folderIcon, QString(), this)),
      folderEdit(new QLineEdit(workFolder, this)),
      networkCheckBox(new QCheckBox(trs("Enable Network", 756), this)) {
  browseButton->setFixedWidth(kBrowseWidth);
  networkCheckBox->setChecked(ipNetworkOn);

  auto* environment = new QGroupBox(trs("Environment", 545), this);
  auto* folderRow = new QGridLayout(environment);
  // Adding a widget to a group box's layout makes the box its parent, so the field and button
  // created under the dialog end up owned by the box.
  folderRow->addWidget(new QLabel(trs("Working folder:", 547), environment), 0, 0);
  folderRow->addWidget(folderEdit, 0, 1);
  folderRow->addWidget(browseButton, 0, 2);

  auto* networking = new QGroupBox(trs("IP Networking", 753), this);
  auto* networkRow = new QFormLayout(networking);
  networkRow->addRow(networkCheckBox, new QLabel(networking));

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(trs("Cancel", 2), QDialogButtonBox::RejectRole);
  buttons->addButton(trs("Ok", 3), QDialogButtonBox::AcceptRole);
  // The call is virtual: though QDialog::accept is named, Ok reaches this class's accept and its
  // folder check.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* column = new QGridLayout(this);
  column->addWidget(environment, 0, 0);
  column->addWidget(networking, 1, 0);
  column->addWidget(buttons, 2, 0);

  setWindowTitle(trs("Preferences", 535));
  setWindowIcon(icon);
  setFixedWidth(kWidth);
  connect(browseButton, &QPushButton::clicked, this, &CPreferencesDialog::onBrowseFolder);
}

void CPreferencesDialog::accept() {
  if (ShellFolderUsable(Folder())) {
    QDialog::accept();
    return;
  }
  QMessageBox::warning(
      this, trs("Preferences", 535),
      tr("The folder \"%1\" cannot be created or written. Choose another working folder.").arg(Folder()));
  // The refused text stays in the field, ready to be corrected.
  folderEdit->setFocus();
}

QString CPreferencesDialog::Folder() const { return folderEdit->text(); }

bool CPreferencesDialog::NetworkOn() const { return networkCheckBox->isChecked(); }

void CPreferencesDialog::onBrowseFolder() {
  QFileDialog chooser(this);
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  chooser.setDirectory(savedFolder);
  if (chooser.exec() == QDialog::Accepted) folderEdit->setText(chooser.directory().path());
}
