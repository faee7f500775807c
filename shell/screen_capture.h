// The screen capture window: a still picture of the calculator screen with an optional border (a
// black band and a one-pixel white line), copied to the clipboard or saved as BMP, JPEG or PNG at
// one to three times its size. Each window keeps its own picture until Refresh; the border and the
// scale are the user settings ScreenshotBorder and ScreenshotScale, changed as the sliders move.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <functional>

#include "shell/settings.h"

class QAction;
class QPushButton;
class QSlider;

// The picture of the calculator screen as the window shows it now (opaque pixels).
using TScreenGrab = std::function<QImage()>;

class CCalcScreenView : public QLabel {
 public:
  static constexpr int kWidth = 320, kHeight = 240;

  CCalcScreenView(int borderSize, int exportSize, TShellSettings& settings, TScreenGrab grab, QWidget* parent);

  // Store the value here and in the settings, and give the preview its new size.
  void setBorderSize(int size);
  void setExportSize(int size);
  int BorderSize() const { return borderSize; }
  int ExportSize() const { return exportSize; }

  // The bordered size, times the scale when scaled and the scale is 2 or more.
  QSize sizeRect(bool scaled) const;
  // The bordered picture, scaled as sizeRect says (each pixel a block, no smoothing).
  QImage getSizedImage(bool scaled) const;
  // A new snapshot of the screen.
  void setImageFromFrameBuffer();
  const QImage& ScreenImage() const { return screenImage; }

  QSize minimumSizeHint() const override { return sizeRect(false); }
  QSize sizeHint() const override { return sizeRect(false); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TShellSettings& settings;
  TScreenGrab grab;
  QImage screenImage;
  int borderSize;
  int exportSize;
};

class CCalcScreenCaptureWindow : public QDialog {
  Q_OBJECT

 public:
  CCalcScreenCaptureWindow(TShellSettings& settings, TScreenGrab grab, const QIcon& icon, QWidget* parent);

  // Layout, actions, texts and connections.
  void init();
  void retranslateUi();
  // Writes the sized picture to name in the format its suffix names; on failure nothing is left
  // under that name and a message naming the file is shown. True when written.
  bool SaveTo(const QString& name);

  CCalcScreenView* View() const { return view; }
  QSlider* BorderSlider() const { return borderSlider; }
  QSlider* SizeSlider() const { return sizeSlider; }

 public Q_SLOTS:
  void onContextMenu(const QPoint& point);
  void onRefresh();
  void onCopy();
  void onSaveAs();
  void onBorderSliderValueChanged(int value);
  void onSizeSliderValueChanged(int value);

 private:
  TShellSettings& settings;
  CCalcScreenView* view;
  QPushButton* refreshButton;
  QPushButton* copyButton;
  QPushButton* saveAsButton;
  QSlider* borderSlider;
  QSlider* sizeSlider;
  QLabel* borderLabel;
  QLabel* sizeLabel;
  QAction* refreshAction = nullptr;
  QAction* copyAction = nullptr;
  QAction* saveAsAction = nullptr;
};
