// The main window's menus as one table of actions: each row names its menu, its member, its text
// id with the English text, its icon, its standard key, its menu role and its slot. Menus are
// filled, actions created, connected and translated by walking the table, so a command is added
// by adding a row.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "shell/main_window.h"

namespace {

// The Language submenu, in menu order: text id, the text without language files (each language by
// its own name), language id.
struct TLanguageEntry {
  TStringID text;
  const char* english;
  TLanguageId id;
};
// Rows stand in menu order, not id order: id 2 is the seventh row. createActions makes one action
// per row in this order, and retranslateUi pairs action n with row n again, so both must walk the
// whole table.
const TLanguageEntry LanguageEntries[] = {
    {9, "English", 1},    {63, "Deutsch", 4},    {64, "Español", 5},  {10, "Français", 3},
    {66, "Português", 7}, {65, "Nederlands", 6}, {11, "简体中文", 2}, {12, "日本語", 8},
};
// The ids 1 to 8 each occur once, and setCheckedLanguage relies on that range: a language added
// here needs its upper limit raised too.
static_assert(sizeof LanguageEntries / sizeof *LanguageEntries == 8);

}  // namespace

namespace {

// The icons' pictures on the "icons" search path: base + "_32x32.png" and base + "_16x16.png".
const char* const IconNames[] = {"check_update", "about",    "copy",  "paste",       "screenshot", "help",
                                 "internet",     "language", "reset", "preferences", "fileFolder"};

// Where a row goes.
enum TPlace : uint8_t { CalculatorMenu, EditMenu, HelpMenu };
// What a row is.
enum TRowKind : uint8_t { ActionRow, SeparatorRow, LanguageSubmenuRow };
// Row flags.
enum : uint8_t { Checkable = 1, TextIsToolTip = 2 };

}  // namespace

// Separator and submenu rows leave member and slot null, so a loop must test kind before it uses
// either one.
struct ZQKeldaApp::TActionRow {
  TPlace place;
  TRowKind kind;
  // Names the window's field rather than an action, because the table is static data and the
  // actions exist only once createActions has run. A loop reaches the action itself with
  // this->*row.member.
  QAction* ZQKeldaApp::*member;
  TStringID text;
  const char* english;
  const char* suffix;  // put after the looked-up text, or null
  TIcon icon;
  QKeySequence::StandardKey key;
  QAction::MenuRole role;
  uint8_t flags;
  TStringID statusTip;  // 0: none
  const char* statusTipEnglish;
  void (ZQKeldaApp::*slot)();
};

namespace {
using App = ZQKeldaApp;
constexpr auto NoKey = QKeySequence::UnknownKey;
// Qt's default role: on macOS an action may be moved to the application menu judging by its text.
// Rows that must land there whatever the language, such as Exit and Preferences, name their role
// instead.
constexpr auto NoRole = QAction::TextHeuristicRole;
}  // namespace

// clang-format off
const ZQKeldaApp::TActionRow ZQKeldaApp::ActionTable[] = {
    {CalculatorMenu, ActionRow, &App::reportIssueAction, 763, "Report issue", nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, &App::onBetaReport},
    {CalculatorMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {CalculatorMenu, ActionRow, &App::hideTitlebarAction, 731, "Hide titlebar", nullptr, NoIcon, NoKey, NoRole, Checkable, 0, nullptr, &App::onHideTitlebar},
    {CalculatorMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {CalculatorMenu, ActionRow, &App::resetAction, 17, "Reset", nullptr, ResetIcon, NoKey, NoRole, 0, 0, nullptr, &App::onReset},
    {CalculatorMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {CalculatorMenu, ActionRow, &App::checkForUpdateAction, 576, "Check for update", nullptr, CheckUpdateIcon, NoKey, NoRole, 0, 0, nullptr, &App::onCheckForUpdate},
    {CalculatorMenu, LanguageSubmenuRow, nullptr, 3131, "Language", nullptr, LanguageIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {CalculatorMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {CalculatorMenu, ActionRow, &App::exitAction, 518, "Exit", nullptr, NoIcon, QKeySequence::Quit, QAction::QuitRole, 0, 563, "Exit the application", &App::onExit},
    {EditMenu, ActionRow, &App::copyAction, 14, "Copy", nullptr, CopyIcon, QKeySequence::Copy, NoRole, TextIsToolTip, 0, nullptr, &App::onCopy},
    {EditMenu, ActionRow, &App::pasteAction, 41, "Paste", nullptr, PasteIcon, QKeySequence::Paste, NoRole, TextIsToolTip, 0, nullptr, &App::onPaste},
    {EditMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {EditMenu, ActionRow, &App::screenCaptureAction, 617, "Screen Capture", nullptr, ScreenshotIcon, NoKey, NoRole, 0, 0, nullptr, &App::onScreenCapture},
    {EditMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {EditMenu, ActionRow, &App::preferencesAction, 535, "Preferences", nullptr, PreferencesIcon, NoKey, QAction::PreferencesRole, 0, 0, nullptr, &App::onPreferences},
    {HelpMenu, ActionRow, &App::quickStartGuideAction, 728, "Quick Start Guide", nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, &App::onQSG},
    {HelpMenu, ActionRow, &App::userGuideAction, 727, "User Guide", nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, &App::onUserGuide},
    {HelpMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {HelpMenu, ActionRow, &App::helpAction, 1556, "Help", nullptr, HelpIcon, QKeySequence::HelpContents, NoRole, 0, 0, nullptr, &App::onHelp},
    {HelpMenu, ActionRow, &App::dataStreamerAction, 7788, "DataStreamer", nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, &App::onDataStreamer},
    {HelpMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {HelpMenu, ActionRow, &App::goToSiteAction, 562, "Go To ZQ Kelda Web Site", nullptr, InternetIcon, NoKey, NoRole, 0, 0, nullptr, &App::onGoToZQ},
    {HelpMenu, SeparatorRow, nullptr, 0, nullptr, nullptr, NoIcon, NoKey, NoRole, 0, 0, nullptr, nullptr},
    {HelpMenu, ActionRow, &App::aboutAction, 560, "About", " ZQ Kelda", AboutIcon, NoKey, QAction::AboutRole, 0, 0, nullptr, &App::onAbout},
};
// clang-format on

void ZQKeldaApp::createIcons() {
  // Picture n is loaded into icons[n], which is then indexed by TIcon values, so IconNames must
  // keep the order of TIcon. The assertion checks only the count; two swapped names would compile
  // and show the wrong pictures.
  static_assert(sizeof IconNames / sizeof *IconNames == kIconCount);
  for (int n = 0; n < kIconCount; ++n) {
    const QString base = QStringLiteral("icons:") + QString::fromLatin1(IconNames[n]);
    // A missing picture leaves that size out.
    icons[n].addFile(base + QStringLiteral("_32x32.png"));
    icons[n].addFile(base + QStringLiteral("_16x16.png"));
  }
  appIcon = QIcon(QStringLiteral("images:kelda_small_icon.png"));
}

// Needs createIcons to have run, since each action takes its icon here. It must itself run before
// createMenus, connectActions and retranslateUi, which use the stored actions and languageGroup.
// The actions have no text until retranslateUi gives them one.
void ZQKeldaApp::createActions() {
  for (const TActionRow& row : ActionTable) {
    if (row.kind != ActionRow) continue;
    auto* action = new QAction(this);
    if (row.icon != NoIcon) action->setIcon(icons[row.icon]);
    if (row.key != NoKey) action->setShortcut(row.key);
    // Shortcuts work while the menu bar is hidden too.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // A shortcut works only through a widget that carries its action; the window itself is that
    // widget, independent of the menus.
    addAction(action);
    action->setMenuRole(row.role);
    action->setCheckable((row.flags & Checkable) != 0);
    this->*row.member = action;
  }
  languageGroup = new QActionGroup(this);
  languageGroup->setExclusive(true);
  for (const TLanguageEntry& entry : LanguageEntries) {
    // An action constructed with a group as its parent joins that group by itself, so no addAction
    // call is needed.
    auto* action = new QAction(languageGroup);
    action->setCheckable(true);
    // The id travels with the action because its position does not give it: the second action,
    // Deutsch, carries 4.
    action->setData(int(entry.id));
  }
}

// Titles start empty and are filled by retranslateUi, so that must run after this as well. The
// order of the addMenu calls is the order on the menu bar.
void ZQKeldaApp::createMenus() {
  calculatorMenu = menuBar()->addMenu(QString());
  skinsMenu = menuBar()->addMenu(QString());
  editMenu = menuBar()->addMenu(QString());
  helpMenu = menuBar()->addMenu(QString());
  languageMenu = new QMenu(calculatorMenu);
  languageMenu->setIcon(icons[LanguageIcon]);
  languageMenu->addActions(languageGroup->actions());
  // The group's triggered signal comes from a user's choice, not from setChecked, so
  // setCheckedLanguage can move the mark without starting another language switch.
  connect(languageGroup, &QActionGroup::triggered, this, &ZQKeldaApp::switchLanguage);
  // Indexed by TPlace, so the order here must match that enum: EditMenu is 1 and gives editMenu.
  // The Skins menu is absent because its entries come from the emulator, not the table.
  QMenu* const places[] = {calculatorMenu, editMenu, helpMenu};
  for (const TActionRow& row : ActionTable) {
    QMenu* menu = places[row.place];
    if (row.kind == SeparatorRow) menu->addSeparator();
    if (row.kind == LanguageSubmenuRow) menu->addMenu(languageMenu);
    if (row.kind == ActionRow) menu->addAction(this->*row.member);
  }
  skinsGroup = new QActionGroup(this);
  skinsGroup->setExclusive(true);
  // The entries are read once, so the emulator must already know its skins when the menus are
  // created.
  for (const SkinEntry& entry : emulator->Skins()) {
    auto* action = skinsMenu->addAction(entry.file);
    action->setCheckable(true);
    // The file name is the skin's lasting key; the visible text changes with the language, and
    // retranslateUi looks the skin up again by this data.
    action->setData(entry.file);
    action->setChecked(settings.skin.contains(entry.file));
    skinsGroup->addAction(action);
  }
  connect(skinsMenu, &QMenu::triggered, this, &ZQKeldaApp::onSkinChange);
  contextMenu = new QMenu(this);
  // The same menu objects hang in both the menu bar and the context menu, so titles, check marks
  // and entries agree without any copying.
  for (QMenu* menu : {calculatorMenu, skinsMenu, editMenu, helpMenu}) contextMenu->addMenu(menu);
}

// Call it once: a second call would connect each slot again and run every command twice per click.
void ZQKeldaApp::connectActions() {
  for (const TActionRow& row : ActionTable)
    if (row.kind == ActionRow) connect(this->*row.member, &QAction::triggered, this, row.slot);
  connect(emulator, &QtEmulatorWidget::displayContext, this, &ZQKeldaApp::displayContext);
}

// Runs again for each language change, and may run before createMenus, but not before
// createActions, whose actions it uses without a null test.
void ZQKeldaApp::retranslateUi() {
  const QList<QAction*> languages = languageGroup->actions();
  for (int n = 0; n < languages.size(); ++n)
    languages[n]->setText(text(LanguageEntries[n].english, LanguageEntries[n].text));
  setCheckedLanguage();
  for (const TActionRow& row : ActionTable) {
    if (row.kind != ActionRow) continue;
    QAction* action = this->*row.member;
    QString label = text(row.english, row.text);
    // The suffix stays outside the translation: "About" is looked up by id 560, and " ZQ Kelda" is
    // appended as it is.
    if (row.suffix != nullptr) label += QString::fromUtf8(row.suffix);
    action->setText(label);
    // A tool tip set explicitly no longer follows the action's text, so it has to be renewed with
    // each new label.
    if (row.flags & TextIsToolTip) action->setToolTip(label);
    if (row.statusTip != 0) action->setStatusTip(text(row.statusTipEnglish, row.statusTip));
  }
  // Before createMenus there are no menus or skinsGroup to translate; the actions above are
  // already done by then.
  if (calculatorMenu == nullptr) return;
  calculatorMenu->setTitle(text("Calculator", 730));
  editMenu->setTitle(text("Edit", 5));
  skinsMenu->setTitle(text("Skins", 729));
  languageMenu->setTitle(text("Language", 3131));
  helpMenu->setTitle(text("Help", 1556));
  // A skin's display name in the current language, else in English, else its file name.
  const QString abbreviation = languageSupport.get_current_language_abreviation();
  for (QAction* action : skinsGroup->actions()) {
    const SkinEntry entry = emulator->Skins().value(action->data().toString());
    // A key the emulator no longer has yields a default entry with an empty file name; that action
    // keeps its present text.
    if (entry.file.isEmpty()) continue;
    QString name = entry.names.value(abbreviation);
    if (name.isEmpty()) name = entry.names.value(QStringLiteral("EN"));
    action->setText(name.isEmpty() ? entry.file : name);
  }
}

void ZQKeldaApp::setCheckedLanguage() {
  const TLanguageId current = languageSupport.Language();
  // An id outside 2 to 8 falls back to 1: 4 marks Deutsch, while 0 or 9 marks English. One entry
  // is therefore marked in every case.
  const TLanguageId marked = current >= 2 && current <= 8 ? current : 1;
  // Nothing is unchecked here, because the exclusive group clears the former mark when another
  // action is checked.
  for (QAction* action : languageGroup->actions())
    if (action->data().toInt() == marked) action->setChecked(true);
}
