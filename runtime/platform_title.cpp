/*
 * Composes the window title from the calculator's name or, failing that, the instance number, and
 * emits it as a signal.
 */
#include "runtime/platform_title.h"

#include <cwchar>

#include "runtime/calc_services.h"
#include "runtime/platform_signals.h"
#include "runtime/shell_workfolder.h"

QString EmulatorTitle(const wchar_t* name, long nameSize, int64_t instance) {
  QString title = QStringLiteral("ZQ Kelda");
  // The bounded length keeps a name that fills its array without a terminator from being read past
  // its end.
  long length = name && nameSize > 0 ? long(wcsnlen(name, size_t(nameSize))) : 0;
  if (length > 0)
    title += QStringLiteral(" - ") + QString::fromWCharArray(name, int(length));
  else if (instance > 0)
    title += QStringLiteral("_%1").arg(instance);
  return title;
}

void SetEmulatorTitle() {
  const TCalcServices* calc = CalcServices;
  // Without services the name is null, so instance 2 gives "ZQ Kelda_2".
  const wchar_t* name = calc ? calc->name : nullptr;
  long nameSize = calc ? long(sizeof calc->name / sizeof calc->name[0]) : 0;
  emit PlatformSignals().changeTitle(EmulatorTitle(name, nameSize, ShellWorkFolder().instanceNumber));
}
