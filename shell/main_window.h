// The main window: the emulator widget in a window of its size, its menus (Calculator with the
// Language submenu, Skins, Edit, Help) built from one table of actions and the context menu
// repeating them, the commands with their standard keys (main_window_menus.cpp), the help
// documents and the about box (main_window_help.cpp), the screen capture and the preferences
// (main_window_tools.cpp), the title-bar and full-screen modes, the language switch, and the one
// shutdown that every way of quitting goes through (the window closed, Exit, SIGTERM, SIGINT, a
// fatal skin error, the event loop ending).
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <memory>

#include "io/tcp_link.h"
#include "shell/communication.h"
#include "shell/help_documents.h"
#include "shell/emulator.h"
#include "shell/language.h"
#include "shell/link_keys.h"
#include "shell/settings.h"

class CCheckForUpdateDialog;
class QActionGroup;
class QMenu;
class QSocketNotifier;
class QUrl;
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
  const TShellSettings& Settings() const { return settings; }
  CIOObjectTCPServer* TcpLink() const { return tcpLink.get(); }
  // The file name of the newest local copy of a help document; empty when none was found.
  const QString& HelpDocument(THelpDocument document) const { return helpDocuments[int(document)]; }
  const QString& VersionString() const { return versionString; }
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

  // The version text and the newest local copy of each help document in the current language.
  void readVersionInfo();
  // The file name of the newest document matching filter in the work folder's documentation and
  // the installation's docs folder; empty when none.
  QString getHelpDate(const QString& filter) const;
  // Opens a document found on the "docs" search path; "File not found" when there is none.
  void onOpenPdf(const QString& name);
  // The about box's rich text and the issue report's mail address as a URL.
  QString AboutText() const;
  static QUrl IssueReportUrl();

  // The shell's configuration: where issues are reported and the maker's calculator page.
  static constexpr const char* kIssueAddress = "issues@kelda.example";
  static constexpr const char* kWebPage = "https://kelda.example/calculator";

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
  // The calculator's language changed (the Language menu, Home Settings, a program): the window's
  // texts, the marked menu entry and the stored Language key follow it.
  void onLanguageChanged();
  void onSkinChange(QAction* action);
  void allowResizingAgain();
  void displayContext(QPoint point);
  void onScreenCapture();
  void onPreferences();
  void onQSG();
  void onUserGuide();
  void onHelp();
  void onDataStreamer();
  void onGoToZQ();
  void onAbout();
  void onBetaReport();
  // The window title: "Beta Version - " and the calculator's title (its name, or the instance).
  void onChangeTitle(const QString& title);
  // The Check for update command: a check run modally; its dialog goes when it closes.
  void onCheckForUpdate();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // One row of the action table (main_window_menus.cpp).
  struct TActionRow;
  static const TActionRow ActionTable[];
  // The icons, in the order of their pictures' names (main_window_menus.cpp).
  enum TIcon : int {
    NoIcon = -1,
    CheckUpdateIcon,
    AboutIcon,
    CopyIcon,
    PasteIcon,
    ScreenshotIcon,
    HelpIcon,
    InternetIcon,
    LanguageIcon,
    ResetIcon,
    PreferencesIcon,
    FileFolderIcon,
    kIconCount
  };

  void createIcons();
  void createActions();
  void createMenus();
  void connectActions();
  void openDocument(THelpDocument document);
  // Stores the settings; the window's geometry and state too unless it is in full screen.
  void writeSettings();
  // A text of the window in its interface language (the firmware takes a language change on its
  // own thread, later).
  QString text(const char* english, TStringID id) const { return trs(english, id, languageSupport.Language()); }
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

  // Declared before the link, which uses it until it goes.
  CLinkKeyStore linkKeys;
  std::unique_ptr<CIOObjectTCPServer> tcpLink;

  QIcon appIcon;
  QIcon icons[kIconCount];
  QAction* reportIssueAction = nullptr;
  QAction* hideTitlebarAction = nullptr;
  QAction* resetAction = nullptr;
  QAction* checkForUpdateAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* copyAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* screenCaptureAction = nullptr;
  QAction* preferencesAction = nullptr;
  QAction* quickStartGuideAction = nullptr;
  QAction* userGuideAction = nullptr;
  QAction* helpAction = nullptr;
  QAction* dataStreamerAction = nullptr;
  QAction* goToSiteAction = nullptr;
  QAction* aboutAction = nullptr;
  QActionGroup* languageGroup = nullptr;
  QActionGroup* skinsGroup = nullptr;
  QMenu* calculatorMenu = nullptr;
  QMenu* languageMenu = nullptr;
  QMenu* skinsMenu = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* helpMenu = nullptr;
  QMenu* contextMenu = nullptr;

  QString versionString;
  QString helpDocuments[4];
};
