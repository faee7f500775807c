#include "shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "calc/calc.h"
#include "io/io_manager.h"
#include "runtime/platform_signals.h"
#include "runtime/platform_title.h"
#include "runtime/retained_settings.h"
#include "runtime/shell_workfolder.h"
#include "shell/firmware_calls.h"
#include "shell/firmware_input.h"
#include "shell/update_dialog.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

int SignalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
  const char byte = 1;
  // Only an async-signal-safe write here; the event loop does the rest.
  [[maybe_unused]] ssize_t written = ::write(SignalPipe[0], &byte, 1);
}

// The Language submenu, in menu order: text id, English text, language id.
struct TLanguageEntry {
  TStringID text;
  const char* english;
  TLanguageId id;
};
const TLanguageEntry LanguageEntries[] = {
    {9, "English", 1},
    {63, "Deutsch", 4},
    {64, "Español", 5},
    {10, "Français", 3},
    {66, "Português", 7},
    {65, "Nederlands", 6},
    {11, "Simplified Chinese", 2},
    {12, "Japanese", 8},
};
static_assert(sizeof LanguageEntries / sizeof *LanguageEntries == 8);

// Runs on the firmware thread: the firmware's language, kept in its retained settings, and a full
// redraw in it.
void SetFirmwareLanguage(TLanguageId id) {
  SetCurrentLanguage(id);
  if (Calc != nullptr) {
    Calc->more.CurrentLanguage = int32_t(id);
    SaveRetainedSettingsFile();
  }
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
}

}  // namespace

ZQKeldaApp::ZQKeldaApp(TShellSettings& shellSettings)
    : settings(shellSettings), centralPanel(new QWidget(this)), emulator(new QtEmulatorWidget(this)) {
  languageSupport.SetLanguage(settings.language);
  // The calculator names itself once it runs; until then the title carries the instance.
  onChangeTitle(EmulatorTitle(nullptr, 0, InstanceCounter));
  connect(&PlatformSignals(), &CPlatformSignals::changeTitle, this, &ZQKeldaApp::onChangeTitle);
  // The skin stands in the middle of a larger window; transparent around it, so that the skin's
  // shape shows when the title bar is hidden.
  panelLayout = new QVBoxLayout(centralPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(emulator, 0, kSkinAlignment);
  centralPanel->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0)"));
  setCentralWidget(centralPanel);
  createActions();
  connect(emulator, &QtEmulatorWidget::displayContext, this, &ZQKeldaApp::displayContext);
  if (settings.position != QPoint(-1, -1)) move(settings.position);
}

ZQKeldaApp::~ZQKeldaApp() { Shutdown(); }

void ZQKeldaApp::createActions() {
  struct TCommand {
    QAction** member;
    QKeySequence key;
    void (ZQKeldaApp::*slot)();
  };
  const TCommand commands[] = {
      {&hideTitlebarAction, QKeySequence(), &ZQKeldaApp::onHideTitlebar},
      {&resetAction, QKeySequence(), &ZQKeldaApp::onReset},
      {&exitAction, QKeySequence::Quit, &ZQKeldaApp::onExit},
      {&copyAction, QKeySequence::Copy, &ZQKeldaApp::onCopy},
      {&pasteAction, QKeySequence::Paste, &ZQKeldaApp::onPaste},
  };
  for (const TCommand& command : commands) {
    auto* action = new QAction(this);
    if (!command.key.isEmpty()) action->setShortcut(command.key);
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, command.slot);
    // Shortcuts work while the menu bar is hidden too.
    addAction(action);
    *command.member = action;
  }
  hideTitlebarAction->setCheckable(true);
  exitAction->setMenuRole(QAction::QuitRole);
  languageGroup = new QActionGroup(this);
  languageGroup->setExclusive(true);
  for (const TLanguageEntry& entry : LanguageEntries) {
    auto* action = new QAction(languageGroup);
    action->setCheckable(true);
    action->setData(int(entry.id));
  }
  connect(languageGroup, &QActionGroup::triggered, this, &ZQKeldaApp::switchLanguage);
}

void ZQKeldaApp::createMenus() {
  calculatorMenu = menuBar()->addMenu(QString());
  skinsMenu = menuBar()->addMenu(QString());
  editMenu = menuBar()->addMenu(QString());
  calculatorMenu->addAction(hideTitlebarAction);
  calculatorMenu->addAction(resetAction);
  languageMenu = calculatorMenu->addMenu(QString());
  languageMenu->addActions(languageGroup->actions());
  calculatorMenu->addSeparator();
  calculatorMenu->addAction(exitAction);
  editMenu->addAction(copyAction);
  editMenu->addAction(pasteAction);
  skinsGroup = new QActionGroup(this);
  skinsGroup->setExclusive(true);
  for (const SkinEntry& entry : emulator->Skins()) {
    auto* action = skinsMenu->addAction(entry.file);
    action->setCheckable(true);
    action->setData(entry.file);
    action->setChecked(settings.skin.contains(entry.file));
    skinsGroup->addAction(action);
  }
  connect(skinsMenu, &QMenu::triggered, this, &ZQKeldaApp::onSkinChange);
  contextMenu = new QMenu(this);
  for (QMenu* menu : {calculatorMenu, skinsMenu, editMenu}) contextMenu->addMenu(menu);
}

void ZQKeldaApp::retranslateUi() {
  const QList<QAction*> languages = languageGroup->actions();
  for (int n = 0; n < languages.size(); ++n)
    languages[n]->setText(trs(LanguageEntries[n].english, LanguageEntries[n].text));
  setCheckedLanguage();
  copyAction->setText(trs("Copy", 14));
  copyAction->setToolTip(copyAction->text());
  pasteAction->setText(trs("Paste", 41));
  pasteAction->setToolTip(pasteAction->text());
  hideTitlebarAction->setText(trs("Hide titlebar", 731));
  resetAction->setText(trs("Reset", 17));
  exitAction->setText(trs("Exit", 518));
  exitAction->setStatusTip(trs("Exit the application", 563));
  if (calculatorMenu == nullptr) return;
  calculatorMenu->setTitle(trs("Calculator", 730));
  editMenu->setTitle(trs("Edit", 5));
  skinsMenu->setTitle(trs("Skins", 729));
  languageMenu->setTitle(trs("Language", 3131));
  // A skin's display name in the current language, else in English, else its file name.
  const QString abbreviation = languageSupport.get_current_language_abreviation();
  for (QAction* action : skinsGroup->actions()) {
    const SkinEntry entry = emulator->Skins().value(action->data().toString());
    if (entry.file.isEmpty()) continue;
    QString name = entry.names.value(abbreviation);
    if (name.isEmpty()) name = entry.names.value(QStringLiteral("EN"));
    action->setText(name.isEmpty() ? entry.file : name);
  }
}

void ZQKeldaApp::setCheckedLanguage() {
  const TLanguageId current = languageSupport.Language();
  const TLanguageId marked = current >= 2 && current <= 8 ? current : 1;
  for (QAction* action : languageGroup->actions())
    if (action->data().toInt() == marked) action->setChecked(true);
}

void ZQKeldaApp::init() {
  settings.skin = emulator->setSkin(settings.skin);
  createMenus();
  retranslateUi();
  // The stored mode: a hidden title bar makes the window frameless and of the skin's shape.
  if (settings.hideTitlebar) {
    setWindowFlag(Qt::FramelessWindowHint);
    menuBar()->hide();
  }
  hideTitlebarAction->setChecked(settings.hideTitlebar);
  setTransparency(settings.hideTitlebar);
  FitToSkin();
  communication = std::make_unique<CCommunicationThread>();
  if (UpdateCheckDue(settings, QDate::currentDate())) begin_check_for_updates();
  emulator->start();
}

void ZQKeldaApp::FitToSkin() {
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  adjustSize();
  resize(sizeHint());
  // The window may grow (and be maximized into full screen) but never shrink below the skin.
  setMinimumSize(sizeHint());
}

void ZQKeldaApp::setTransparency(bool transparent) {
  setAutoFillBackground(!transparent);
  setAttribute(Qt::WA_NoSystemBackground, false);
  setAttribute(Qt::WA_TranslucentBackground, transparent);
}

void ZQKeldaApp::setTitleBarVisible(bool visible) {
  settings.hideTitlebar = !visible;
  if (visible) {
    savedWindowFlags = windowFlags() & ~Qt::FramelessWindowHint;
    setWindowFlags(savedWindowFlags);
    menuBar()->show();
  } else {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    menuBar()->hide();
  }
  setTransparency(!visible);
  FitToSkin();
  // Changing the flags hides the window.
  show();
  hideTitlebarAction->setChecked(!visible);
}

void ZQKeldaApp::onHideTitlebar() { setTitleBarVisible(settings.hideTitlebar); }

// The layout follows the window's state, not the path it took there: a maximized window (also
// while minimized) shows the full-screen layout, any other the skin. So no sequence of states (a
// restore from minimized, a state changed while a menu holds the input) leaves the full-screen
// layout in a normal window.
void ZQKeldaApp::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (!started || event->type() != QEvent::WindowStateChange) return;
  const Qt::WindowStates now = windowState();
  const bool maximized = (now & Qt::WindowMaximized) != 0;
  if (maximized && !fullScreen) {
    fullScreen = true;
    hideTitlebarAction->setEnabled(false);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The emulator takes the whole central area, whatever the frame and the menu bar leave; its
    // layout follows each resize. No resizing here: a resized window is no longer maximized.
    panelLayout->setAlignment(emulator, Qt::Alignment());
    emulator->setFullscreen(centralPanel->size(), true);
    updateGeometry();
  } else if (!maximized && (now & Qt::WindowMinimized) == 0 && fullScreen) {
    fullScreen = false;
    hideTitlebarAction->setEnabled(true);
    const QSize pictureSize = emulator->Skin()->pictureSize;
    emulator->setFullscreen(pictureSize, false);
    panelLayout->setAlignment(emulator, kSkinAlignment);
    adjustSize();
    // Fixed for a moment, so that the restore lands on the picture's size; then the window may be
    // enlarged again, never shrunk below the picture.
    setFixedSize(sizeHint());
    QTimer::singleShot(50, this, &ZQKeldaApp::allowResizingAgain);
    updateGeometry();
  }
}

void ZQKeldaApp::allowResizingAgain() { setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }

void ZQKeldaApp::switchLanguage(QAction* action) {
  const TLanguageId id = action->data().toInt();
  languageSupport.SetLanguage(id);
  settings.language = id;
  // The firmware's state belongs to its thread.
  if (!ShellOnFirmware([id] { SetFirmwareLanguage(id); })) SetCurrentLanguage(id);
  ShellSaveSettings(settings);
  retranslateUi();
  // Documents in the new language may be on offer.
  begin_check_for_updates();
}

void ZQKeldaApp::installSkin(const QString& name) {
  emulator->switchSkin(name);
  settings.skin = name;
  FitToSkin();
  updateGeometry();
}

void ZQKeldaApp::onSkinChange(QAction* action) {
  const QString previous = settings.skin;
  try {
    installSkin(action->data().toString());
  } catch (const SkinError& error) {
    try {
      installSkin(previous);
      for (QAction* entry : skinsGroup->actions()) entry->setChecked(entry->data().toString() == previous);
    } catch (const SkinError&) {
      skinError(error.message, true);
    }
  }
}

void ZQKeldaApp::skinError(const QString& message, bool fatal) {
  QMessageBox box(
      fatal ? QMessageBox::Critical : QMessageBox::Warning, QStringLiteral("ZQ Kelda"),
      fatal ? QStringLiteral("Cannot revert to previous skin") : QStringLiteral("Cannot switch to selected skin"),
      QMessageBox::Ok);
  box.setInformativeText(message);
  box.exec();
  if (!fatal) return;
  // A fatal error ends the program the one way, saving everything first.
  Shutdown();
  QCoreApplication::exit(-1);
}

void ZQKeldaApp::WatchQuitSignals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) return;
  signalNotifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, this);
  connect(signalNotifier, &QSocketNotifier::activated, this, [this] {
    char byte;
    [[maybe_unused]] ssize_t got = ::read(SignalPipe[1], &byte, 1);
    onExit();
  });
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void ZQKeldaApp::Shutdown() {
  if (shutDown) return;
  shutDown = true;
  // A maximized window would store the full-screen place.
  if (!fullScreen) settings.position = pos();
  ShellSaveSettings(settings);
  emulator->Stop(kStopTimeout);
  if (communication) communication->Stop();
  IOManager.close();
}

void ZQKeldaApp::onExit() { close(); }

void ZQKeldaApp::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
  QApplication::quit();
}

void ZQKeldaApp::onCopy() {
  const QString text = ShellFocusedText(settings.copyMode, kCopyTimeout);
  if (!text.isEmpty()) QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ZQKeldaApp::onPaste() {
  const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
  const QString text = data != nullptr && data->hasText() ? data->text() : QString();
  emulator->PostText(text, -1, false);
}

void ZQKeldaApp::onReset() {
  const auto answer = QMessageBox::question(
      this, trs("Reset", 17), tr("Are you sure you want to reset the ZQ Kelda app ? Current data will be deleted!"),
      QMessageBox::Yes | QMessageBox::No);
  ResetCalculator(answer == QMessageBox::Yes);
}

void ZQKeldaApp::ResetCalculator(bool confirmed) {
  if (!confirmed) return;
  ShellSetKeyMask(~0ull);
  ShellPostKey(kResetKeyCode);
  ShellSetKeyMask(0);
}

void ZQKeldaApp::onChangeTitle(const QString& title) { setWindowTitle(QStringLiteral("Beta Version - ") + title); }

void ZQKeldaApp::displayContext(QPoint point) {
  if (contextMenu != nullptr) contextMenu->exec(mapToGlobal(point));
}
