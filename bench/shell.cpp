// The emulator window's steady costs: one frame tick's refresh of the whole screen (copy, busy
// frame, alpha, paint) at the window's scale and at a full-screen scale, composing a screen capture
// at its largest, painting the skin with
// every key pressed and with every key hovered, mapping a PC key to a calculator key, and how
// late the hardware-timer thread fires a timer armed 10 ms ahead. With the real firmware: how often
// the window thread wakes over 5 s of an idle calculator and what that costs it, and the time from
// a PC key to the repainted screen that shows it. The update check:
// reading a catalogue of 1,000 entries, and the memory a 64 MiB download from a server on this
// machine takes on its way to the disk.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>
#include <QDir>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>
#include <unistd.h>

#include "runtime/clock.h"
#include "runtime/hwtimer.h"
#include "runtime/shell_searchpaths.h"
#include "runtime/shell_workfolder.h"
#include "shell/emulator.h"
#include "shell/firmware_calls.h"
#include "shell/screen.h"
#include "shell/screen_capture.h"
#include "shell/skins_list.h"
#include "shell/start.h"
#include "shell/update_dialog.h"
#include "shell/update_files.h"
#include "tests/support/build_paths.h"
#include "tests/support/local_http_server.h"
#include "tests/support/retained_settings_file.h"
#include "ui/events/event_host.h"
#include "ui/windows/calc_state_words.h"

namespace {

QApplication& Application() {
  static QApplication* app = [] {
    // Off screen unless the environment names a platform (a virtual display, for instance).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_shell";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The generated skin, with its pictures.
struct TSkin {
  std::unique_ptr<QtSkin> skin;
  QPixmap picture, pressed, hover;
  TSkin() {
    Application();
    QDir::setSearchPaths("skins", {QString::fromUtf8(buildpaths::kResourceRoot) + "/skins"});
    QDir::setSearchPaths("images", {QString::fromUtf8(buildpaths::kResourceRoot) + "/images"});
    skin = ShellLoadSkin(QStringLiteral("3_Kelda_small.keldaskin"));
    picture.load(QStringLiteral("images:") + skin->pictureFile);
    pressed.load(QStringLiteral("images:") + skin->pressedPictureFile);
    hover.load(QStringLiteral("images:") + skin->hoverPictureFile);
    skin->pictureSize = picture.size();
  }
  TSkinPictures Pictures() const { return TSkinPictures{&picture, &pressed, &hover, true, true}; }
};

// The refresh of one frame tick that changed the whole screen: the framebuffer copied with its
// alpha forced and the image painted at the scale (arg / 100).
void FrameRefresh(benchmark::State& state) {
  Application();
  const double scale = double(state.range(0)) / 100;
  std::vector<unsigned> frame(320 * 240);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = unsigned(i * 2654435761u) & 0x00FFFFFFu;
  QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
  QImage target(int(320 * scale), int(240 * scale), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    CopyFramebuffer(frame.data(), 320, 240, image);
    QPainter painter(&target);
    painter.drawImage(target.rect(), image);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameRefresh)->Arg(100)->Arg(365)->Unit(benchmark::kMicrosecond);

// The screen capture's copied and saved picture at border 4 and size 3: the bordered picture
// composed and every pixel tripled (990 by 750).
void CaptureCompose(benchmark::State& state) {
  Application();
  TShellSettings settings;
  QImage screen(320, 240, QImage::Format_ARGB32);
  screen.fill(0x00123456u);
  CCalcScreenView view(
      4, 3, settings, [&screen] { return screen; }, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(view.getSizedImage(true));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CaptureCompose)->Unit(benchmark::kMicrosecond);

void SkinAllKeysPressed(benchmark::State& state) {
  TSkin s;
  for (int code = 0; code < QtSkin::kKeyCount; ++code) s.skin->pressedKeys.append(code);
  QImage target(s.picture.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawPixmap(0, 0, s.picture);
    s.skin->paintKeys(painter, QPoint(0, 0), s.Pictures());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SkinAllKeysPressed)->Unit(benchmark::kMicrosecond);

void SkinShowAllHover(benchmark::State& state) {
  TSkin s;
  s.skin->showAll = true;
  QImage target(s.picture.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawPixmap(0, 0, s.picture);
    s.skin->paintHover(painter, QPoint(0, 0), s.skin->keys.front(), s.Pictures());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SkinShowAllHover)->Unit(benchmark::kMicrosecond);

// A mapped key late in the table and an unmapped one, alternately.
void FindKeyCode(benchmark::State& state) {
  TSkin s;
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  QKeyEvent unmapped(QEvent::KeyPress, Qt::Key_F35, Qt::NoModifier);
  long i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.skin->findKeyCode((i++ & 1) ? &plus : &unmapped).code);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindKeyCode);

// The time from arming a timer 10 ms ahead to its callback on the service thread, less the 10 ms.
std::atomic<bool> Fired{false};
std::chrono::steady_clock::time_point FiredAt;
void OnTimer(unsigned int& due) {
  FiredAt = std::chrono::steady_clock::now();
  Fired = true;
  due = 1;
}

void HardwareTimerLatency(benchmark::State& state) {
  std::atomic<bool> stop{false};
  QThread* service = QThread::create([&stop] {
    while (!stop) HWTimerServicePass();
  });
  service->start();
  long id = -1;
  for (auto _ : state) {
    Fired = false;
    const auto armed = std::chrono::steady_clock::now();
    SetHWTimer(id, 10, OnTimer);
    while (!Fired) std::this_thread::sleep_for(std::chrono::microseconds(50));
    const double late = std::chrono::duration<double>(FiredAt - armed).count() - 0.010;
    state.SetIterationTime(late > 0 ? late : 0);
  }
  stop = true;
  HWTimerServiceWake();
  service->wait();
  delete service;
}
BENCHMARK(HardwareTimerLatency)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The emulator widget, shown, with the real firmware on a work folder of its own, once the
// calculator idles on Home.
struct TEmulator {
  QTemporaryDir folder;
  std::unique_ptr<QtEmulatorWidget> widget;
  TEmulator() {
    Application();
    ShellWorkFolder().init(folder.path() + "/work", nullptr);
    // A calculator set up before: it starts on Home, not in the first-start wizard.
    WriteSetUpRetainedSettings();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path() + "/settings");
    // The program's own resources (skins, fonts, texts), found as the program finds them.
    ShellSetSearchPaths(ShellResourceRoot(QCoreApplication::applicationDirPath()), ShellWorkFolder());
    widget = std::make_unique<QtEmulatorWidget>();
    widget->setSkin(QStringLiteral("3_Kelda_small.keldaskin"));
    widget->show();
    widget->start();
    Spin([] { return ShellCalc() != nullptr && (CalcEvalState.idleByte.load() & kIdleWaiting) != 0; }, 20000);
    Spin([] { return false; }, 1000);  // start-up's last passes and saves
  }
  ~TEmulator() { widget->Stop(5000); }
  // Runs the window's event loop until done or for at most ms. Between events the window thread
  // sleeps as the emulator's own loop does, rather than polling a core that the firmware thread
  // may need; a timer wakes it every few milliseconds to look at conditions no event announces.
  static void Spin(const std::function<bool()>& done, long ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    QTimer wake;
    wake.start(kSpinWakeMs);
    while (!done() && std::chrono::steady_clock::now() < end)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  static constexpr int kSpinWakeMs = 5;
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The window thread's wake-ups over 5 s of an idle calculator (the event loop's own, whatever woke
// it), and the share of a core that the window thread and the whole program spent meanwhile.
void EmulatorIdle(benchmark::State& state) {
  TEmulator emulator;
  long wakes = 0;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&wakes] { ++wakes; });
  for (auto _ : state) {
    wakes = 0;
    const double window = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), program = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    QEventLoop loop;
    QTimer::singleShot(5000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    state.counters["wakes_in_5s"] = double(wakes);
    state.counters["window_cpu_pct"] = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - window) / 5 * 100;
    state.counters["program_cpu_pct"] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - program) / 5 * 100;
  }
}
BENCHMARK(EmulatorIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// Notes when the calculator screen paints a picture other than a given one: the frame tick sets
// the screen's picture and then repaints it, so the picture is in place when its paint arrives.
class TScreenPaintWatch : public QObject {
 public:
  explicit TScreenPaintWatch(CEmuScreen& watched) : screen(watched) { screen.installEventFilter(this); }
  ~TScreenPaintWatch() override { screen.removeEventFilter(this); }
  void Expect(const QImage& old) {
    before = old;
    changed = false;
  }
  bool changed = false;
  std::chrono::steady_clock::time_point paintedAt;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !changed && screen.Image() != before) {
      changed = true;
      paintedAt = std::chrono::steady_clock::now();
    }
    return false;
  }

 private:
  CEmuScreen& screen;
  QImage before;
};

// From a PC key to the window painting the calculator screen that shows it: a digit typed on
// Home's entry line, then Backspace taking it away again, each timed from the key's press reaching
// the window to the first paint of the changed screen; the key is let go after that paint.
void KeyToScreen(benchmark::State& state) {
  TEmulator emulator;
  QtEmulatorWidget& widget = *emulator.widget;
  TScreenPaintWatch watch(widget.Screen());
  const struct {
    int key;
    const char* text;
  } keys[] = {{Qt::Key_1, "1"}, {Qt::Key_Backspace, "\b"}};
  std::vector<double> latencies;
  size_t next = 0;
  for (auto _ : state) {
    const auto& typed = keys[next++ % std::size(keys)];
    watch.Expect(widget.Screen().Image().copy());
    QKeyEvent press(QEvent::KeyPress, typed.key, Qt::NoModifier, QString::fromLatin1(typed.text));
    QKeyEvent release(QEvent::KeyRelease, typed.key, Qt::NoModifier, QString::fromLatin1(typed.text));
    const auto pressed = std::chrono::steady_clock::now();
    QCoreApplication::sendEvent(&widget, &press);
    TEmulator::Spin([&watch] { return watch.changed; }, 2000);
    QCoreApplication::sendEvent(&widget, &release);
    if (!watch.changed) {
      state.SkipWithError("the screen never showed the key");
      break;
    }
    const double latency = std::chrono::duration<double>(watch.paintedAt - pressed).count();
    latencies.push_back(latency);
    state.SetIterationTime(latency);
    // The firmware settles (its idle copy, the key's release) before the next key.
    TEmulator::Spin([] { return false; }, 30);
  }
  if (latencies.empty()) return;
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2] * 1000;
  state.counters["max_ms"] = latencies.back() * 1000;
}
BENCHMARK(KeyToScreen)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// A catalogue of 1,000 file entries: 200 installer versions and 200 files in each of four
// document families, in two languages.
QByteArray LargeCatalogue() {
  QByteArray xml = "<update><site root='server/%1/%2'/><os name='linux'><app name='App_%1.tar.gz' root='i'/>";
  for (int n = 0; n < 200; ++n)
    xml += "<f sha256='" + QByteArray(64, 'a') + "'>2017_" + QByteArray::number(n) + "_1</f>";
  xml += "</os>";
  for (const char* type : {"qsg", "ug", "emu", "streamer"}) {
    xml += QByteArray("<doc type='") + type + "' root='docs' name='%1/%2'>";
    for (const char* language : {"EN", "FRA"}) {
      xml += QByteArray("<") + language + ">";
      for (int n = 0; n < 100; ++n)
        xml +=
            "<f sha256='" + QByteArray(64, 'b') + "'>Doc_" + language + "_2017_" + QByteArray::number(n) + "_1.pdf</f>";
      xml += QByteArray("</") + language + ">";
    }
    xml += "</doc>";
  }
  return xml + "</update>";
}

void UpdateCatalogueRead(benchmark::State& state) {
  const QByteArray xml = LargeCatalogue();
  for (auto _ : state) {
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    CUpdateData data;
    benchmark::DoNotOptimize(data.read(buffer));
    benchmark::DoNotOptimize(data.getHostOs().getLatestAppName());
  }
  state.counters["entries"] = 1000;
}
BENCHMARK(UpdateCatalogueRead)->Unit(benchmark::kMillisecond);

long ResidentBytes() {
  long size = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * sysconf(_SC_PAGESIZE);
}

// A 64 MiB installer offered, downloaded, verified and kept, from a server in this process that
// sends it as it is taken. The resident memory is sampled every millisecond from the offer on;
// its peak above the start is the cost of the download's way through memory.
void UpdateDownloadMemory(benchmark::State& state) {
  Application();
  constexpr qint64 kSize = qint64(64) << 20;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const QByteArray piece(64 * 1024, 'k');
  for (qint64 n = 0; n < kSize; n += piece.size()) hash.addData(piece);
  const QByteArray digest = hash.result().toHex();
  QTemporaryDir temp;
  CLocalHttpServer server;
  {
    QFile config(temp.path() + "/config.xml");
    config.open(QIODevice::WriteOnly);
    config.write(QStringLiteral("<c><protocol>http</protocol><host>127.0.0.1</host><port>%1</port></c>")
                     .arg(server.port())
                     .toUtf8());
  }
  server.serve("/pub/calculators/Kelda/update.xml",
               "<update><site root='" + server.hostAndPort().toUtf8() +
                   "/%1/%2'/><os name='linux'><app name='ZQ_Kelda_Rozadur_Orureradev_%1.tar.gz' root='i'/><f sha256='" +
                   digest + "'>2099_1_1</f></os></update>");
  server.serve("/i/ZQ_Kelda_Rozadur_Orureradev_2099_1_1.tar.gz", CLocalHttpServer::TResponse{200, {}, {}, kSize});
  TUpdateContext context;
  context.configPath = temp.path() + "/config.xml";
  context.tempFolder = temp.path();
  context.documentationFolder = temp.path();
  context.language = QStringLiteral("EN");
  for (auto _ : state) {
    CCheckForUpdateDialog dialog(nullptr, context);
    bool ended = false;
    QObject::connect(&dialog, &CCheckForUpdateDialog::checkEnded, [&ended] { ended = true; });
    dialog.start();
    TEmulator::Spin([&dialog] { return !dialog.offeredNames().isEmpty(); }, 5000);
    const long start = ResidentBytes();
    long peak = start;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, ResidentBytes()); });
    sampler.start(1);
    dialog.okButton()->click();
    TEmulator::Spin([&ended] { return ended; }, 60000);
    peak = std::max(peak, ResidentBytes());
    if (dialog.keptInstaller().isEmpty()) state.SkipWithError("the installer did not arrive");
    QFile::remove(dialog.keptInstaller());
    state.counters["peak_above_start_MiB"] = double(peak - start) / (1 << 20);
  }
}
BENCHMARK(UpdateDownloadMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
