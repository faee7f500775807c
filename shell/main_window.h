// The main window: the emulator widget in a window of its size, its menus (Calculator with the
// Language submenu, Skins, Edit) and the context menu repeating them, the Exit, Copy, Paste and
// Reset commands with their standard keys, the title-bar and full-screen modes, the language
// switch, and the one shutdown that every way of quitting goes through (the window closed, Exit,
// SIGTERM, SIGINT, a fatal skin error, the event loop ending).
#pragma once

#include <QMainWindow>
#include <memory>

#include "shell/communication.h"
#include "shell/emulator.h"
#include "shell/language.h"
#include "shell/settings.h"

class CCheckForUpdateDialog;
class QActionGroup;
class QMenu;
class QSocketNotifier;
class QVBoxLayout;

class ZQKeldaApp : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr unsigned kStopTimeout = 5000;
  static constexpr unsigned kCopyTimeout = 2000;

  explicit ZQKeldaApp(TShellSettings& settings);
  ~ZQKeldaApp() override;

  // Installs the skin, builds the menus and starts the firmware; throws SkinError.
  void init();
  // Window-state changes count from here on (the window was shown once).
  void SetStarted() { started = true; }
  // Saves the settings, then the firmware saves its state and stops; runs once, whatever asks.
  void Shutdown();
  // SIGTERM and SIGINT close the window as Exit does.
  void WatchQuitSignals();

  QtEmulatorWidget* Emulator() { return emulator; }
  // Reset after the question: a confirmed reset holds every key, posts the factory-reset key and
  // releases every key.
  void ResetCalculator(bool confirmed);
  bool ShutDown() const { return shutDown; }
  bool FullScreen() const { return fullScreen; }
  const CLanguageSupport& Language() const { return languageSupport; }
  QMenu* ContextMenu() const { return contextMenu; }
  QAction* HideTitlebarAction() const { return hideTitlebarAction; }
  QActionGroup* SkinsGroup() const { return skinsGroup; }
  QActionGroup* LanguageGroup() const { return languageGroup; }

  // Shows the title bar and the menu bar, or hides them for a frameless, translucent window of
  // the skin's shape.
  void setTitleBarVisible(bool visible);
  // Checks the language action of the current language; any other than 2 to 8 checks English.
  void setCheckedLanguage();
  // All menus and actions in the current language.
  void retranslateUi();
  // Shows a skin failure; a fatal one ends the program through the shutdown, with status -1.
  void skinError(const QString& message, bool fatal);

  // Starts an update check now (main_window_update.cpp): the next one falls due the interval
  // later, the settings are written, and a new dialog replaces the last one and asks for the
  // catalogue; it stays hidden until it has something to offer.
  void begin_check_for_updates();
  // The dialog of the last check started, or null.
  CCheckForUpdateDialog* UpdateDialog() const { return updateDialog.get(); }

 public Q_SLOTS:
  void onExit();
  void onCopy();
  void onPaste();
  void onReset();
  void onHideTitlebar();
  void switchLanguage(QAction* action);
  void onSkinChange(QAction* action);
  void allowResizingAgain();
  void displayContext(QPoint point);
  // The window title: "Beta Version - " and the calculator's title (its name, or the instance).
  void onChangeTitle(const QString& title);
  // The Check for update command: a check run modally; its dialog goes when it closes.
  void onCheckForUpdate();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createActions();
  void createMenus();
  // Installs a skin by name and fits the window to it; throws SkinError.
  void installSkin(const QString& name);
  void setTransparency(bool transparent);
  // The window's size for the installed skin in the window's layout.
  void FitToSkin();

  // Where the skin stands in a window larger than it.
  static constexpr Qt::Alignment kSkinAlignment = Qt::AlignCenter;

  TShellSettings& settings;
  CLanguageSupport languageSupport;
  QWidget* centralPanel;
  QVBoxLayout* panelLayout = nullptr;
  QtEmulatorWidget* emulator;
  QSocketNotifier* signalNotifier = nullptr;
  std::unique_ptr<CCommunicationThread> communication;
  std::unique_ptr<CCheckForUpdateDialog> updateDialog;
  bool shutDown = false;
  bool started = false;
  bool fullScreen = false;
  Qt::WindowFlags savedWindowFlags;

  QAction* hideTitlebarAction = nullptr;
  QAction* resetAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* copyAction = nullptr;
  QAction* pasteAction = nullptr;
  QActionGroup* languageGroup = nullptr;
  QActionGroup* skinsGroup = nullptr;
  QMenu* calculatorMenu = nullptr;
  QMenu* languageMenu = nullptr;
  QMenu* skinsMenu = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* contextMenu = nullptr;
};
