// Shared pieces of the shell tests: the toolkit's application on the offscreen platform, a skin
// read from XML text, and a message queue published for the test that collects what was posted.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "shell/skin.h"
#include "ui/events/event_records.h"
#include "ui/events/message_queue.h"

// The application every widget test needs; made once, on the offscreen platform.
void EnsureApplication();
// The "skins", "images", "icons" and "resource" search paths in the build tree's resources.
void UseBuiltResources();

inline QtSkin SkinOf(const char* xml) { return QtSkin(QByteArray(xml)); }

// One posted message, its text copied.
struct TPosted {
  uint32_t type;
  long key;           // key messages
  std::wstring text;  // text messages
  uint32_t flags;
  long x, y, extraX, extraY;  // touch messages and finger reports
  unsigned finger;
};

// Publishes a fresh queue in MessageQueue for the test's life and clears the key-down masks.
class PostedMessages {
 public:
  PostedMessages();
  ~PostedMessages();
  // Takes every message posted so far out of the queue, in order.
  std::vector<TPosted> Take();
  // The key codes among them.
  std::vector<long> Keys();

 private:
  CMessageQueue* saved;
  CMessageQueue queue;
};

// Runs act on the next modal window (a dialog run by exec or a static message box) once it shows,
// from the event loop of that window; gives up after five seconds.
void OnNextModal(std::function<void(QWidget*)> act);

// Closes the next message box once it shows, noting its title and its text.
void CloseNextMessageBox(QString& title, QString& text);

// Records the URLs the desktop services are asked to open for the given schemes, instead of
// opening them, while it lives.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(const QStringList& schemes);
  ~UrlRecorder() override;
  QList<QUrl> urls;

 public Q_SLOTS:
  void open(const QUrl& url) { urls.append(url); }

 private:
  QStringList schemes;
};
