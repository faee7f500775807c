// The notifications the platform layer sends to the shell's main window. The shell connects them
// to its window; they are emitted on the emulator thread and delivered on the shell's thread.
#pragma once

#include <QObject>
#include <QString>

class CPlatformSignals : public QObject {
  Q_OBJECT

 Q_SIGNALS:
  // The LED word (PlatformLeds) changed; the skin's LEDs are to be repainted from it.
  void repaintLeds();
  // The window title is to become title.
  void changeTitle(const QString& title);
  // The current language (GetCurrentLanguage) changed, on whichever thread set it.
  void languageChanged();
};

// The one notifier of the program.
CPlatformSignals& PlatformSignals();
