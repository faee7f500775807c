#include "shell/emulator.h"

#include <algorithm>
#include <atomic>

#include <QBitmap>
#include <QCoreApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "calc/host/shell_host.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/platform_busy.h"
#include "runtime/platform_hooks.h"
#include "link/link.h"
#include "runtime/platform_leds.h"
#include "runtime/platform_signals.h"
#include "shell/firmware_calls.h"
#include "shell/firmware_input.h"
#include "ui/events/event_host.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/screen_copy.h"

namespace {

// The event the firmware posts to wake the frame tick.
const QEvent::Type kFirmwareWake = QEvent::Type(QEvent::registerEventType());
constexpr unsigned kDestroyStopTimeout = 5000;

bool FirmwareExists() { return ShellCalc() != nullptr; }

bool FirmwareWaiting() { return (CalcEvalState.idleByte.load() & kIdleWaiting) != 0; }

bool TakeScreenStale() {
  return (CalcEvalState.idleByte.fetch_and(static_cast<unsigned char>(~kIdleScreenStale)) & kIdleScreenStale) != 0;
}

std::atomic<QtEmulatorWidget*> TickWidget{nullptr};

bool CopyScreen(bool withBusy) {
  const TBitmap* busy = withBusy ? PlatformBusyFrame() : nullptr;
  if (QtEmulatorWidget* widget = TickWidget) {
    // Only the part that changed is painted again.
    const QRect changed = widget->Screen().setImageFromInternal(busy);
    if (!changed.isEmpty()) widget->Screen().repaint(changed);
  }
  return busy != nullptr;
}

unsigned long FrameVersion() { return SharedScreenCopy().Version(); }

void Watch(bool on) { SharedScreenCopy().Watch(on); }

// Counts the wake-up events made on the firmware thread. The toolkit's queue hands each event to
// the window's thread under a lock the thread checker cannot see; the window's thread reads this
// count before it reads an event, so the event's construction is ordered before its reading by a
// hand-over the checker sees.
std::atomic<unsigned long> WakeEventsMade{0};

// On the firmware thread; the widget outlives the firmware's wake-ups (Stop withdraws them).
void WakeTick() {
  if (QtEmulatorWidget* widget = TickWidget) {
    QEvent* wake = new QEvent(kFirmwareWake);
    WakeEventsMade.fetch_add(1, std::memory_order_release);
    QCoreApplication::postEvent(widget, wake);
  }
}

// The calculator's upkeep (its LEDs) on the window's thread; the skin repaints its LEDs when the
// LED word changes.
void Upkeep() {
  if (CCalc* calc = ShellCalc()) HostUpkeep(calc);
}

// Whether the upkeep has something to show: the LED plan of a running exam.
bool UpkeepDue() {
  const CCalc* calc = ShellCalc();
  return calc != nullptr && HostLedPlanActive(calc);
}

void AskFrame() { CalcEvalState.screenWanted.store(true); }

const TFrameTickHost FirmwareTickHost{FirmwareExists, FirmwareWaiting,     TakeScreenStale, FrameVersion,
                                      CopyScreen,     PlatformBusyAdvance, Watch,           AskFrame};

// A key's identity on the keyboard: its scan code, or the toolkit's key code (with a high bit, so
// that the two never meet) when the platform gives no scan code.
quint32 KeyIdentity(const QKeyEvent* event) {
  return event->nativeScanCode() != 0 ? event->nativeScanCode() : 0x80000000u | quint32(event->key());
}

// A skin picture of the images folder; null when it cannot be read. It is read straight from its
// file: QPixmap::load would keep a second reference in the window library's shared pixmap cache,
// whose ageing timer then wakes the window every 10 to 30 seconds until the entry has aged out,
// and the widget holds its pictures itself.
QPixmap ReadSkinPicture(const QString& file) {
  QImageReader reader(QStringLiteral("images:") + file);
  return QPixmap::fromImageReader(&reader);
}

}  // namespace

bool IsControlChar(QChar c) {
  const ushort u = c.unicode();
  return (u < 32 && u != 13 && u != 10) || u == 127;
}

void QtEmuRun::process() {
  auto* timers = new CTimers;
  Timerss = timers;
  auto* desktop = new CDesktop(QtSkin::kMatrixWidth, QtSkin::kMatrixHeight);
  CCalc* calc = HostMakeCalc();
  ShellPublishCalc(calc);
  LinkListen(true);
  HostRunCalc(calc);
  LinkListen(false);
  ShellPublishCalc(nullptr);
  HostEndCalc(calc);
  delete desktop;
  Timerss = nullptr;
  delete timers;
  // The last step of the firmware thread that the main thread sees before it frees what the
  // thread used: the toolkit's own join is invisible to thread checkers.
  ended->store(true, std::memory_order_release);
  Q_EMIT finished();
}

QtEmulatorWidget::QtEmulatorWidget(QWidget*) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_MouseTracking);
  setMouseTracking(true);
  emuThread = new QThread;
  emuRun = new QtEmuRun;
  emuRun->ended = &firmwareEnded;
  emuRun->moveToThread(emuThread);
  connect(emuThread, &QThread::started, emuRun, &QtEmuRun::process);
  // Direct: the main thread may be blocked joining the thread, and quitting is thread-safe.
  connect(emuRun, &QtEmuRun::finished, emuThread, &QThread::quit, Qt::DirectConnection);
  connect(emuRun, &QtEmuRun::finished, emuRun, &QObject::deleteLater);
  TickWidget = this;
  connect(&PlatformSignals(), &CPlatformSignals::repaintLeds, this, qOverload<>(&QWidget::update));
}

QtEmulatorWidget::~QtEmulatorWidget() {
  if (started) {
    Stop(kDestroyStopTimeout);
  } else {
    delete emuRun;
    delete emuThread;
  }
  screen.StopTimerThread();
  if (TickWidget == this) TickWidget = nullptr;
}

void QtEmulatorWidget::start() {
  // Neither a frame nor a wake-up left by an earlier firmware holds back this one's.
  SharedScreenCopy().Clear();
  SharedScreenCopy().TakeWake();
  SharedScreenCopy().Watch(false);
  SharedScreenCopy().SetWake(WakeTick);
  started = true;
  queue = std::make_unique<CMessageQueue>();
  MessageQueue = queue.get();
  ShellHoldInputUntilFirmwareRuns();
  emuThread->start(QThread::InheritPriority);
  RunUpkeep();
}

bool QtEmulatorWidget::Stop(unsigned timeoutMs) {
  frameTimer.stop();
  upkeepTimer.stop();
  SharedScreenCopy().SetWake(nullptr);
  bool saved = false;
  if (started && emuThread != nullptr) {
    // The firmware object is published by the firmware thread; wait until it exists.
    for (unsigned waited = 0; ShellCalc() == nullptr && emuThread->isRunning() && waited < timeoutMs; waited += 10)
      QThread::msleep(10);
    // A running computation (the evaluator or the CAS, which watches the ON key's bit) stops
    // first, so that the loop reaches the save.
    ShellInterruptComputation();
    if (CCalc* calc = ShellCalc()) saved = HostSaveThenStop(calc, timeoutMs);
    ShellDropFirmwareJobs();
    ShellDropHeldInput();
    ShellClearKeyBit(K_On);
    if (emuThread->wait(timeoutMs) && firmwareEnded.load(std::memory_order_acquire)) {
      delete emuThread;
      MessageQueue = nullptr;
      queue.reset();
    } else {
      // A firmware that did not stop in time is left to the process's end, with its queue.
      static_cast<void>(queue.release());
    }
    emuThread = nullptr;
  }
  screen.StopTimerThread();
  return saved;
}

QString QtEmulatorWidget::setSkin(const QString& wanted) {
  skins = ShellListSkins();
  QString chosen;
  setSkin(ShellChooseSkin(skins, wanted, chosen));
  return chosen;
}

void QtEmulatorWidget::setSkin(std::unique_ptr<QtSkin> next) {
  skin = std::move(next);
  connect(skin.get(), &QtSkin::repaintRequested, this, qOverload<>(&QWidget::update));
  const QPixmap main = ReadSkinPicture(skin->pictureFile);
  if (main.isNull()) return;
  picture = main;
  if (!skin->pressedPictureFile.isEmpty()) pressedPicture = ReadSkinPicture(skin->pressedPictureFile);
  hasPressedPicture = !skin->pressedPictureFile.isEmpty() && !pressedPicture.isNull();
  if (!skin->hoverPictureFile.isEmpty()) hoverPicture = ReadSkinPicture(skin->hoverPictureFile);
  hasHoverPicture = !skin->hoverPictureFile.isEmpty() && !hoverPicture.isNull();
  skin->pictureSize = picture.size();
  fullScreen = false;
  setPixmap(picture);
  setMask(picture.mask());
  setFixedSize(skin->pictureSize);
  pictureOffset = QPoint(0, 0);
  maximizedPicture = skin->maximizedRect.height() != 0 ? picture.copy(skin->maximizedRect) : QPixmap();
  skin->screenSize = skin->screenRect.size();
  screen.Init(skin->matrixSize, skin->screenSize);
  screen.setParent(this);
  screen.move(skin->screenRect.topLeft());
  screen.show();
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The new screen has nothing yet: it shows the firmware's frame even when the firmware idles.
  tick.Invalidate();
  if (started) RunTick();
}

void QtEmulatorWidget::switchSkin(const QString& name) {
  const QString file = skins.value(name).file;
  std::unique_ptr<QtSkin> next = file.isEmpty() ? nullptr : ShellLoadSkin(file);
  if (!next) throw SkinError(QStringLiteral("Skin error ") + name);
  setSkin(std::move(next));
}

QSize QtEmulatorWidget::FullScreenDisplaySize(const QSize& size, int sideWidth) {
  // Never negative: while the window changes state it may pass through sizes below the keyboard's.
  const int a = std::max(0, size.width() - sideWidth - 15);
  const int b = 4 * std::max(0, size.height()) / 3;
  return b > a ? QSize(a, 3 * a / 4) : QSize(b, size.height());
}

void QtEmulatorWidget::setFullscreen(const QSize& size, bool on) {
  if (!skin) return;
  fullScreen = on;
  if (on) {
    // Any size: the window's layout gives the widget the whole area, and each resize lays the
    // screen and the keyboard part out again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setPixmap(maximizedPicture.isNull() ? picture : maximizedPicture);
    clearMask();
    resize(size);
    LayOutFullScreen(size);
  } else {
    setFixedSize(skin->pictureSize);
    setPixmap(picture);
    setMask(picture.mask());
    screen.scaleDisplay(skin->matrixSize, skin->screenSize);
    screen.setGeometry(skin->screenRect);
    pictureOffset = QPoint(0, 0);
  }
  update();
}

void QtEmulatorWidget::LayOutFullScreen(const QSize& size) {
  const QPixmap& side = maximizedPicture.isNull() ? picture : maximizedPicture;
  const QSize display = FullScreenDisplaySize(size, side.width());
  const QRect cut = skin->FullScreenPart();
  pictureOffset = QPoint(size.width() - cut.x() - cut.width(), size.height() / 2 - cut.y() - cut.height() / 2);
  screen.scaleDisplay(skin->matrixSize, display);
  screen.setGeometry(QRect(QPoint(0, 0), display));
  update();
}

void QtEmulatorWidget::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (fullScreen && skin) LayOutFullScreen(event->size());
}

void QtEmulatorWidget::leaveEvent(QEvent* event) {
  // The pointer left the window: no key stays highlighted.
  if (hovering) update();
  hovering = false;
  QLabel::leaveEvent(event);
}

void QtEmulatorWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() == upkeepTimer.timerId()) {
    RunUpkeep();
    return;
  }
  if (event->timerId() != frameTimer.timerId()) {
    QLabel::timerEvent(event);
    return;
  }
  ++timerWakes;
  RunTick();
}

void QtEmulatorWidget::RunTick() {
  const long wait = tick.Run(KeldaGetNow(), FirmwareTickHost);
  if (wait == CFrameTick::kSleep)
    frameTimer.stop();
  else
    frameTimer.start(int(wait), this);
}

void QtEmulatorWidget::RunUpkeep() {
  const long wait = upkeepTick.Run(KeldaGetNow(), FirmwareExists(), UpkeepDue(), Upkeep, BatteryChange);
  if (wait == CUpkeepTick::kSleep)
    upkeepTimer.stop();
  else
    upkeepTimer.start(int(wait), this);
}

void QtEmulatorWidget::showEvent(QShowEvent* event) {
  setFocus(Qt::MouseFocusReason);
  QLabel::showEvent(event);
}

bool QtEmulatorWidget::event(QEvent* event) {
  WakeEventsMade.load(std::memory_order_acquire);
  if (event->type() == kFirmwareWake) {
    // Taken first: a wake-up posted during the run comes again.
    SharedScreenCopy().TakeWake();
    ++firmwareWakes;
    RunTick();
    // The firmware's work may have started an exam's LED plan: the sleeping upkeep looks again.
    if (!upkeepTimer.isActive()) RunUpkeep();
    return true;
  }
  // Every key press comes here first, also one that a window shortcut then takes (Copy, Paste,
  // Exit): the key that stands for Shift, held meanwhile, is a modifier.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Control)
    held.OtherKeyDown();
  return QLabel::event(event);
}

void QtEmulatorWidget::keyPressEvent(QKeyEvent* event) {
  if (!skin) return;
  const int code = skin->findKeyCode(event).code;
  if (code == kShiftKey) {
    held.Press(KeyIdentity(event), code);
    held.ShiftKeyDown();
    return;
  }
  held.OtherKeyDown();
  if (code == -1) {
    const QString text = event->text();
    if (text.isEmpty() || (text.size() == 1 && IsControlChar(text[0]))) return;
    // A key held with Control is a shortcut of the window, never typing (synthetic Control+Q
    // events may carry the plain letter).
    if (event->modifiers() & Qt::ControlModifier) return;
    ShellPostText(text, false);
    return;
  }
  ShellPressKey(code);
  skin->addKeyCode(code);
  held.Press(KeyIdentity(event), code);
  UpdateKey(code);
}

void QtEmulatorWidget::keyReleaseEvent(QKeyEvent* event) {
  if (!skin) return;
  if (event->isAutoRepeat()) return;
  int code = held.Release(KeyIdentity(event));
  if (code == -1) code = skin->findKeyCode(event).code;
  if (code == kShiftKey) {
    ApplyShiftAction(held.ShiftKeyUp());
  } else if (code != -1) {
    LetGo(code);
  }
}

void QtEmulatorWidget::focusOutEvent(QFocusEvent* event) {
  // The releases of the keys held now go to another window.
  for (const int code : held.ReleaseAll()) LetGo(code);
  ApplyShiftAction(held.FocusLost());
  QLabel::focusOutEvent(event);
}

void QtEmulatorWidget::LetGo(int code) {
  ShellClearKeyBit(code);
  skin->removeKeyCode(code);
  UpdateKey(code);
}

void QtEmulatorWidget::UpdateKey(int code) {
  // Only the key's own part of the picture: the whole skin would take longer to paint than the
  // firmware takes to answer the key, and the screen's copy waits for that paint.
  update(skin->keyRect(code).translated(pictureOffset));
}

void QtEmulatorWidget::ApplyShiftAction(CHeldKeys::TShiftAction action) {
  if (action == CHeldKeys::ShiftTap) skin->handleControl();
  if (action != CHeldKeys::ShiftNothing) LetGo(kShiftKey);
}

void QtEmulatorWidget::PostText(const QString& text, int key, bool pasted) {
  if (key != -1) {
    if (key == K_On) ShellInterruptComputation();
    if (!ShellKeyBit(key)) {
      ShellSetKeyBit(key);
      ShellPostKey(key);
    }
    ShellClearKeyBit(key);
  }
  ShellPostText(text, pasted);
}

void QtEmulatorWidget::mousePressEvent(QMouseEvent* event) {
  if (!skin) return;
  const QPoint point = event->pos();
  draggingWindow = false;
  QtSkin::QtKey key;
  if (skin->zqGetKeyRegion(rect(), point, key)) {
    // A click while the key that stands for Shift is down alone: Shift held, as on the keyboard.
    if (held.ClickHoldsShift()) skin->handleControl();
    skin->buttonPressedEvent(rect(), event->button(), point);
    update();
    return;
  }
  skin->pressedKeys.clear();
  update();
  if (event->button() == Qt::LeftButton && !window()->isFullScreen()) {
    dragOffset = mapTo(window(), point);
    draggingWindow = true;
  } else if (event->button() == Qt::RightButton) {
    Q_EMIT displayContext(mapTo(window(), point));
  }
}

void QtEmulatorWidget::mouseMoveEvent(QMouseEvent* event) {
  if (draggingWindow) window()->move(event->globalPos() - dragOffset);
  if (!skin) return;
  QtSkin::QtKey key;
  const bool over = skin->zqGetKeyRegion(rect(), event->pos(), key);
  if (over) skin->hoverKey = key;
  if (over != hovering || over) update();
  hovering = over;
}

void QtEmulatorWidget::mouseReleaseEvent(QMouseEvent*) {
  if (skin) skin->buttonReleasedEvent();
  draggingWindow = false;
  update();
}

void QtEmulatorWidget::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!skin) return;
  QPainter painter(this);
  // Key regions are in the whole picture's coordinates; pictureOffset places its origin.
  const TSkinPictures pictures{&picture, &pressedPicture, &hoverPicture, hasPressedPicture, hasHoverPicture};
  skin->paintLeds(painter, pictureOffset, PlatformLeds().State());
  if (hovering) skin->paintHover(painter, pictureOffset, skin->hoverKey, pictures);
  skin->paintKeys(painter, pictureOffset, pictures);
}
