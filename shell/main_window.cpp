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
#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "calc/host/shell_host.h"
#include "link/link.h"
#include "io/usb_hid.h"
#include "runtime/platform_signals.h"
#include "runtime/platform_title.h"
#include "runtime/retained_settings.h"
#include "runtime/shell_workfolder.h"
#include "shell/clipboard_text.h"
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

// The language chosen last in the Language menu.
std::atomic<TLanguageId> MenuLanguage{kFirstLanguage};

// Runs on the firmware thread: the firmware's language, kept in its retained settings, and a full
// redraw in it.
void SetFirmwareLanguage(TLanguageId id) {
  SetCurrentLanguage(id);
  if (HostCalc() != nullptr) SaveRetainedSettingsFile();
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
}

}  // namespace

ZQKeldaApp::ZQKeldaApp(TShellSettings& shellSettings)
    : settings(shellSettings), centralPanel(new QWidget(this)), emulator(new QtEmulatorWidget(this)) {
  languageSupport.SetLanguage(settings.language);
  // The calculator names itself once it runs; until then the title carries the instance.
  onChangeTitle(EmulatorTitle(nullptr, 0, ShellWorkFolder().instanceNumber));
  connect(&PlatformSignals(), &CPlatformSignals::changeTitle, this, &ZQKeldaApp::onChangeTitle);
  connect(&PlatformSignals(), &CPlatformSignals::languageChanged, this, &ZQKeldaApp::onLanguageChanged);
  // The skin stands in the middle of a larger window; transparent around it, so that the skin's
  // shape shows when the title bar is hidden.
  panelLayout = new QVBoxLayout(centralPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(emulator, 0, kSkinAlignment);
  centralPanel->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0)"));
  setCentralWidget(centralPanel);
  createIcons();
  createActions();
  connectActions();
}

ZQKeldaApp::~ZQKeldaApp() { Shutdown(); }

void ZQKeldaApp::init() {
  settings.skin = emulator->setSkin(settings.skin);
  createMenus();
  retranslateUi();
  setWindowIcon(appIcon);
  readVersionInfo();
  // The stored mode: a hidden title bar makes the window frameless and of the skin's shape.
  if (settings.hideTitlebar) {
    setWindowFlag(Qt::FramelessWindowHint);
    menuBar()->hide();
  }
  hideTitlebarAction->setChecked(settings.hideTitlebar);
  setTransparency(settings.hideTitlebar);
  FitToSkin();
  // The stored place and state; the size stays the skin's.
  if (!settings.windowGeometry.isEmpty()) {
    restoreGeometry(settings.windowGeometry);
    resize(sizeHint());
  }
  if (!settings.windowState.isEmpty()) restoreState(settings.windowState, 0);
  communication = std::make_unique<CCommunicationThread>();
  tcpLink.reset(CIOObjectTCPServer_Create());
  tcpLink->active = settings.ipNetworkOn ? 1 : 0;
  tcpLink->SetPeerListener(LinkPeerListener());
  tcpLink->SetKeyStore(&linkKeys);
  LinkAddTransport(tcpLink.get());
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
  // The calculator's language changes at once (the window follows it in onLanguageChanged); the
  // calculator's record and retained settings belong to its thread, and a firmware still starting
  // takes the language again on its first pass, after it has loaded its own settings.
  // The job sets the menu's last choice, not its own: two choices in a row never end on the first.
  MenuLanguage.store(id);
  languageSupport.SetLanguage(id);
  ShellOnFirmware([] { SetFirmwareLanguage(MenuLanguage.load()); }, true);
  // Documents in the new language may be on offer.
  begin_check_for_updates();
}

void ZQKeldaApp::onLanguageChanged() {
  const TLanguageId id = languageSupport.Language();
  if (settings.language != id) {
    settings.language = id;
    writeSettings();
  }
  retranslateUi();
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
  writeSettings();
  emulator->Stop(kStopTimeout);
  if (communication) communication->Stop();
  usbhid::CloseAll();
  LinkCloseAll();
}

void ZQKeldaApp::writeSettings() {
  // A maximized window would store the full-screen place.
  if (!fullScreen) {
    settings.windowGeometry = saveGeometry();
    settings.windowState = saveState(0);
  }
  ShellSaveSettings(settings, !fullScreen);
}

void ZQKeldaApp::onExit() { close(); }

void ZQKeldaApp::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
  QApplication::quit();
}

void ZQKeldaApp::onCopy() {
  const QString text = HostTextFromCalculator(ShellFocusedText(settings.copyMode, kCopyTimeout));
  if (!text.isEmpty()) QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ZQKeldaApp::onPaste() {
  const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
  const QString text = data != nullptr && data->hasText() ? CalculatorTextFromHost(data->text()) : QString();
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
