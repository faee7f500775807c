// The emulator widget: the skin picture with the calculator screen as a child, the firmware on its
// own thread, the frame tick that copies the firmware's screen when the firmware wakes it, and the
// keyboard and mouse over the skin.
#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QThread>
#include <atomic>
#include <memory>

#include "shell/frame_tick.h"
#include "shell/held_keys.h"
#include "shell/screen.h"
#include "shell/skins_list.h"

class CCalc;
class CDesktop;
class CMessageQueue;
class CTimers;

// The firmware thread's worker: builds the timer table, the 320 by 240 desktop and the calculator
// on its own thread (so that the firmware's objects belong to the thread that runs them),
// publishes them, runs the calculator until it stops, then deletes them. The message queue, which
// the main thread posts to at any moment, belongs to the widget and outlives the thread.
class QtEmuRun : public QObject {
  Q_OBJECT
 public:
  // Set (release) as the firmware's last step; the widget reads it (acquire) after the join.
  std::atomic<bool>* ended = nullptr;
 Q_SIGNALS:
  void finished();
 public Q_SLOTS:
  void process();
};

class QtEmulatorWidget : public QLabel {
  Q_OBJECT

 public:
  explicit QtEmulatorWidget(QWidget* parent = nullptr);
  ~QtEmulatorWidget() override;

  // Lets the firmware wake the frame tick and starts the firmware thread.
  void start();
  // The one way the firmware stops: the firmware saves its state and stops, then the firmware and
  // hardware-timer threads are joined, each within timeoutMs. True when the state was saved.
  bool Stop(unsigned timeoutMs);

  // Installs the skin chosen at start-up (the Skin setting, else the first readable); throws
  // SkinError. The name of the installed skin is returned.
  QString setSkin(const QString& wanted);
  void setSkin(std::unique_ptr<QtSkin> skin);
  // Installs the listed skin of that file name (the Skins menu); throws SkinError "Skin error "
  // and the name when it is not listed or can no longer be read, or the parse error, leaving the
  // installed skin as it was.
  void switchSkin(const QString& name);

  // The full-screen layout on an available area of size (on), or the window's layout (off): the
  // screen at the largest 4:3 area left of the keyboard part, which stands at the right edge.
  void setFullscreen(const QSize& size, bool on);
  bool FullScreen() const { return fullScreen; }
  QPoint PictureOffset() const { return pictureOffset; }
  // A key region is under the pointer (and shown highlighted).
  bool Hovering() const { return hovering; }
  // The largest 4:3 area within size less a side picture of sideWidth and a 15 pixel gap.
  static QSize FullScreenDisplaySize(const QSize& size, int sideWidth);

  // Taps key (unless -1) when the firmware is not waiting, then posts text.
  void PostText(const QString& text, int key, bool pasted);

  QtSkin* Skin() const { return skin.get(); }
  CEmuScreen& Screen() { return screen; }
  const QMap<QString, SkinEntry>& Skins() const { return skins; }
  // How often the window thread ran the frame tick: woken by the firmware, and by its own timer.
  long FirmwareWakes() const { return firmwareWakes; }
  long TimerWakes() const { return timerWakes; }

 Q_SIGNALS:
  // A right click beside the keys, at a point of the widget.
  void displayContext(QPoint point);

 protected:
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Runs the frame tick and arms its timer for the tick's next wish.
  void RunTick();
  // Runs the upkeep and the battery hook when due and arms their timer.
  void RunUpkeep();
  // The screen at the largest 4:3 area of size left of the keyboard part, which stands at the
  // right edge, centred vertically.
  void LayOutFullScreen(const QSize& size);
  // Lets calculator key code go: its bit and its pressed look.
  void LetGo(int code);
  // Repaints the part of the picture that shows calculator key code.
  void UpdateKey(int code);
  void ApplyShiftAction(CHeldKeys::TShiftAction action);

  QThread* emuThread = nullptr;
  std::unique_ptr<CMessageQueue> queue;
  std::atomic<bool> firmwareEnded{false};
  QBasicTimer frameTimer;
  QBasicTimer upkeepTimer;
  QMap<QString, SkinEntry> skins;
  std::unique_ptr<QtSkin> skin;
  CEmuScreen screen;
  QtEmuRun* emuRun = nullptr;
  QPixmap picture, pressedPicture, hoverPicture;
  // The skin's maximized rectangle cut out of the picture, shown in full screen; empty when the
  // skin has none (the whole picture shows then).
  QPixmap maximizedPicture;
  bool fullScreen = false;
  bool hasPressedPicture = false, hasHoverPicture = false;
  bool hovering = false;
  QPoint pictureOffset;
  bool draggingWindow = false;
  QPoint dragOffset;
  CFrameTick tick;
  CUpkeepTick upkeepTick;
  long firmwareWakes = 0, timerWakes = 0;
  bool started = false;
  // The calculator key each held PC key pressed: the release of a character typed with Shift may
  // come without the Shift (or as another character), and must still release the key its press
  // pressed.
  CHeldKeys held;
};

// True for a single character that types nothing: below 32 other than CR and LF, and DEL.
bool IsControlChar(QChar c);
