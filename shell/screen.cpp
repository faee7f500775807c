#include "shell/screen.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/clock.h"
#include "runtime/hwtimer.h"
#include "ui/gfx/bitmap.h"
#include "ui/events/event_records.h"
#include "ui/events/message_queue.h"
#include "ui/windows/screen_copy.h"

namespace {

// The distance the pointer must travel, with both buttons held, before the second finger moves.
constexpr int kTwoButtonSpan = 14;
constexpr int kWheelDivisor = 4;

long Now() { return long(KeldaGetNow()); }

}  // namespace

bool CopyFramebuffer(const unsigned* pixels, int width, int height, QImage& image, const TBitmap* busy) {
  if (pixels == nullptr || image.width() != width || image.height() != height ||
      image.format() != QImage::Format_ARGB32_Premultiplied || image.bytesPerLine() != width * 4)
    return false;
  auto* target = reinterpret_cast<unsigned*>(image.bits());
  std::memcpy(target, pixels, size_t(width) * size_t(height) * sizeof(unsigned));
  if (busy != nullptr && busy->pixels != nullptr && busy->width > 0 && busy->height > 0)
    TBitmap::LowLevelBlit(target, width - 1 - busy->width, 1, width, height, busy, 0, 0, busy->width, busy->height);
  // The firmware's alpha byte is its own transparency; the screen is opaque.
  for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) target[i] |= 0xFF000000u;
  return true;
}

void QtScreenThread::process() {
  while (!stop.load()) HWTimerServicePass();
  // The toolkit's own join is invisible to thread checkers: what the thread did is ordered before
  // the main thread's next steps (the timers' teardown at exit) by this flag.
  ended->store(true, std::memory_order_release);
  Q_EMIT finished();
}

CEmuScreen::CEmuScreen() {
  hwTimerThread = new QThread;
  hwTimerWorker = new QtScreenThread;
  hwTimerWorker->ended = &hwTimerEnded;
  hwTimerWorker->moveToThread(hwTimerThread);
  connect(hwTimerThread, &QThread::started, hwTimerWorker, &QtScreenThread::process);
  // Direct: the main thread blocks joining the thread, and quitting is thread-safe.
  connect(hwTimerWorker, &QtScreenThread::finished, hwTimerThread, &QThread::quit, Qt::DirectConnection);
  connect(hwTimerWorker, &QtScreenThread::finished, hwTimerWorker, &QObject::deleteLater);
  connect(hwTimerThread, &QThread::finished, hwTimerThread, &QObject::deleteLater);
  hwTimerThread->start(QThread::InheritPriority);
}

CEmuScreen::~CEmuScreen() { StopTimerThread(); }

// The thread is waited for: its worker calls into the firmware's timer callbacks, which must not
// run once the firmware is gone.
void CEmuScreen::StopTimerThread() {
  if (hwTimerThread == nullptr) return;
  QThread* thread = hwTimerThread;
  hwTimerWorker->stop = true;
  HWTimerServiceWake();
  // A joined thread is deleted at once: its deferred deletion needs an event loop, which has
  // ended when the program stops.
  if (thread->wait(2000) && hwTimerEnded.load(std::memory_order_acquire)) delete thread;
  hwTimerThread = nullptr;
  hwTimerWorker = nullptr;
}

void CEmuScreen::Init(QSize matrix, QSize display) {
  image = QImage(matrix.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  pixmap = QPixmap::fromImage(image);
  scaleDisplay(matrix, display);
}

void CEmuScreen::scaleDisplay(QSize matrix, QSize display) {
  displaySize = display;
  scaled = display != matrix;
  scaleX = matrix.width() > 0 ? double(display.width()) / matrix.width() : 1.0;
  scaleY = matrix.height() > 0 ? double(display.height()) / matrix.height() : 1.0;
  setFixedSize(display);
}

bool CEmuScreen::setImageFromInternal(const TBitmap* busy) {
  const long width = SharedScreenCopy().Width(), height = SharedScreenCopy().Height();
  if (width == 0) return false;
  std::vector<unsigned> frame(size_t(width) * size_t(height));
  if (!SharedScreenCopy().CopyTo(frame.data(), width, height) ||
      !CopyFramebuffer(frame.data(), int(width), int(height), image, busy))
    return false;
  pixmap = QPixmap::fromImage(image);
  return true;
}

QPoint CEmuScreen::ToCalc(QPoint point) const {
  if (!scaled || scaleX <= 0 || scaleY <= 0) return point;
  return QPoint(int(std::trunc(point.x() / scaleX)), int(std::trunc(point.y() / scaleY)));
}

void CEmuScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
  painter.drawPixmap(rect(), pixmap);
}

void CEmuScreen::Feed(QPoint widgetPoint, int fingerIndex) {
  const QPoint calc = ToCalc(widgetPoint);
  if (MessageQueue != nullptr) MessageQueue->PostFinger(calc.x(), calc.y(), fingerIndex, Now());
}

void CEmuScreen::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  const Qt::MouseButtons other = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
  if (event->buttons() & other) {
    // The second button: its finger waits until the pointer has moved away.
    twoButtonMode = true;
    pressPoint = event->pos();
  }
  finger = button == Qt::RightButton ? 1 : 0;
  Feed(event->pos(), finger);
  event->accept();
}

void CEmuScreen::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton))) return;
  if (!twoButtonMode) {
    Feed(event->pos(), finger);
    return;
  }
  const QPoint moved = event->pos() - pressPoint;
  if (moved.manhattanLength() < kTwoButtonSpan) return;
  QCursor::setPos(mapToGlobal(pressPoint + kWheelDivisor * moved));
  twoButtonMode = false;
}

void CEmuScreen::mouseReleaseEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  twoButtonMode = false;
  if (MessageQueue != nullptr) MessageQueue->PostFinger(kFingerLifted, 0, button == Qt::RightButton ? 1 : 0, Now());
  event->accept();
}

void CEmuScreen::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const bool horizontal = delta.y() == 0 && delta.x() != 0;
  Wheel(QPoint(int(event->position().x()), int(event->position().y())), horizontal ? delta.x() : delta.y(), horizontal);
  event->accept();
}

void CEmuScreen::Wheel(QPoint widgetPoint, int delta, bool horizontal) {
  const QPoint calc = ToCalc(widgetPoint);
  const long d = delta / kWheelDivisor;
  if (MessageQueue != nullptr) MessageQueue->PostWheel(calc.x(), calc.y(), horizontal ? d : 0, horizontal ? 0 : d);
}
