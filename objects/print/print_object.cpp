// The recursive printer and its entry points.
#include <cstdlib>

#include "objects/core/buildins.h"
#include "objects/print/print_internal.h"

namespace {

// Walks an object tree and writes its text. The entry points set up a TPrintStruct with their own
// copy of the settings and call PrintWhole, which goes through SubPrint. SubPrint makes room in
// the buffer, counts the nesting and passes the object to PrintKind, which picks the printer for
// its kind; printers of compound objects call SubPrint again for their parts. A false result stops
// the walk on its way up, and tooDeep tells the entry points that nesting was the cause, so that
// they discard the partial text.
bool PrintKind(const TZQObj *obj, TPrintStruct *out);

bool PrintElements(TZQObj *const *items, long n, TPrintStruct *out, bool blankAllowed) {
  for (long i = 0; i < n; ++i) {
    if (i > 0 && !PrintSeparator(out, blankAllowed)) return false;
    if (!SubPrint(items[i], out)) return false;
  }
  return true;
}

bool PrintIdentifier(const TZQObj *obj, TPrintStruct *out) {
  const TZQObj::SIdnt *id = obj->Idnt();
  if (id->QualifierLength() > 0) {
    for (long i = 0; i < id->QualifierLength(); ++i)
      if (!out->Add(id->Qualifier()[i])) return false;
    // The current decimal mark joins qualifier and name, so with a comma as mark, qualifier A and
    // name B print as A,B.
    if (!out->Add(out->printData->decimalMark)) return false;
  }
  for (long i = 0; i < id->NameLength(); ++i)
    if (!out->Add(id->Name()[i])) return false;
  return true;
}

bool PrintCall(const TZQObj *obj, TPrintStruct *out) {
  const TZQObj::SFunction *call = obj->Function();
  const TZQVarFuncDef *row = call->row;
  // A print handler takes over the whole call, its arguments and any parentheses included.
  if (row != nullptr && row->print != nullptr) return row->print(obj, out);
  // A call with a row but no handler prints the row's name; one without a row prints its callee,
  // which may be any object.
  if (!(row != nullptr ? out->Add(row->name) : SubPrint(call->callee, out))) return false;
  // Without arguments no parentheses are written, only the name.
  if (call->ArgCount() == 0) return true;
  return out->Add(L'(') && PrintElements(call->Args(), call->ArgCount(), out, false) && out->Add(L')');
}

namespace {

// Statements that the parser reads only with a statement separator after them: BREAK, CONTINUE
// and KILL, RETURN with a value, and the LOCAL declarations.
bool NeedsClosingSeparator(const TZQObj *statement) {
  if (statement->Kind() != ZQObjCall) return false;
  const TZQObj::SFunction *call = statement->Function();
  const TZQVarFuncDef *row = call->row;
  // Statements are recognised by the address of their row in BuildIns, not by name.
  if (row == &BuildIns[BuildInsReturn]) return call->ArgCount() > 0;
  return row == &BuildIns[BuildInsBreak] || row == &BuildIns[BuildInsContinue] || row == &BuildIns[BuildInsKill] ||
         row == &BuildIns[BuildInsLocal];
}

}  // namespace

bool PrintBlock(const TZQObj *obj, TPrintStruct *out) {
  const TZQObj::SList *block = obj->List();
  const long n = block->Length();
  for (long i = 0; i < n; ++i) {
    // In layout mode each statement starts on a new line and ends with a semicolon; on one line
    // semicolons only stand between statements, so three print as A; B; C.
    if ((out->flags & PrintLayout) != 0) {
      if (!out->Add(L'\n')) return false;
      for (long k = 0; k < out->indent; ++k)
        if (!out->Add(L' ')) return false;
      if (!SubPrint(block->Item(i), out) || !out->Add(L';')) return false;
    } else if ((i > 0 && !out->Add(L"; ")) || !SubPrint(block->Item(i), out)) {
      return false;
    }
  }
  // On one line the last statement has no separator of its own, which a jump statement needs.
  if ((out->flags & PrintLayout) == 0 && n > 0 && NeedsClosingSeparator(block->Item(n - 1))) return out->Add(L';');
  return true;
}

bool PrintUserFunction(const TZQObj *obj, TPrintStruct *out) {
  const TZQObj::SUserFunction *f = obj->UserFunction();
  constexpr uint8_t Exported = 0x40;
  if (!out->PrintIndent()) return false;
  if ((obj->type & Exported) != 0 && !out->Add(L"EXPORT ")) return false;
  if (f->HasExtra()) {
    // String holds the name at 0, the parameters at 1 to ParamCount and the VIEWS text right after
    // them: with two parameters it is string 3.
    if (!out->Add(L"VIEWS \"") || !out->Add(f->String(f->ParamCount() + 1)) || !out->Add(L"\" ")) return false;
  }
  if (!out->Add(f->String(0))) return false;
  if (f->ParamCount() > 0) {
    if (!out->Add(L'(')) return false;
    for (long i = 1; i <= f->ParamCount(); ++i) {
      if (i > 1 && !out->Add(out->printData->argumentSeparator)) return false;
      if (!out->Add(f->String(i))) return false;
    }
    if (!out->Add(L')')) return false;
  }
  if (!out->PrintIndent() || !out->Add(L"BEGIN ")) return false;
  out->indent += 2;
  const bool ok = SubPrint(f->body, out);
  // Restored before the result is looked at, so a failed body does not leave later lines shifted.
  out->indent -= 2;
  // Add drops the leading blank when the text already ends in one, so an empty body gives "BEGIN
  // END;" with a single blank.
  return ok && out->Add(L" END;");
}

bool PrintError(const TZQObj *obj, TPrintStruct *out) {
  wchar_t *text = ErrorToString(obj, L" ");
  // An error without text gives null, which Add takes as nothing to write and free ignores; the
  // print still succeeds.
  const bool ok = out->Add(text);
  free(text);
  return ok;
}

// The text of a whole object: a jump statement printed on its own keeps the separator the parser
// requires after it, as the last statement of a block does.
bool PrintWhole(const TZQObj *obj, TPrintStruct *out) {
  // The null test must precede NeedsClosingSeparator, which reads the object's kind.
  return SubPrint(obj, out) && (obj == nullptr || !NeedsClosingSeparator(obj) || out->Add(L';'));
}

// Runs one print into a growable buffer and hands the buffer over, trimmed to its text.
wchar_t *PrintAllocated(const TZQObj *obj, CCalcPrintData *data, uint8_t flags) {
  TPrintStruct out;
  out.flags = flags;
  out.printData = data;
  PrintWhole(obj, &out);
  if (out.tooDeep) {
    free(out.begin);
    return nullptr;
  }
  if (out.begin == nullptr && !out.Grow()) return nullptr;
  // Keeps the text and its terminator: "12" shrinks from 1025 characters to 3. If realloc fails
  // the old block is still valid and is returned untrimmed.
  void *trimmed = realloc(out.begin, size_t(out.Length() + 1) * sizeof(wchar_t));
  return trimmed != nullptr ? static_cast<wchar_t *>(trimmed) : out.begin;
}

}  // namespace

bool PrintSeparator(TPrintStruct *out, bool blankAllowed) {
  if (!out->Add(out->printData->argumentSeparator)) return false;
  // blankAfterSeparator is only tested for null here; what gets written is one blank.
  return !blankAllowed || out->printData->blankAfterSeparator == nullptr || out->Add(L' ');
}

bool SubPrint(const TZQObj *obj, TPrintStruct *out) {
  // Done before the null test, so that even a null object leaves a terminated, empty text. A fixed
  // buffer already has begin set and is not grown here.
  if (out->begin == nullptr || (out->growable && out->avail <= PrintReserve)) {
    if (!out->Grow()) return false;
  }
  if (obj == nullptr) return true;
  if (out->depth >= PrintMaxNesting) {
    out->tooDeep = true;
    return false;
  }
  // Counts the objects now open, not all those printed: the count drops again on failure as well,
  // and siblings start from the same depth.
  ++out->depth;
  const bool printed = PrintKind(obj, out);
  --out->depth;
  return printed;
}

namespace {

bool PrintKind(const TZQObj *obj, TPrintStruct *out) {
  switch (obj->Kind()) {
    case ZQObjReal:
      return PrintRealValue(obj->Real()->Value(), out);
    case ZQObjInt:
      return PrintInteger(obj, out);
    case ZQObjString:
      return PrintString(obj, out);
    case ZQObjComplex:
      // Only the two display bits are passed on; the type byte can carry others.
      return PrintComplexValue(obj->Complex()->Value(), uint8_t(obj->type & (ZQObjDMS | ZQObjPolar)), out);
    case ZQObjMatrix:
      return PrintMatrix(obj, out);
    case ZQObjError:
      return PrintError(obj, out);
    case ZQObjList:
      return out->Add(L'{') && PrintElements(obj->List()->Items(), obj->List()->Length(), out, true) && out->Add(L'}');
    case ZQObjIdnt:
      return PrintIdentifier(obj, out);
    case ZQObjCall:
      return PrintCall(obj, out);
    case ZQObjUnit:
      return PrintUnit(obj, out);
    case ZQObjBlock:
      return PrintBlock(obj, out);
    case ZQObjUserFunction:
      return PrintUserFunction(obj, out);
    // The text of a CAS value comes from the CAS bridge, which this layer cannot reach.
    case ZQObjGen:
      return false;
    default:
      return out->Add(L"UnknownType");
  }
}

}  // namespace

wchar_t *TZQObj::print(const CCalcPrintData *settings, bool bareCas) const {
  // Printing switches PrintFractionParens on and off in the format, so it works on a copy and the
  // caller's settings stay unchanged.
  CCalcPrintData data = settings != nullptr ? *settings : CCalcPrintData(false);
  return PrintAllocated(this, &data, uint8_t(PrintSingleLine | (bareCas ? PrintBareCas : 0)));
}

wchar_t *PrintEdit(const TZQObj *obj) {
  CCalcPrintData data(true);
  // Sets every bit of the digits field and leaves the rest of the format alone.
  data.format = (data.format & ~uint32_t(PrintDigitsMask)) | uint32_t(PrintDigitsMask);
  data.blankAfterSeparator = nullptr;
  return PrintAllocated(obj, &data, PrintSingleLine);
}

long PrintToBuffer(const TZQObj *obj, wchar_t *buffer, long size) {
  if (buffer == nullptr || size <= 0) return 0;
  CCalcPrintData data(false);
  TPrintStruct out;
  out.begin = out.end = buffer;
  // One place is kept for the terminator: size 10 leaves 9 characters, size 1 none.
  out.avail = size - 1;
  out.growable = 0;
  out.printData = &data;
  buffer[0] = 0;
  PrintWhole(obj, &out);
  if (out.tooDeep) {
    // Drops what was written before the limit was hit; 1 is the count for an empty text.
    buffer[0] = 0;
    return 1;
  }
  return out.Length() + 1;
}
