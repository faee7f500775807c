/*
 * Keeps the calculator's program array in order and maps it to the rows of the catalog. The array
 * lives in CalcServices, so these functions share that state and do nothing without a calculator.
 * Inserting and moving change the array and refresh the catalog. Alphabetical order leaves the
 * array alone: it reads the ranks that ProgramsAlphaSort writes into record.id, so those must be
 * current before alphabetical rows are used. The text functions at the end work on source text
 * alone.
 */
#include "calc/views/programs/program_list.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "runtime/calc_services.h"
#include "calc/core/view_host.h"
#include "calc/views/programs/program_catalog.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/wstring_compare.h"

namespace programs {

namespace {

TCalcServices *Services() { return ViewHostPresent() ? CalcServices : nullptr; }

// Whether a character before a name ends what comes before it: letters and everything from 0x80
// up would make the name part of a longer one; digits, the underscore and other marks do not.
bool BoundaryBefore(wchar_t c) { return c < 0x41 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7F); }

// Whether a character after a name ends it: a letter, a digit, the underscore or a character from
// 0x80 up continues the name.
bool BoundaryAfter(wchar_t c) {
  const bool digit = c >= L'0' && c <= L'9';
  const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
  return !(digit || letter || c == L'_' || c >= 0x80);
}

}  // namespace

void ProgramsAlphaSort() {
  TCalcServices *s = Services();
  if (s == nullptr || s->programCount == 0) return;
  std::vector<CProgram *> sorted(s->programs, s->programs + s->programCount);
  // The stable sort gives equal names different ranks, in list order. With the list b, A, c the
  // ids become 1, 0, 2.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](CProgram *a, CProgram *b) { return wcsicmp2(a->GetDisplayName(), b->GetDisplayName()) < 0; });
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i]->record.id = int32_t(i);
}

long InsertProgramAt(CProgram *program, long index) {
  TCalcServices *s = Services();
  if (s == nullptr || program == nullptr) return -1;
  // The old array stays in place when realloc fails, so s->programs changes only after the null
  // test.
  auto **grown = static_cast<CProgram **>(realloc(s->programs, sizeof(CProgram *) * size_t(s->programCount + 1)));
  if (grown == nullptr) return -1;
  s->programs = grown;
  index = std::clamp(index, 0L, s->programCount);
  // Moves the tail up from the end, so that no pointer is overwritten before it is copied.
  for (long k = s->programCount; k > index; --k) s->programs[k] = s->programs[k - 1];
  s->programs[index] = program;
  ++s->programCount;
  RefreshCatalog();
  return index;
}

void MoveProgramToFront(CProgram *program) {
  TCalcServices *s = Services();
  const long at = ProgramIndex(program);
  // Covers both a program outside the list (-1) and one that is already first (0).
  if (s == nullptr || at <= 0) return;
  // With A, B, C, D and at = 2 the list becomes C, A, B, D.
  for (long k = at; k > 0; --k) s->programs[k] = s->programs[k - 1];
  s->programs[0] = program;
  RefreshCatalog();
}

CProgram *FindProgramNamed(const wchar_t *name) {
  TCalcServices *s = Services();
  if (s == nullptr || name == nullptr) return nullptr;
  for (long i = s->programCount - 1; i >= 0; --i)
    if (s->programs[i]->IsNameFor(name)) return s->programs[i];
  return nullptr;
}

long ProgramIndex(const CProgram *program) {
  TCalcServices *s = Services();
  for (long i = 0; s != nullptr && i < s->programCount; ++i)
    if (s->programs[i] == program) return i;
  return -1;
}

CProgram *ProgramAtRow(long row, bool alphabetical) {
  TCalcServices *s = Services();
  if (s == nullptr || row < 0 || row > s->programCount) return nullptr;
  if (row == 0) return s->currentApp != nullptr ? s->currentApp->program : nullptr;
  if (!alphabetical) return s->programs[row - 1];
  // Row 3 looks for the rank 2; without a program of that rank the result is null.
  for (long i = s->programCount - 1; i >= 0; --i)
    if (s->programs[i]->record.id == row - 1) return s->programs[i];
  return nullptr;
}

long RowOfProgram(const CProgram *program, bool alphabetical) {
  TCalcServices *s = Services();
  if (s == nullptr || program == nullptr) return -1;
  // Tested before the list, so the current app's program gets row 0 even if the list holds it too.
  if (s->currentApp != nullptr && s->currentApp->program == program) return 0;
  const long at = ProgramIndex(program);
  if (at < 0) return -1;
  return alphabetical ? long(program->record.id) + 1 : at + 1;
}

void FreeProgramName(const wchar_t *name, wchar_t *out, long capacity) {
  Limitedwsprintf(out, capacity, L"%s", name);
  // Each candidate is built from name again, giving SORT, SORT_1, SORT_2 and not SORT_1_2. So out
  // must not be the buffer of name.
  for (long k = 1; FindProgramNamed(out) != nullptr; ++k) Limitedwsprintf(out, capacity, L"%s_%d", name, k);
}

wchar_t *RenameInText(const wchar_t *text, const wchar_t *oldName, const wchar_t *newName) {
  if (text == nullptr || *text == 0 || oldName == nullptr || newName == nullptr) return nullptr;
  const size_t oldLength = wcslen(oldName);
  const size_t length = wcslen(text);
  std::wstring out;
  out.reserve(length + 1);
  size_t i = 0;
  while (i < length) {
    const wchar_t c = text[i];
    // An unclosed string runs to the end of the text and is copied unchanged.
    if (c == L'"') {
      // A string: up to the closing quote; a doubled quote inside is an escaped quote.
      out += text[i++];
      while (i < length) {
        const wchar_t d = text[i++];
        out += d;
        if (d != L'"') continue;
        if (i < length && text[i] == L'"') {
          out += text[i++];
          continue;
        }
        break;
      }
      continue;
    }
    // Stops before the newline, which the next pass copies as an ordinary character.
    if (c == L'/' && i + 1 < length && text[i + 1] == L'/') {
      while (i < length && text[i] != L'\n') out += text[i++];
      continue;
    }
    // The neighbours are read from the old text, not from out. For the name AB, 2AB and x_AB
    // match, while xAB, AB2 and AB_ do not.
    if (oldLength > 0 && wcsncmp(text + i, oldName, oldLength) == 0 && (i == 0 || BoundaryBefore(text[i - 1])) &&
        (i + oldLength >= length || BoundaryAfter(text[i + oldLength]))) {
      out += newName;
      // Skips the whole old name, so a new name that contains the old one is not replaced again.
      i += oldLength;
      continue;
    }
    out += text[i++];
  }
  auto *result = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (out.size() + 1)));
  if (result != nullptr) wmemcpy(result, out.c_str(), out.size() + 1);
  return result;
}

void RenameInProgramSource(CProgram *program, const wchar_t *text, const wchar_t *oldName, const wchar_t *newName) {
  if (program == nullptr || program->IsLocked()) return;
  wchar_t *renamed = RenameInText(text, oldName, newName);
  // The malloc'd text is handed to SetSource and not freed here.
  if (renamed != nullptr) program->SetSource(renamed, true, false);
}

}  // namespace programs
