/*
 * Takes a still picture of the calculator screen, frames it with an optional border, and hands it
 * to the clipboard or an image file. The view owns the picture and builds the preview and the
 * exported image with the same getSizedImage, so the two differ only in scale. Slider moves go
 * from the dialog to the view, which records the number in itself and in the TShellSettings both
 * refer to, so that object must outlive them. The dialog is set up in two steps: the constructor
 * makes the widgets, then init must run once before retranslateUi or the context menu, because the
 * actions exist only after it.
 */
#include "shell/screen_capture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSlider>
#include <QVBoxLayout>

#include "shell/language.h"

namespace {

struct TSliderSetup {
  int minimum, maximum;
};
constexpr TSliderSetup BorderRange{0, 4};
// Starts at 1 although the stored default is 0: the slider then shows 1, and both numbers export
// at the original size, since scaling begins at 2.
constexpr TSliderSetup SizeRange{1, 3};

QSlider* MakeSlider(TSliderSetup range, int value, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  slider->setRange(range.minimum, range.maximum);
  // A stored value outside the range shows as its nearest end; the setting keeps it.
  slider->setValue(value);
  return slider;
}

// The image format a file name's suffix names, when an encoder handles it; else empty.
QByteArray FormatOf(const QString& name) {
  // Only the text after the last dot counts, in lower case: "Shot.PNG" gives "png". A name without
  // a suffix gives an empty array, which no encoder matches.
  const QByteArray suffix = QFileInfo(name).suffix().toLower().toLatin1();
  return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

}  // namespace

CCalcScreenView::CCalcScreenView(int border, int scale, TShellSettings& shellSettings, TScreenGrab screenGrab,
                                 QWidget* parent)
    : QLabel(parent),
      settings(shellSettings),
      grab(std::move(screenGrab)),
      screenImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied),
      borderSize(border),
      exportSize(scale) {
  // A new QImage has undefined pixels, and the grab below may deliver nothing usable; the fill
  // makes the picture plain black in that case.
  screenImage.fill(Qt::black);
  // Fixed in both directions, so the layout gives the view exactly its sizeHint and the picture is
  // neither cropped nor surrounded by spare space.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setImageFromFrameBuffer();
}

void CCalcScreenView::setBorderSize(int size) {
  borderSize = size;
  settings.screenshotBorder = size;
  // The size hint depends on the border, so the layout has to ask for it again; update() alone
  // would repaint in the old rectangle.
  updateGeometry();
  update();
}

void CCalcScreenView::setExportSize(int size) {
  // The preview is drawn unscaled, so its look stays the same; the new scale shows in the next
  // copy or save.
  exportSize = size;
  settings.screenshotScale = size;
  updateGeometry();
  update();
}

QSize CCalcScreenView::sizeRect(bool scaled) const {
  QSize size(kWidth, kHeight);
  // The extra 2 is the white line, one pixel on each side. A border of 4 adds 10 each way, giving
  // 330 x 250, and at scale 3 the result is 990 x 750.
  if (borderSize > 0) size += QSize(2 * borderSize + 2, 2 * borderSize + 2);
  return scaled && exportSize >= 2 ? size * exportSize : size;
}

QImage CCalcScreenView::getSizedImage(bool scaled) const {
  const QSize bordered = sizeRect(false);
  QImage image(bordered, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    // The inner block destroys the painter before the image is scaled or returned.
    QPainter painter(&image);
    QPoint at(0, 0);
    if (borderSize > 0) {
      // QRect takes inclusive corners here. With a border of 2 the image is 326 x 246 and the
      // white area runs from (2, 2) to (323, 243); the picture, drawn at (3, 3), covers all of it
      // but the one-pixel rim.
      painter.fillRect(QRect(QPoint(borderSize, borderSize),
                             QPoint(bordered.width() - borderSize - 1, bordered.height() - borderSize - 1)),
                       Qt::white);
      at = QPoint(borderSize + 1, borderSize + 1);
    }
    painter.drawImage(at, screenImage);
  }
  if (!scaled || exportSize < 2) return image;
  // The border is enlarged with the picture: a border of 1 at scale 3 becomes a black band and a
  // white line of 3 pixels each.
  return image.scaled(bordered * exportSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void CCalcScreenView::setImageFromFrameBuffer() {
  const QImage shown = grab ? grab() : QImage();
  // A null image, as when there is no grab function, or one of another size is ignored and the
  // previous picture stays.
  if (shown.size() == screenImage.size()) {
    QImage opaque = shown.convertToFormat(QImage::Format_ARGB32);
    // The firmware's pixels carry transparency 0 for opaque; the picture is opaque throughout.
    for (int y = 0; y < opaque.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(opaque.scanLine(y));
      for (int x = 0; x < opaque.width(); ++x) row[x] |= 0xFF000000u;
    }
    // Premultiplied only once alpha is full: 0x00FF0000 has become 0xFFFF0000, solid red.
    // Converted earlier, alpha 0 would have multiplied the colour away.
    screenImage = opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  update();
}

void CCalcScreenView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), getSizedImage(false));
}

CCalcScreenCaptureWindow::CCalcScreenCaptureWindow(TShellSettings& shellSettings, TScreenGrab grab, const QIcon& icon,
                                                   QWidget* parent)
    : QDialog(parent),
      settings(shellSettings),
      view(new CCalcScreenView(settings.screenshotBorder, settings.screenshotScale, settings, std::move(grab), this)),
      refreshButton(new QPushButton(this)),
      copyButton(new QPushButton(this)),
      saveAsButton(new QPushButton(this)),
      borderSlider(MakeSlider(BorderRange, settings.screenshotBorder, this)),
      sizeSlider(MakeSlider(SizeRange, settings.screenshotScale, this)),
      borderLabel(new QLabel(this)),
      sizeLabel(new QLabel(this)) {
  setWindowIcon(icon);
  // Connected after the values are set: opening the window changes no setting.
  connect(borderSlider, &QSlider::valueChanged, this, &CCalcScreenCaptureWindow::onBorderSliderValueChanged);
  connect(sizeSlider, &QSlider::valueChanged, this, &CCalcScreenCaptureWindow::onSizeSliderValueChanged);
}

// Call once: a second call would create the actions anew and try to give the dialog a second
// layout.
void CCalcScreenCaptureWindow::init() {
  auto* column = new QVBoxLayout(this);
  column->addWidget(view, 0, Qt::AlignCenter);
  column->addWidget(borderLabel);
  column->addWidget(borderSlider);
  column->addWidget(sizeLabel);
  column->addWidget(sizeSlider);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {refreshButton, copyButton, saveAsButton}) buttons->addWidget(button);
  buttons->addStretch();
  column->addLayout(buttons);
  column->setAlignment(buttons, Qt::AlignCenter);
  column->addStretch();
  setContextMenuPolicy(Qt::CustomContextMenu);

  // One row per command. It holds the address of the action member, not its value, because the
  // loop below is what creates the action and fills the member.
  struct TCommand {
    QAction** action;
    QKeySequence::StandardKey key;
    QPushButton* button;
    void (CCalcScreenCaptureWindow::*slot)();
  };
  const TCommand commands[] = {
      {&refreshAction, QKeySequence::Refresh, refreshButton, &CCalcScreenCaptureWindow::onRefresh},
      {&copyAction, QKeySequence::Copy, copyButton, &CCalcScreenCaptureWindow::onCopy},
      {&saveAsAction, QKeySequence::SaveAs, saveAsButton, &CCalcScreenCaptureWindow::onSaveAs},
  };
  for (const TCommand& command : commands) {
    *command.action = new QAction(this);
    (*command.action)->setShortcut(command.key);
    connect(*command.action, &QAction::triggered, this, command.slot);
    connect(command.button, &QPushButton::clicked, this, command.slot);
  }
  // Has to follow the loop, since it sets texts on the actions created there.
  retranslateUi();
  connect(this, &QWidget::customContextMenuRequested, this, &CCalcScreenCaptureWindow::onContextMenu);
}

void CCalcScreenCaptureWindow::retranslateUi() {
  setWindowTitle(trs("Screen Capture", 617));
  refreshAction->setText(trs("Refresh", 572));
  copyAction->setText(trs("Copy To Clipboard", 611));
  saveAsAction->setText(trs("Save As", 612));
  copyButton->setText(trs("Copy", 14));
  saveAsButton->setText(trs("Save As", 612) + QStringLiteral("..."));
  refreshButton->setText(trs("Refresh", 572));
  borderLabel->setText(trsc("Border", 619));
  sizeLabel->setText(trsc("Size", 620));
}

void CCalcScreenCaptureWindow::onContextMenu(const QPoint&) {
  // Texts are set again before each menu, so a language changed while the window is open shows up
  // here. The actions belong to the dialog and outlive the local menu.
  retranslateUi();
  QMenu menu(this);
  menu.addActions({refreshAction, copyAction, saveAsAction});
  menu.addSeparator();
  menu.exec(QCursor::pos());
}

void CCalcScreenCaptureWindow::onRefresh() { view->setImageFromFrameBuffer(); }

void CCalcScreenCaptureWindow::onCopy() {
  QApplication::clipboard()->setImage(view->getSizedImage(true), QClipboard::Clipboard);
}

void CCalcScreenCaptureWindow::onSaveAs() {
  const QString name = QFileDialog::getSaveFileName(this, trs("Save Image", 607), settings.workFolder,
                                                    trs("Bitmap picture (*.bmp);;JPEG picture (*.jpg);;PNG "
                                                        "picture(*.png)",
                                                        608));
  // A cancelled dialog returns an empty name, and nothing is written or reported.
  if (!name.isEmpty()) SaveTo(name);
}

bool CCalcScreenCaptureWindow::SaveTo(const QString& name) {
  const QByteArray format = FormatOf(name);
  // Written beside the target and renamed over it at the end, so a failure leaves nothing.
  QSaveFile file(name);
  // The order matters: an unknown suffix stops the chain before any file is opened, and commit,
  // which replaces the target, is reached only after the encoder has succeeded.
  const bool saved = !format.isEmpty() && file.open(QIODevice::WriteOnly) &&
                     view->getSizedImage(true).save(&file, format.constData()) && file.commit();
  if (saved) return true;
  file.cancelWriting();
  auto* box = new QMessageBox(QMessageBox::Warning, trs("Save Image", 607),
                              QStringLiteral("The picture could not be saved as %1.").arg(name), QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so SaveTo reports false while the message is still showing; the box
  // therefore lives on the heap and deletes itself when closed.
  box->open();
  return false;
}

void CCalcScreenCaptureWindow::onBorderSliderValueChanged(int value) { view->setBorderSize(value); }

void CCalcScreenCaptureWindow::onSizeSliderValueChanged(int value) { view->setExportSize(value); }
