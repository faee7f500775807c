#include "shell/screen.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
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
  return CopyFramebufferRows(pixels, width, height, image, busy, 0, height);
}

QRect BusyFrameRect(const TBitmap* busy, int width, int height) {
  if (busy == nullptr || busy->pixels == nullptr || busy->width <= 0 || busy->height <= 0) return QRect();
  return QRect(width - 1 - int(busy->width), 1, int(busy->width), int(busy->height)) & QRect(0, 0, width, height);
}

bool CopyFramebufferRows(const unsigned* pixels, int width, int height, QImage& image, const TBitmap* busy, int top,
                         int bottom) {
  if (pixels == nullptr || image.width() != width || image.height() != height ||
      image.format() != QImage::Format_ARGB32_Premultiplied || image.bytesPerLine() != width * 4)
    return false;
  const QRect busyArea = BusyFrameRect(busy, width, height);
  if (!busyArea.isNull()) {
    top = std::min(top, busyArea.top());
    bottom = std::max(bottom, busyArea.bottom() + 1);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, height);
  if (bottom <= top) return true;
  auto* target = reinterpret_cast<unsigned*>(image.bits());
  const size_t first = size_t(top) * size_t(width), end = size_t(bottom) * size_t(width);
  std::memcpy(target + first, pixels + first, (end - first) * sizeof(unsigned));
  if (!busyArea.isNull())
    TBitmap::LowLevelBlit(target, width - 1 - busy->width, 1, width, height, busy, 0, 0, busy->width, busy->height);
  // The firmware's alpha byte is its own transparency; the screen is opaque.
  for (size_t i = first; i < end; ++i) target[i] |= 0xFF000000u;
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
  // The screen paints every pixel of itself, opaque: nothing under it is painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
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
  frame.assign(size_t(image.width()) * size_t(image.height()), 0);
  busyShown = QRect();
  copyWhole = true;
  scaleDisplay(matrix, display);
}

void CEmuScreen::scaleDisplay(QSize matrix, QSize display) {
  displaySize = display;
  scaled = display != matrix;
  scaleX = matrix.width() > 0 ? double(display.width()) / matrix.width() : 1.0;
  scaleY = matrix.height() > 0 ? double(display.height()) / matrix.height() : 1.0;
  setFixedSize(display);
}

QRect CEmuScreen::setImageFromInternal(const TBitmap* busy) {
  const int width = image.width(), height = image.height();
  TScreenRect taken;
  if (frame.size() != size_t(width) * size_t(height) ||
      !SharedScreenCopy().TakeChanged(frame.data(), width, height, copyWhole, taken))
    return QRect();
  copyWhole = false;
  // The indicator's frame, drawn or gone, changes its place as the firmware's pixels do.
  const QRect busyNow = BusyFrameRect(busy, width, height);
  QRect changed;
  if (!taken.Empty())
    changed = QRect(int(taken.left), int(taken.top), int(taken.right - taken.left), int(taken.bottom - taken.top));
  changed = changed.united(busyShown).united(busyNow);
  busyShown = busyNow;
  if (changed.isEmpty()) return QRect();
  CopyFramebufferRows(frame.data(), width, height, image, busy, changed.top(), changed.bottom() + 1);
  return DisplayArea(changed);
}

QRect CEmuScreen::DisplayArea(const QRect& area) const {
  if (!scaled) return area;
  // The smoothed scale blends each shown pixel from its neighbours: a changed pixel shows one
  // image pixel further on each side.
  const QRect grown = area.adjusted(-1, -1, 1, 1);
  const int left = int(std::floor(grown.left() * scaleX));
  const int top = int(std::floor(grown.top() * scaleY));
  const int right = int(std::ceil((grown.right() + 1) * scaleX));
  const int bottom = int(std::ceil((grown.bottom() + 1) * scaleY));
  return QRect(left, top, right - left, bottom - top) & rect();
}

QPoint CEmuScreen::ToCalc(QPoint point) const {
  if (!scaled || scaleX <= 0 || scaleY <= 0) return point;
  return QPoint(int(std::trunc(point.x() / scaleX)), int(std::trunc(point.y() / scaleY)));
}

void CEmuScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
  painter.drawImage(rect(), image);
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
