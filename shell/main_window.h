// The main window: the emulator widget in a window of its size, the Exit, Copy, Paste and Reset
// commands with their standard keys and the context menu, and the one shutdown that every way of
// quitting goes through (the window closed, Exit, SIGTERM, SIGINT, the event loop ending).
#pragma once

#include <QMainWindow>
#include <memory>

#include "shell/communication.h"
#include "shell/emulator.h"
#include "shell/settings.h"

class QSocketNotifier;

class ZQKeldaApp : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr unsigned kStopTimeout = 5000;
  static constexpr unsigned kCopyTimeout = 2000;

  explicit ZQKeldaApp(TShellSettings& settings);
  ~ZQKeldaApp() override;

  // Installs the skin and starts the firmware; throws SkinError.
  void init();
  // Saves the settings, then the firmware saves its state and stops; runs once, whatever asks.
  void Shutdown();
  // SIGTERM and SIGINT close the window as Exit does.
  void WatchQuitSignals();

  QtEmulatorWidget* Emulator() { return emulator; }
  // Reset after the question: a confirmed reset holds every key, posts the factory-reset key and
  // releases every key.
  void ResetCalculator(bool confirmed);
  bool ShutDown() const { return shutDown; }

 public Q_SLOTS:
  void onExit();
  void onCopy();
  void onPaste();
  void onReset();
  void displayContext(QPoint point);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TShellSettings& settings;
  QtEmulatorWidget* emulator;
  QSocketNotifier* signalNotifier = nullptr;
  std::unique_ptr<CCommunicationThread> communication;
  bool shutDown = false;
};

// The key code to which the firmware answers with a factory reset.
inline constexpr long kFactoryResetKey = 219;
