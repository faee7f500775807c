// What the program catalog and editor tests share: waiting for a queued view, reading the soft
// keys and the open editor, and making programs through the list.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/views/programs/program_editor.h"
#include "calc/views/programs/program_list.h"
#include "calc/core/views.h"
#include "eqw/edit/editor_window.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace progtest {

// Waits until the view that the last messages queued is current.
inline bool Settle(CCalcHarness &firmware, TSystemView view) {
  for (long tries = 0; tries < 400; ++tries) {
    bool shown = false;
    firmware.RunOnCalc([&](CCalc &calc) { shown = calc.currentView == &SystemViews.rows[view]; });
    if (shown) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The open program editor's text.
inline std::wstring EditorText() {
  CEqw5 *editor = programs::Editor();
  if (editor == nullptr || editor->eq == nullptr) return L"<no editor>";
  wchar_t *text = editor->eq->GetText(false);
  std::wstring result = text != nullptr ? text : L"";
  free(text);
  return result;
}

// A program of the list with a source (at the front, as a new program goes).
inline CProgram *MakeProgram(const wchar_t *name, const wchar_t *source) {
  auto *program = new CProgram(name, true);
  programs::InsertProgramAt(program, 0);
  if (source != nullptr) program->SetSource(wcsdup(source), true, false);
  return program;
}

inline std::wstring Source(CProgram *program) {
  const wchar_t *text = program != nullptr ? program->GetSourceInternal(false) : nullptr;
  return text != nullptr ? text : L"<none>";
}

}  // namespace progtest
