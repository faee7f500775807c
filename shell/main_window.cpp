#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "io/io_manager.h"
#include "shell/firmware_calls.h"
#include "shell/firmware_input.h"

namespace {

int SignalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
  const char byte = 1;
  // Only an async-signal-safe write here; the event loop does the rest.
  [[maybe_unused]] ssize_t written = ::write(SignalPipe[0], &byte, 1);
}

}  // namespace

ZQKeldaApp::ZQKeldaApp(TShellSettings& shellSettings) : settings(shellSettings), emulator(new QtEmulatorWidget(this)) {
  setWindowTitle(QStringLiteral("ZQ Kelda"));
  setCentralWidget(emulator);
  struct TCommand {
    const char* text;
    QKeySequence key;
    void (ZQKeldaApp::*slot)();
  };
  const TCommand commands[] = {
      {"Exit", QKeySequence::Quit, &ZQKeldaApp::onExit},
      {"Copy", QKeySequence::Copy, &ZQKeldaApp::onCopy},
      {"Paste", QKeySequence::Paste, &ZQKeldaApp::onPaste},
      {"Reset", QKeySequence(), &ZQKeldaApp::onReset},
  };
  for (const TCommand& command : commands) {
    auto* action = new QAction(QString::fromLatin1(command.text), this);
    if (!command.key.isEmpty()) action->setShortcut(command.key);
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, command.slot);
    addAction(action);
  }
  connect(emulator, &QtEmulatorWidget::displayContext, this, &ZQKeldaApp::displayContext);
  if (settings.hideTitlebar) setWindowFlag(Qt::FramelessWindowHint);
  if (settings.position != QPoint(-1, -1)) move(settings.position);
}

ZQKeldaApp::~ZQKeldaApp() { Shutdown(); }

void ZQKeldaApp::init() {
  settings.skin = emulator->setSkin(settings.skin);
  adjustSize();
  setFixedSize(sizeHint());
  communication = std::make_unique<CCommunicationThread>();
  emulator->start();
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
  settings.position = pos();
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
  AddedControlModifier = true;
  const QString text = ShellFocusedText(settings.copyMode, kCopyTimeout);
  if (!text.isEmpty()) QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ZQKeldaApp::onPaste() {
  AddedControlModifier = true;
  const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
  const QString text = data != nullptr && data->hasText() ? data->text() : QString();
  emulator->PostText(text, -1, false);
}

void ZQKeldaApp::onReset() {
  const auto answer = QMessageBox::question(
      this, tr("Reset"), tr("Are you sure you want to reset the ZQ Kelda app ? Current data will be deleted!"),
      QMessageBox::Yes | QMessageBox::No);
  ResetCalculator(answer == QMessageBox::Yes);
}

void ZQKeldaApp::ResetCalculator(bool confirmed) {
  if (!confirmed) return;
  ShellSetKeyMask(~0ull);
  ShellPostKey(kFactoryResetKey);
  ShellSetKeyMask(0);
}

void ZQKeldaApp::displayContext(QPoint point) {
  QMenu menu(this);
  menu.addActions(actions());
  menu.exec(mapToGlobal(point));
}
