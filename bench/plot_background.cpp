// A range-placed 800 x 600 background picture under a 320 x 220 plot: a 10-pixel pan (the
// prepared bitmap moved, the uncovered strip resampled) against a full resample of the window.
// The picture comes from a data file through a decoder that paints it from its header's size.
// The firmware's headers come before Qt's, whose keyword macros would clash with them.
#include "kit/core/app_core.h"
#include "kit/pictures/plot_background.h"
#include "ui/gfx/bitmap.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

Cbitmap *Painted(const unsigned char *bytes, long size) {
  long w = 0, h = 0;
  if (!ImageChoose::ImageSizeFromBytes(bytes, size, &w, &h)) return nullptr;
  auto *b = new Cbitmap(nullptr, 0, 0, w, h);
  for (long i = 0; i < w * h; ++i) b->pixels[i] = unsigned(i * 2654435761u) & 0xFFFFFF;
  return b;
}

struct TPictureFolder {
  QTemporaryDir folder;
  TPictureFolder() {
    QFile file(folder.path() + "/p.png");
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x03\x20\0\0\x02\x58", 24));
    file.close();
    QDir::setSearchPaths(QStringLiteral("data"), {folder.path()});
    AppCore.decodePicture = Painted;
    AppCore.freePicture = [](Cbitmap *b) { delete b; };
  }
};

TImageAsBackground Record() {
  TImageAsBackground bim{};
  wcscpy(bim.name, L"p.png");
  bim.Type = ImageChoose::ImageByRange;
  bim.opacity = ZQLit("75");
  return bim;
}

// The picture spans 1000 x 750 plot pixels, so the window shows part of it.
constexpr ImageChoose::TPlacement kWindow{320, 220, 0xFFFFFF, -300 * 128, 700 * 128, -200 * 128, 550 * 128};

void RangePlacedPan(benchmark::State &state) {
  TPictureFolder folder;
  const TImageAsBackground bim = Record();
  ImageChoose::TPlacement w = kWindow;
  ImageChoose::ViewWindowChanged(bim, nullptr, w);
  long step = -1280;
  for (auto _ : state) {
    w.left += step;
    w.right += step;
    step = -step;
    benchmark::DoNotOptimize(ImageChoose::ViewWindowChanged(bim, nullptr, w));
  }
  ImageChoose::clean(bim);
}
BENCHMARK(RangePlacedPan)->Unit(benchmark::kMicrosecond);

void RangePlacedFullResample(benchmark::State &state) {
  TPictureFolder folder;
  const TImageAsBackground bim = Record();
  ImageChoose::TPlacement w = kWindow;
  long grow = 128;
  for (auto _ : state) {
    // A change of scale: nothing prepared can be moved.
    w.right += grow;
    grow = -grow;
    benchmark::DoNotOptimize(ImageChoose::ViewWindowChanged(bim, nullptr, w));
  }
  ImageChoose::clean(bim);
}
BENCHMARK(RangePlacedFullResample)->Unit(benchmark::kMicrosecond);

}  // namespace
