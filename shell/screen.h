// The calculator screen inside the skin: a copy of the firmware's 320 by 240 framebuffer shown at
// the skin's screen rectangle, and the mouse over it as the calculator's touch input (the left and
// right buttons are two fingers, the wheel a quick one-finger drag). The screen also owns the
// hardware-timer thread, which fires the firmware's two emulated hardware timers.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <atomic>
#include <vector>

class QThread;

struct TBitmap;

// Copies a width by height framebuffer into image, draws the busy indicator's frame (when not
// null) one pixel from the top and right edges, then makes every pixel opaque. False, with the
// image left as it was, when the image does not have exactly the framebuffer's size.
bool CopyFramebuffer(const unsigned* pixels, int width, int height, QImage& image, const TBitmap* busy = nullptr);
// The same for the rows from top up to bottom (exclusive) alone, a range that grows to reach the
// busy indicator's frame when one is given; the other rows of the image are left as they are.
bool CopyFramebufferRows(const unsigned* pixels, int width, int height, QImage& image, const TBitmap* busy, int top,
                         int bottom);
// Where CopyFramebuffer draws the busy indicator's frame in a width by height image; null for none.
QRect BusyFrameRect(const TBitmap* busy, int width, int height);

class QtScreenThread : public QObject {
  Q_OBJECT
 public:
  std::atomic<bool> stop{false};
  // Set (release) as the thread's last step; the screen reads it (acquire) after the join.
  std::atomic<bool>* ended = nullptr;
 Q_SIGNALS:
  void finished();
 public Q_SLOTS:
  void process();
};

class CEmuScreen : public QLabel {
  Q_OBJECT

 public:
  CEmuScreen();
  ~CEmuScreen() override;

  // Prepares the image for a matrix of the given size shown at displaySize.
  void Init(QSize matrix, QSize display);
  // The scale alone, from the matrix to the display size; the image is left as it is.
  void scaleDisplay(QSize matrix, QSize display);
  double ScaleX() const { return scaleX; }
  // Copies what changed of the firmware's presented frame since the last copy (all of it after
  // Init), with the busy indicator's frame busy (when not null) over it; the part of the widget
  // to repaint, empty when nothing changed or the sizes differ.
  QRect setImageFromInternal(const TBitmap* busy);
  // Ends the hardware-timer thread (noticed at once).
  void StopTimerThread();

  // A widget point as a calculator point.
  QPoint ToCalc(QPoint widgetPoint) const;
  // The wheel as one quick drag of finger 0 at a widget point (delta 120 per notch), posted for
  // the firmware thread.
  void Wheel(QPoint widgetPoint, int delta, bool horizontal);

  const QImage& Image() const { return image; }
  bool Scaled() const { return scaled; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Feed(QPoint widgetPoint, int finger);
  // The widget's part that shows a part of the image.
  QRect DisplayArea(const QRect& area) const;

  QThread* hwTimerThread = nullptr;
  QtScreenThread* hwTimerWorker = nullptr;
  std::atomic<bool> hwTimerEnded{false};
  // The image painted, and the firmware's frame as last copied, without the busy indicator (the
  // rows that did not change are not copied again).
  QImage image;
  std::vector<unsigned> frame;
  // Where the busy indicator's frame was drawn at the last copy; null when it was not.
  QRect busyShown;
  // The next copy takes the whole frame (the image is new).
  bool copyWhole = true;
  QSize displaySize{-1, -1};
  bool scaled = false;
  double scaleX = 1.0, scaleY = 1.0;
  bool twoButtonMode = false;
  int finger = 0;
  QPoint pressPoint;
};
