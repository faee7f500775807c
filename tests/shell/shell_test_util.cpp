/*
 * Replaces the global things that shell code reaches for with ones a test can inspect. Code that
 * posts through MessageQueue fills the queue of a PostedMessages, which Take drains into plain
 * records; Keys is built on Take, so either call empties the queue. Modal windows are handled by a
 * polling timer, which has to be started before the call that blocks in the window.
 */
#include "tests/shell/shell_test_util.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "shell/firmware_input.h"
#include "tests/support/build_paths.h"

// The platform variable must be set before the application is constructed. QApplication keeps
// references to argc and argv, so both are static, and the application is never deleted.
void EnsureApplication() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_shell";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

void UseBuiltResources() {
  for (const char* prefix : {"skins", "images", "icons", "resource"})
    QDir::setSearchPaths(prefix, {QString::fromUtf8(buildpaths::kResourceRoot) + QStringLiteral("/") + prefix});
}

PostedMessages::PostedMessages() : saved(MessageQueue) {
  MessageQueue = &queue;
  ShellSetKeyMask(0);
}

// Take runs first to free the owned texts nobody collected.
PostedMessages::~PostedMessages() {
  Take();
  MessageQueue = saved;
  ShellSetKeyMask(0);
}

std::vector<TPosted> PostedMessages::Take() {
  std::vector<TPosted> taken;
  TMessage message;
  while (queue.Get(&message)) {
    const TEventRecord& e = message.event;
    // Fields that do not belong to the message's type stay zero or empty.
    TPosted posted{e.type, 0, {}, 0, 0, 0, 0, 0, 0};
    if (e.type == msgKey) posted.key = e.key.key;
    if (e.type == msgText) {
      if (e.text.text != nullptr) posted.text = e.text.text;
      posted.flags = e.text.flags;
      // The test owns the texts it takes out.
      if ((e.text.ownership & kTextOwned) != 0) std::free(e.text.text);
    }
    if (IsMouseType(e.type) || e.type == msgFinger) {
      posted.x = e.mouse.x;
      posted.y = e.mouse.y;
      posted.extraX = e.mouse.extraX;
      posted.extraY = e.mouse.extraY;
      posted.finger = e.mouse.finger;
    }
    taken.push_back(posted);
  }
  return taken;
}

// Messages of other types are taken out too and dropped.
std::vector<long> PostedMessages::Keys() {
  std::vector<long> keys;
  for (const TPosted& message : Take())
    if (message.type == msgKey) keys.push_back(message.key);
  return keys;
}

void OnNextModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  auto waited = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
    QWidget* modal = QApplication::activeModalWidget();
    // At 10 ms a tick, ticks 1 to 499 without a window return early and tick 500 gives up.
    if (modal == nullptr && ++*waited < 500) return;
    // Stopped before act, which may run an event loop of its own in which the timer would fire
    // again.
    timer->stop();
    timer->deleteLater();
    if (modal != nullptr) act(modal);
  });
  timer->start();
}

// Both strings are captured by reference and must outlive the wait. Another kind of modal window
// is closed as well, with text left unchanged.
void CloseNextMessageBox(QString& title, QString& text) {
  OnNextModal([&title, &text](QWidget* modal) {
    title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
    modal->close();
  });
}

UrlRecorder::UrlRecorder(const QStringList& handled) : schemes(handled) {
  for (const QString& scheme : schemes) QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder() {
  for (const QString& scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
}
