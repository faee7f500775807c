// The app-scoped objects: free files of the app's folder (AFiles, AFilesB, DelAFiles), its note
// (ANote), its program (AProgram) and its variables (AVars, DelAVars).
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_folder.h"
#include "kit/core/app_vars.h"
#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "objects/persist/image.h"
#include "runtime/filestore.h"
#include "runtime/resfile.h"

namespace {

constexpr long AFilesBLargestOffset = 0x80000;
constexpr wchar_t FileGrobHeaderPNG[] = L"PNG";
constexpr wchar_t FileGrobHeaderJPG[] = L"JPG";

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

// A usable free-file name of the app: not one of its own files, a valid file name, no path.
bool ValidFileName(const CApp *app, const wchar_t *file) {
  return app != nullptr && file != nullptr && !app->IsOwnFile(file) && !IsFileNameInvalid(file) &&
         wcsstr(file, L"..") == nullptr;
}

// The k-th usable file name (from 1), copied into out; false when there is none.
bool NthFile(const CApp *app, long k, wchar_t *out, size_t capacity) {
  if (k < 1) return false;
  struct TFind {
    const CApp *app;
    long k;
    wchar_t *out;
    size_t capacity;
    bool found;
  } f = {app, k, out, capacity, false};
  ForEachAppFile(
      app->name,
      [](const wchar_t *file, long, void *context) {
        TFind *t = static_cast<TFind *>(context);
        if (!ValidFileName(t->app, file) || --t->k > 0) return false;
        wcsncpy(t->out, file, t->capacity - 1);
        t->out[t->capacity - 1] = 0;
        t->found = true;
        return true;
      },
      &f);
  return f.found;
}

// The file an argument names: a string, or an integer k >= 1 of an existing file.
bool TargetFile(const CApp *app, const TZQObj *arg, wchar_t *out, size_t capacity) {
  if (arg->Kind() == ZQObjString) {
    const wchar_t *text = arg->String()->Text();
    if (!ValidFileName(app, text) || wcslen(text) >= capacity) return false;
    wcscpy(out, text);
    return true;
  }
  long k = 0;
  if (!arg->IsAnInteger() || !arg->GetInteger(&k) || k < 1) return false;
  return NthFile(app, k, out, capacity);
}

// The whole file in a new buffer; -1 when it cannot be read.
long ReadAppFile(const CApp *app, const wchar_t *file, unsigned char **bytes) {
  *bytes = nullptr;
  TAppPath path;
  if (!AppFilePath(path, app->name, file)) return -1;
  const long size = GetFileSize(path.c_str());
  if (size <= 0) return size == 0 ? 0 : -1;
  *bytes = static_cast<unsigned char *>(malloc(size_t(size)));
  if (*bytes == nullptr) return -1;
  return GetStruct(path.c_str(), *bytes, size);
}

TZQObj *PictureString(const wchar_t *header, const unsigned char *bytes, long n) {
  const long packed = (n + 3) / 4;
  TZQObj *s = TZQObj::NewString(packed + 4);
  if (s == nullptr || s->IsError()) return Fail(ERInsufisantMemory);
  wchar_t *text = s->String()->Text();
  wcscpy(text, header);
  text[3] = 0;
  for (long i = 0; i < packed; ++i) {
    uint32_t word = 0;
    for (long b = 0; b < 4 && 4 * i + b < n; ++b) word |= uint32_t(bytes[4 * i + b]) << (8 * b);
    text[4 + i] = wchar_t(word);
  }
  return s;
}

TZQObj *FromImage(const unsigned char *bytes, long n) {
  long remaining = n;
  const unsigned char *p = bytes;
  TZQObj *o = NewFromMem2(remaining, p);
  if (o == nullptr || o->IsError()) return Fail(ERInvalidInput);
  return o;
}

TZQObj *FileNameList(const CApp *app) {
  TZQObj *list = nullptr;
  app->GetFileList(&list);
  if (list == nullptr) return Fail(ERInsufisantMemory);
  list->DecRef();
  return list;
}

TZQObj *NthFileName(const CApp *app, const TZQObj *arg) {
  long k = 0;
  wchar_t file[64];
  if (!arg->GetInteger(&k) || !NthFile(app, k, file, 64)) return Fail(ERInvalidInput);
  return TZQObj::NewString(file, long(wcslen(file)));
}

bool WriteAppFile(const CApp *app, const wchar_t *file, const unsigned char *bytes, long n, long offset) {
  TAppPath path;
  if (!AppFilePath(path, app->name, file)) return false;
  if (offset == 0) DeleteStruct(OT_FullPath, path.c_str());
  return SetStruct(path.c_str(), bytes, offset, n);
}

TZQObj *EvaluatedArg(const TZQObj **args, long i) { return const_cast<TZQObj *>(args[i]); }

}  // namespace

// ---- AFiles -------------------------------------------------------------------------------------

TZQObj *VariableGetAFiles(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  if (app == nullptr) return Fail(ERInvalidInput);
  if (n == 0) return FileNameList(app);
  const TZQObj *arg = args[0];
  if (arg->Kind() != ZQObjString) return NthFileName(app, arg);
  if (!ValidFileName(app, arg->String()->Text())) return Fail(ERInvalidInput);
  unsigned char *bytes;
  const long size = ReadAppFile(app, arg->String()->Text(), &bytes);
  TZQObj *result;
  if (size <= 0) {
    result = Fail(ERInvalidInput);
  } else if (size > 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') {
    result = PictureString(FileGrobHeaderPNG, bytes, size);
  } else if (size > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF &&
             (bytes[3] == 0xDB || bytes[3] == 0xE0 || bytes[3] == 0xE1)) {
    result = PictureString(FileGrobHeaderJPG, bytes, size);
  } else {
    result = FromImage(bytes, size);
  }
  free(bytes);
  return result;
}

TZQObj *VariableSetAFiles(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  wchar_t file[64];
  if (app == nullptr || n < 1 || !TargetFile(app, args[0], file, 64)) return Fail(ERInvalidInput);
  long quality = 65;
  if (n == 2 && (!args[1]->IsAnInteger() || !args[1]->GetInteger(&quality) || quality < 1 || quality > 100))
    return Fail(ERInvalidInput);
  TPictureView picture = {};
  if (AppCore.getTheBitmap != nullptr && AppCore.getTheBitmap(value, &picture)) {
    const size_t length = wcslen(file);
    const bool jpeg = length >= 4 && wcscasecmp(file + length - 3, L"jpg") == 0;
    long encodedSize = 0;
    unsigned char *encoded = jpeg ? EncodeJpeg(picture, int(quality), &encodedSize) : EncodePng(picture, &encodedSize);
    if (encoded == nullptr) return Fail(ERInsufisantMemory);
    const bool written = WriteAppFile(app, file, encoded, encodedSize, 0);
    free(encoded);
    return written ? value : Fail(ERInsufisantMemory);
  }
  long size = 0;
  void *image = nullptr;
  if (SaveToMem(value, &size, &image) != ERNone) return Fail(ERInsufisantMemory);
  const bool ok = WriteAppFile(app, file, static_cast<unsigned char *>(image), size, 0);
  free(image);
  return ok ? value : Fail(ERInsufisantMemory);
}

// ---- AFilesB ------------------------------------------------------------------------------------

TZQObj *VariableGetAFilesB(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  if (app == nullptr) return Fail(ERInvalidInput);
  if (n == 0) return FileNameList(app);
  if (args[0]->Kind() != ZQObjString) return NthFileName(app, args[0]);
  const wchar_t *file = args[0]->String()->Text();
  if (!ValidFileName(app, file)) return Fail(ERInvalidInput);
  TAppPath path;
  if (!AppFilePath(path, app->name, file)) return Fail(ERInvalidInput);
  const long size = GetFileSize(path.c_str());
  if (n == 1) return TZQObj::NewReal(size);
  long offset = 0, count = 1;
  if (!args[1]->IsAnInteger() || !args[1]->GetInteger(&offset) || offset < 0 || offset >= size)
    return Fail(ERInvalidInput);
  if (n == 3 && (!args[2]->IsAnInteger() || !args[2]->GetInteger(&count) || count <= 0)) return Fail(ERInvalidInput);
  if (count > size - offset) return Fail(ERInvalidInput);  // a read past the end
  if (count > ZQObjMaxListLength) return Fail(ERInsufisantMemory);
  unsigned char *bytes = nullptr;
  const long read = GetStruct(OT_FullPath, path.c_str(), bytes, offset, offset + count);
  if (read <= 0) {
    free(bytes);
    return Fail(ERInvalidInput);
  }
  TZQObj *list = TZQObj::NewList(read);
  if (list == nullptr || list->IsError()) {
    free(bytes);
    return Fail(ERInsufisantMemory);
  }
  for (long i = 0; i < read; ++i) list->List()->setVerify(i, TZQObj::NewReal(int(bytes[i])));
  free(bytes);
  return list;
}

TZQObj *VariableSetAFilesB(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  wchar_t file[64];
  if (app == nullptr || n < 1 || !TargetFile(app, args[0], file, 64)) return Fail(ERInvalidInput);
  long offset = 0;
  if (n >= 2 &&
      (!args[1]->IsAnInteger() || !args[1]->GetInteger(&offset) || offset < 0 || offset > AFilesBLargestOffset))
    return Fail(ERInvalidInput);
  long count = value->Kind() == ZQObjList ? value->List()->Length() : 1;
  unsigned char *bytes = static_cast<unsigned char *>(malloc(size_t(count > 0 ? count : 1)));
  if (bytes == nullptr) return Fail(ERInsufisantMemory);
  for (long i = 0; i < count; ++i) {
    const TZQObj *item = value->Kind() == ZQObjList ? value->List()->Item(i) : value;
    long long v = 0;
    if (!item->IsAnInteger() || !item->GetInteger(&v)) {
      free(bytes);
      return Fail(ERInvalidInput);
    }
    bytes[i] = uint8_t(v & 0xFF);
  }
  TAppPath path;
  const bool ok = AppFilePath(path, app->name, file) && SetStruct(path.c_str(), bytes, offset, count);
  free(bytes);
  return TZQObj::NewReal(ok ? 1 : 0);
}

TZQObj *VariableDelAFiles(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  wchar_t file[64];
  if (app == nullptr || n != 1 || !TargetFile(app, args[0], file, 64)) return Fail(ERInvalidInput);
  TAppPath path;
  if (!AppFilePath(path, app->name, file) || !DeleteStruct(OT_FullPath, path.c_str())) return Fail(ERInvalidInput);
  return TZQObj::NewReal(1);
}

// ---- ANote --------------------------------------------------------------------------------------

TZQObj *VariableGetANote(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  if (app == nullptr) return Fail(ERInvalidInput);
  const CNote &note = app->GetNote();
  return TZQObj::NewString(note.text != nullptr ? note.text : L"", note.TextLength());
}

TZQObj *VariableSetANote(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  if (app == nullptr) return Fail(ERInvalidInput);
  app->GetNote();
  bool ok;
  if (value->Kind() == ZQObjString) {
    ok = app->record.note.SetText(value->String()->Text());
  } else {
    wchar_t *printed = value->print();
    ok = printed != nullptr && app->record.note.SetText(printed);
    free(printed);
  }
  return ok ? value : Fail(ERInsufisantMemory);
}

// ---- AProgram -----------------------------------------------------------------------------------

TZQObj *VariableGetAProgram(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  if (app == nullptr) return Fail(ERInvalidInput);
  CProgram *program = app->program;
  program->load();
  if (program->IsLocked()) {
    const wchar_t *text = CResourceFile::StringFromID(1051, 0);
    if (text == nullptr) text = L"";
    free(program->lockedText);
    program->lockedText = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(text) + 1)));
    if (program->lockedText == nullptr) return Fail(ERInsufisantMemory);
    wcscpy(program->lockedText, text);
    return TZQObj::NewString(text, long(wcslen(text)));
  }
  const wchar_t *source = program->GetSourceInternal(true);
  if (source == nullptr) source = L"";
  return TZQObj::NewString(source, long(wcslen(source)));
}

TZQObj *VariableSetAProgram(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  if (app == nullptr || value->Kind() != ZQObjString) return Fail(ERInvalidInput);
  CProgram *program = app->program;
  program->load();
  if (program->IsLocked()) return TZQObj::NewReal(0);
  const wchar_t *text = value->String()->Text();
  wchar_t *copy = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(text) + 1)));
  if (copy == nullptr) return Fail(ERInsufisantMemory);
  wcscpy(copy, text);
  long line = 0, position = 0;
  if (program->SetSource(copy, true, false, &line, &position)) return TZQObj::NewReal(1);
  if (line == 0) return TZQObj::NewReal(1);  // parsed; the top level reported its own error
  return TZQObj::NewList(TZQObj::NewReal(line), TZQObj::NewReal(position));
}

// ---- AVars --------------------------------------------------------------------------------------

TZQObj *VariableGetAVars(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  if (app == nullptr) return Fail(ERInvalidInput);
  const long pairs = app->VarPairs();
  TZQObj *const *items = app->variables->List()->Items();
  if (n == 0) {
    TZQObj *list = TZQObj::NewList(pairs);
    if (list == nullptr || list->IsError()) return Fail(ERInsufisantMemory);
    for (long i = 0; i < pairs; ++i) list->List()->setVerify(i, items[2 * i]);
    return list;
  }
  long index = -1;
  if (args[0]->Kind() == ZQObjString) {
    index = app->GetVar(args[0]->String()->Text());
  } else if (args[0]->IsAnInteger()) {
    long k = 0;
    if (args[0]->GetInteger(&k) && k >= 1 && k <= pairs) index = k - 1;
  }
  if (index < 0) return Fail(ERInvalidInput);
  return items[2 * index + 1];
}

TZQObj *VariableSetAVars(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  if (app == nullptr || n != 1) return Fail(ERInvalidInput);
  long index = -1;
  if (args[0]->Kind() == ZQObjString) {
    const wchar_t *name = args[0]->String()->Text();
    index = app->GetVar(name);
    if (index < 0) {
      if (!IsValidIdentifier(name)) return Fail(ERInvalidInput);
      return app->AddVar(EvaluatedArg(args, 0), value) ? value : Fail(ERInsufisantMemory);
    }
  } else if (args[0]->IsAnInteger()) {
    long k = 0;
    if (args[0]->GetInteger(&k) && k >= 1 && k <= app->VarPairs()) index = k - 1;
  }
  if (index < 0) return Fail(ERInvalidInput);
  app->variables->List()->setVerify(2 * index + 1, value);
  return value;
}

TZQObj *VariableDelAVars(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  if (app == nullptr || n != 1) return Fail(ERInvalidInput);
  if (args[0]->Kind() == ZQObjString) {
    const long index = app->GetVar(args[0]->String()->Text());
    if (index < 0) return TZQObj::NewReal(0);
    app->DelVar(index);
    return TZQObj::NewReal(1);
  }
  long k = 0;
  if (!args[0]->IsAnInteger() || !args[0]->GetInteger(&k)) return Fail(ERInvalidInput);
  if (k <= 0) return TZQObj::NewReal(0);
  app->DelVar(k - 1);
  return TZQObj::NewReal(1);
}
