// The editor hooks of EDITLIST and EDITMAT, their title argument and the wait for the ON key.
#include "builtins/data_editors.h"

#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <thread>

#include "objects/core/vardef.h"
#include "runtime/calc_services.h"

// Reads the title argument of the editor commands, runs an editor published through this pointer
// and waits for the ON key afterwards. The pointer and its two optional hooks are each tested for
// null before a hook is called. DataEditorRun is the common step: it fills in a missing title,
// calls the editor and then waits; DataEditorEditVariable wraps it between reading a variable and
// storing the result. The labels only borrow their texts, so the argument they were read from must
// outlive the run.
const TDataEditors *DataEditors = nullptr;

namespace {

constexpr auto KeyPollInterval = std::chrono::milliseconds(10);

// The texts of a list of strings into a new array; false when an element is not a string.
bool ReadTexts(const TZQObj *list, const wchar_t ***out, long *count) {
  if (list->Kind() != ZQObjList) return false;
  const long n = list->List()->Length();
  // One spare element keeps the size above zero for an empty list; malloc(0) may return null,
  // which would be taken for a failure.
  auto **texts = static_cast<const wchar_t **>(malloc(sizeof(wchar_t *) * size_t(n + 1)));
  if (texts == nullptr) return false;
  for (long i = 0; i < n; ++i) {
    const TZQObj *item = list->List()->Item(i);
    if (item->Kind() != ZQObjString) {
      // The outputs are still untouched here, so the labels never hold the freed array.
      free(texts);
      return false;
    }
    texts[i] = item->String()->Text();
  }
  *out = texts;
  *count = n;
  return true;
}

}  // namespace

// Frees the two pointer arrays only; the strings belong to the argument.
TDataEditorLabels::~TDataEditorLabels() {
  free(rowLabels);
  free(columnTitles);
}

bool TDataEditorLabels::Read(const TZQObj *arg) {
  if (arg->Kind() == ZQObjString) {
    title = arg->String()->Text();
    return true;
  }
  if (arg->Kind() != ZQObjList || arg->List()->Length() > 3) return false;
  const TZQObj::SList *parts = arg->List();
  if (parts->Length() > 0) {
    if (parts->Item(0)->Kind() != ZQObjString) return false;
    title = parts->Item(0)->String()->Text();
  }
  // If the column titles fail after this succeeded, the row labels stay set and the destructor
  // frees them. For {"T", {"a", "b"}} the title is "T", rowLabelCount is 2 and the column titles
  // stay null.
  if (parts->Length() > 1 && !ReadTexts(parts->Item(1), &rowLabels, &rowLabelCount)) return false;
  return parts->Length() < 3 || ReadTexts(parts->Item(2), &columnTitles, &columnTitleCount);
}

bool DataEditorIsUserName(const TZQObj *x) {
  return x->Kind() == ZQObjCall && x->Function()->row == nullptr && x->Function()->ArgCount() == 0 &&
         x->Function()->callee != nullptr && x->Function()->callee->Kind() == ZQObjIdnt;
}

void DataEditorUserName(const TZQObj *reference, wchar_t *out, long size) {
  const TZQObj::SIdnt *id = reference->Function()->callee->Idnt();
  // Leaves room for the terminator: with size 4, "abcdef" is cut to 3 characters and out[3]
  // becomes 0. size must be at least 1.
  const long length = id->NameLength() < size ? id->NameLength() : size - 1;
  wmemcpy(out, id->Name(), size_t(length));
  out[length] = 0;
}

void DataEditorHideTerminal() {
  if (DataEditors != nullptr && DataEditors->hideTerminal != nullptr) DataEditors->hideTerminal();
}

void DataEditorKeyWait() {
  while ((CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit) != 0) {
    // Without this test a key that stays down during shutdown would keep the loop running.
    if (DataEditors != nullptr && DataEditors->stopRequested != nullptr && DataEditors->stopRequested()) {
      return;
    }
    std::this_thread::sleep_for(KeyPollInterval);
  }
}

TZQObj *DataEditorRun(TDataEditor editor, const TZQObj *value, TDataEditorLabels *labels, const wchar_t *title,
                      bool option) {
  if (labels->title == nullptr) labels->title = title;
  TZQObj *edited = editor(value, labels, option);
  DataEditorKeyWait();
  return edited;
}

TZQObj *DataEditorEditVariable(TDataEditor editor, const TZQVarFuncDef *row, TDataEditorLabels *labels, bool option) {
  TZQObj *value = evalGet(row, nullptr, 0);
  if (value->IsError()) return value;
  TZQObj *edited = DataEditorRun(editor, value, labels, row->name, option);
  if (edited != nullptr) {
    const TZQObj *none[1] = {nullptr};
    TZQObj *stored = row->store(row, edited, none, 0);
    edited->Delete();
    // Codes up to ERInexact do not count as a failed store. The edited copy is discarded before
    // this test, so both outcomes release it.
    if (stored->IsError() && stored->Error()->Code() > ERInexact) return stored;
  }
  // Reads the variable again, so the result is what the row now holds; after a cancel nothing was
  // stored.
  return evalGet(row, nullptr, 0);
}
