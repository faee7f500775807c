/*
 * Turns cell references such as B2, $A$1, A:C or 1:3 into values, stores into them, and rewrites
 * them when a formula moves. ParseReference reads a text into two corners, and CanYouMakeSenseOfCB
 * packs those into a function definition whose callbacks are CellRefEvalCB and CellRefStoreCB.
 * Evaluation is a resumable walk: StartWalk fixes the range, Walk asks ValueAt for one position at
 * a time, and a formula goes to the evaluator, which re-enters CellRefEvalCB with the answer.
 * Between those entries the position lives in TCellParserState, while the sheet holds the
 * calculation stack and the value cache. A position pushed on that stack has to be popped on the
 * answer path and on the error path alike. Storing writes cell by cell, shifting relative
 * references as it goes, and then invalidates the cache.
 */
#include "apps/spreadsheet/sheet_refs.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_live.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "runtime/identifier.h"

namespace spreadsheet {

namespace {

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
// Counts from 1 in either case: A and a give 1, Z and z give 26. The argument must already have
// passed IsLetter.
long LetterIndex(wchar_t c) { return c >= L'a' ? long(c - L'a') + 1 : long(c - L'A') + 1; }

// A corner kept in one word: row in the low 16 bits, column in the high.
constexpr uint64_t Corner(long row, long column) { return uint64_t(row) | uint64_t(column) << 16; }
// Undoes Corner: row 3, column 2 packs to 3 + 2 * 65536 = 131075, which gives back 3 here and 2 in
// CornerCol. A zero part means whole rows or whole columns.
constexpr long CornerRow(uint64_t w) { return long(w & 0xFFFF); }
constexpr long CornerCol(uint64_t w) { return long(w >> 16 & 0xFFFF); }

// The table is searched on the first call alone and the answer is kept, even a null one; IsCallOf
// then answers false for every object.
const TZQVarFuncDef *ChooseRow() {
  static const TZQVarFuncDef *row = FindBuildInAll(L"CHOOSE");
  return row;
}

// Functions are compared by the address of their definition row, so a call whose row was reset to
// null matches nothing.
bool IsCallOf(const TZQObj *o, const TZQVarFuncDef *row) {
  return o != nullptr && row != nullptr && o->Kind() == ZQObjCall && o->Function()->row == row;
}
// The formula text must be the only argument and a plain string, because ShiftCasText works on
// that text directly.
bool IsCasFormula(const TZQObj *o) {
  return IsCallOf(o, &BuildIns[BuildInsCas]) && o->Function()->ArgCount() == 1 &&
         o->Function()->Arg(0)->Kind() == ZQObjString;
}

// The row part of a corner (named row or digits); the end of what was read, null when a number
// above the grid leaves the corner unread.
const wchar_t *ReadRow(const wchar_t *p, TRefPart &part, const TSpreadsheet *sheet) {
  // Names come before digits. A name that FindName recognises settles the row, and the digits are
  // not looked at.
  long row = 0;
  const wchar_t *rest = nullptr;
  if (sheet != nullptr && sheet->FindName(p, &row, nullptr, &rest)) {
    part.row = row;
    return rest;
  }
  // A row number cannot start with 0. Returning p unchanged is not a failure: the row stays 0,
  // which is how the B of B:B is read.
  if (*p < L'1' || *p > L'9') return p;
  long v = 0, digits = 0;
  // At most five digits are taken, so v stays at or below 99999 and cannot overflow; a sixth digit
  // is left for the caller to find.
  while (digits < 5 && *p >= L'0' && *p <= L'9') {
    v = v * 10 + (*p++ - L'0');
    ++digits;
  }
  if (v > MaxRows) return nullptr;
  part.row = v;
  return p;
}

// The walk state of an evaluation, kept in the evaluation frame between the requests.
struct TCellParserState {
  // Set once StartWalk has accepted the arguments; a re-entry without it starts the walk afresh.
  uint8_t started;
  uint8_t flags;   // WalkRows, WalkFlat
  uint8_t pushed;  // the current position is on the calculation stack
  uint8_t single;
  uint8_t swapped;  // the sheet's app was made current while its contents are evaluated
  // The position being worked on. It moves only in Place, so it still names the right cell when
  // the evaluator's answer comes back.
  int32_t r, c;
  // The inclusive corners of the walk, with zeros for whole rows or columns already replaced by
  // real limits.
  int32_t r1, c1, r2, c2;
  // The parameter asked for. 0 means the evaluated value; other numbers are read straight from the
  // cell.
  int32_t p;
  uint32_t epoch;      // the sheet's cache epoch when the current position was handed over
  TZQObj *result;      // the range's list (one reference), or null
  TZQObj *evaluating;  // the object handed to the evaluator (one reference)
  CApp *previous;      // the current app before the swap
};

// A cell's content reads the sheet's cells by their bare names: while it is evaluated the sheet's
// app is the current app, whichever app the reference was read from.
void MakeCurrent(TCellParserState *st, CApp *app) {
  // Nothing is swapped when the app is already current, so there is nothing to undo later. The
  // check of swapped keeps a second call from overwriting the saved app.
  if (app == nullptr || CalcServices == nullptr || CalcServices->currentApp == app || st->swapped) return;
  st->previous = CalcServices->currentApp;
  st->swapped = 1;
  CalcServices->currentApp = app;
}
// Harmless to repeat, since the flag is cleared first. Both the answer path and the error path of
// CellRefEvalCB call it.
void RestoreCurrent(TCellParserState *st) {
  if (!st->swapped) return;
  st->swapped = 0;
  if (CalcServices != nullptr) CalcServices->currentApp = st->previous;
}
enum : uint8_t { WalkRows = 0x1, WalkFlat = 0x2 };

CApp *OwnerOf(const TZQVarFuncDef *def) { return def->owner != nullptr ? def->owner : CurrentApp(); }

// The object to evaluate for a content or formula: a CHOOSE call becomes a GET of its items by
// its first argument.
TZQObj *ChooseRule(TZQObj *formula) {
  // Anything but a CHOOSE call comes back as the same pointer, and ValueAt compares pointers to
  // learn whether a new object was made.
  if (!IsCallOf(formula, ChooseRow())) return formula;
  const TZQObj::SFunction *f = formula->Function();
  const long n = f->ArgCount();
  if (n < 3) return ZQStaticError(ERInvalidInput);
  TZQObj *items;
  // With three arguments, the third is itself taken as the collection of items. With more, the
  // arguments from the third on are gathered: five arguments give a list of three, Arg(2) to
  // Arg(4) in slots 0 to 2. Arg(1) takes no part in either case.
  if (n == 3) {
    items = TZQObj::New(f->Arg(2));
  } else {
    items = TZQObj::NewList(n - 2);
    if (items->IsError()) return items;
    for (long i = 2; i < n; ++i) items->List()->setVerify(i - 2, TZQObj::New(f->Arg(i)));
  }
  return TZQObj::NewFuncVar(&BuildIns[BuildInsGet], items, TZQObj::New(f->Arg(0)));
}

// The inherited formula at (r, c), or null when there is none.
TZQObj *InheritedFormula(const TSpreadsheet *s, long r, long c) {
  // Precedence runs from the column's formula in row 0, to the row's formula in column 0, to the
  // formula of the whole sheet. The column formula is rewritten with the row number and the row
  // formula with the column number, so that whole-line references in them narrow to one cell.
  const TSpreadsheet::TCell *col = s->find(0, c);
  if (col != nullptr && col->HasContent()) {
    TZQObj *f = RewriteInheritedFormula(s, col->content, r, true);
    if (!IsNothing(f)) return f;
  }
  const TSpreadsheet::TCell *row = s->find(r, 0);
  if (row != nullptr && row->HasContent()) {
    TZQObj *f = RewriteInheritedFormula(s, row->content, c, false);
    if (!IsNothing(f)) return f;
  }
  return s->Sheet.HasContent() ? s->Sheet.content : nullptr;
}

// Whether a formula gives (r, c) its value: its content or an inherited one.
bool HasFormula(const TSpreadsheet *s, long r, long c) {
  // Only looks for content and rewrites nothing, so it costs no allocation. EvalCell uses a false
  // answer to skip the evaluator.
  const TSpreadsheet::TCell *cell = s->find(r, c);
  if (cell != nullptr && cell->HasContent()) return true;
  const TSpreadsheet::TCell *col = s->find(0, c), *row = s->find(r, 0);
  return (col != nullptr && col->HasContent()) || (row != nullptr && row->HasContent()) || s->Sheet.HasContent();
}

// The value at the state's position, or (*request set) an object the evaluator must evaluate
// first, the position then on the calculation stack.
TZQObj *ValueAt(TSpreadsheet *s, TCellParserState *st, TZQObj **request) {
  *request = nullptr;
  const long r = st->r, c = st->c;
  // The read is noted before every exit below, even for an absent cell, and before this position
  // is pushed as a calculation of its own.
  TReadArea read;
  read.Add(r, c);
  s->NoteRead(read);
  const TSpreadsheet::TCell *cell = s->find(r, c);
  // Parameters never start an evaluation: an absent cell answers -1 and an existing one answers
  // from its own fields.
  if (cell == nullptr && st->p != 0) return TZQObj::NewReal(-1L);
  if (cell != nullptr && st->p != 0) return cell->GetParam(st->p);
  TZQObj *formula = cell != nullptr && cell->HasContent() ? cell->content : nullptr;
  // A cached value brings the area CacheGet reports for it, and that is noted too, so a
  // calculation using the cached value is also tied to the cells behind it.
  if (TZQObj *cached = s->CacheGet(r, c, &read)) {
    s->NoteRead(read);
    return cached;
  }
  // Cells in row 0 or column 0 hold the formulas that others inherit, so they inherit none
  // themselves.
  if (formula == nullptr && r != 0 && c != 0) formula = InheritedFormula(s, r, c);
  if (formula == nullptr) return Nothing();
  // A true answer means this position is already being calculated further down the stack, so its
  // value depends on itself. The whole chain is stopped, not just this cell.
  if (s->PushCalculated(r, c)) {
    zqObj::Discard(formula);
    s->StopAllCalculations();
    return ZQStaticError(ERCircularReference);
  }
  TZQObj *object = ChooseRule(formula);
  // The new GET call was built from new objects made from the arguments, so the formula it came
  // from is no longer needed here.
  if (object != formula) zqObj::Discard(formula);
  // No evaluation will follow, so the push above is undone at once; pushed is still 0 and nobody
  // else would do it.
  if (object->IsError()) {
    s->PopCalculated();
    return object;
  }
  st->pushed = 1;
  *request = object;
  return nullptr;
}

// Stores a value into slot index of a list of the walk. A value without children (a real, an
// integer, a string, a complex) goes in as its own copy: a copy can neither close a cycle nor
// repeat an item, so the list's search for both, which walks the whole list at every slot and made
// a range of 10,000 cells take 10^8 steps, is not needed. Other values are stored with the search.
void StoreItem(TZQObj *list, long index, TZQObj *value) {
  const long kind = value->Kind();
  const bool leaf = kind == ZQObjReal || kind == ZQObjInt || kind == ZQObjString || kind == ZQObjComplex;
  // Only heap values are copied. Others, and a heap value whose copy failed, take the searching
  // path below.
  if (leaf && value->IsHeap()) {
    TZQObj *copy = TZQObj::New(value);
    if (!copy->IsError()) {
      zqObj::Discard(value);
      TZQObj *&slot = list->List()->Items()[index];
      zqObj::Clear(slot);
      slot = zqObj::Keep(copy);
      return;
    }
  }
  list->List()->setVerify(index, value);
}

// Places a value of the walk; true when the walk goes on.
bool Place(TCellParserState *st, TZQObj *value) {
  // Without a list there is nothing to store and only the position advances. For B2:C4 the list
  // holds two columns of three: the value of C3 goes to outer index 3 - 2 = 1, inner index 3 - 2 =
  // 1.
  if (st->result != nullptr) {
    TZQObj *list = st->result;
    if (st->flags & WalkFlat) {
      StoreItem(list, (st->flags & WalkRows) ? st->c - st->c1 : st->r - st->r1, value);
    } else {
      const long outer = (st->flags & WalkRows) ? st->r - st->r1 : st->c - st->c1;
      const long inner = (st->flags & WalkRows) ? st->c - st->c1 : st->r - st->r1;
      StoreItem(list->List()->Item(outer), inner, value);
    }
  }
  if (st->flags & WalkRows) {
    // Moves across first and then down when walking rows, the other way round otherwise. In B2:C4,
    // B4 is followed by C2, and after C4 the column passes c2 and the walk ends.
    if (++st->c > st->c2) {
      st->c = st->c1;
      ++st->r;
    }
    return st->r <= st->r2;
  }
  if (++st->r > st->r2) {
    st->r = st->r1;
    ++st->c;
  }
  return st->c <= st->c2;
}

// Gives up both references held by the state. The pointers are nulled so that a later drop finds
// nothing to release.
void DropState(TCellParserState *st) {
  zqObj::Drop(st->result);
  st->result = nullptr;
  zqObj::Drop(st->evaluating);
  st->evaluating = nullptr;
}

// Sets up the walk from the call's arguments; an error object when it cannot start, the
// special zero object for a Cell position off the grid.
TZQObj *StartWalk(const TZQVarFuncDef *def, const TZQObj **args, long count, TSpreadsheet *s, TCellParserState *st) {
  // Two forms share this code. A definition with minArgs 2 takes row and column from its
  // arguments; any other has its corners packed in param and helpId, as CanYouMakeSenseOfCB and
  // EvalRange fill them.
  long first = 0;
  if (def->minArgs == 2) {
    long r = 0, c = 0;
    if (count < 2 || !args[0]->GetInteger(&r) || !args[1]->GetInteger(&c)) return ZQStaticError(ERInvalidInput);
    if (r < 0 || c < 0 || r > MaxRows || c > MaxCols) return Nothing();
    st->r1 = st->r2 = int32_t(r);
    st->c1 = st->c2 = int32_t(c);
    first = 2;
  } else {
    st->r1 = int32_t(CornerRow(uint64_t(def->param)));
    st->c1 = int32_t(CornerCol(uint64_t(def->param)));
    st->r2 = int32_t(CornerRow(def->helpId));
    st->c2 = int32_t(CornerCol(def->helpId));
    // Whole rows or columns are read to every row or column the sheet may come to use, and as
    // far as its used size, which a new cell can raise.
    if (st->r1 == 0 || st->c1 == 0) {
      TReadArea whole;
      whole.Add(st->r1 == 0 ? 1 : st->r1, st->c1 == 0 ? 1 : st->c1);
      whole.Add(st->r1 == 0 ? MaxRows : st->r2, st->c1 == 0 ? MaxCols : st->c2);
      whole.sized = true;
      s->NoteRead(whole);
    }
    if (st->r1 == 0) st->r1 = 1;
    if (st->r2 == 0) st->r2 = int32_t(s->MaxRow());
  }
  st->p = 0;
  if (count > first) {
    long p = 0;
    // Here 0 stays 0 and asks for the evaluated value, unlike in StoreParam, where 0 turns into
    // the content.
    if (!args[first]->GetInteger(&p)) return ZQStaticError(ERBadArguementType);
    if (p < -1 || p > ParamLast) return ZQStaticError(ERInvalidInput);
    st->p = int32_t(p);
  }
  st->started = 1;
  st->flags = WalkFlat;
  st->result = nullptr;
  long outer = 1, inner = 1;
  // Picks the shape of the answer. One column gives a flat list going down: B2:B4 has three items.
  // Several columns give one inner list per column, even over a single row: B2:D2 becomes three
  // lists of one item.
  if (def->minArgs == 2 || st->c1 != 0) {
    if (st->c1 == st->c2) {
      if (st->r1 != st->r2) inner = st->r2 - st->r1 + 1;
    } else {
      st->flags = 0;
      outer = st->c2 - st->c1 + 1;
      inner = st->r2 - st->r1 + 1;
    }
  } else {
    // Whole rows are walked across. One row gives a flat list; several, such as 1:3, give one
    // inner list per row.
    st->flags = WalkRows | WalkFlat;
    st->c1 = 1;
    st->c2 = int32_t(s->MaxCol());
    inner = st->c2;
    if (st->r1 != st->r2) {
      st->flags = WalkRows;
      outer = st->r2 - st->r1 + 1;
    }
  }
  // A single cell gets no list, and Walk takes the missing list as the sign to return the first
  // value as it is.
  st->single = !(st->flags & WalkRows) && st->c1 == st->c2 && st->r1 == st->r2;
  if (!st->single) {
    const bool nested = !(st->flags & WalkFlat);
    TZQObj *list = TZQObj::NewList(nested ? outer : inner);
    if (list->IsError()) return list;
    if (nested)
      for (long i = 0; i < outer; ++i) {
        // All inner lists are made up front, so Place can store by index without checking for
        // them.
        TZQObj *row = TZQObj::NewList(inner);
        if (row->IsError()) {
          zqObj::Discard(list);
          return ZQStaticError(ERInsufisantMemory);
        }
        list->List()->setVerify(i, row);
      }
    st->result = zqObj::Keep(list);
  }
  st->r = st->r1;
  st->c = st->c1;
  return nullptr;
}

// The walk from the current position on: a request to the evaluator or the final value.
TZQObj *Walk(EvalTellerT<TCellParserState> &t, CApp *app, TSpreadsheet *s, TCellParserState *st, TZQObj *value) {
  // Called with null to begin and with the evaluator's answer to resume. It loops as long as
  // values are at hand without evaluation, so a range of cached cells is finished in one call.
  for (;;) {
    if (value != nullptr) {
      // An error in any cell becomes the result of the whole range, and the partly filled list is
      // dropped.
      if (value->IsError() || st->result == nullptr) {
        zqObj::Drop(st->result);
        st->result = nullptr;
        return value;
      }
      if (!Place(st, value)) {
        // The state lets go of the list before handing it over, so a later cleanup cannot release
        // what the caller now holds.
        TZQObj *list = st->result;
        st->result = nullptr;
        return zqObj::Adopt(list).HandOver();
      }
    }
    TZQObj *request = nullptr;
    value = ValueAt(s, st, &request);
    if (request != nullptr) {
      // The object is kept because it may be a temporary, such as a rewritten formula, that must
      // outlive this return. The epoch is taken before the evaluation starts, so a change made
      // during it can be noticed.
      st->evaluating = zqObj::Keep(request);
      st->epoch = s->cacheEpoch;
      MakeCurrent(st, app);
      return t.EvalReq(request);
    }
  }
}

// Reads a Cell or reference parameter argument: 1 (the content) when absent or 0.
TZQObj *StoreParam(const TZQObj *arg, long *p) {
  *p = ParamContent;
  // The refusal is returned as an error object and null means success; *p is already set to the
  // default when the argument is absent.
  if (arg == nullptr) return nullptr;
  long v = 0;
  if (!arg->GetInteger(&v)) return ZQStaticError(ERBadArguementType);
  if (v < -1 || v > ParamLast) return ZQStaticError(ERInvalidInput);
  if (v != 0) *p = v;
  return nullptr;
}

// Lets a list shorter than the range be stored: the cells beyond its end get Nothing, which clears
// them.
TZQObj *ListItemOrNothing(TZQObj *list, long i) {
  if (i < 0 || i >= list->List()->Length()) return Nothing();
  return list->List()->Item(i);
}

// An absent part is left out, sign included. Row 3, column 2 with only the row absolute gives B$3;
// row 0 gives just B.
void AppendCorner(std::wstring &out, long row, long col, bool rowAbs, bool colAbs) {
  wchar_t name[4];
  if (col != 0) {
    if (colAbs) out += L'$';
    ColNumToName(name, col);
    out += name;
  }
  if (row != 0) {
    if (rowAbs) out += L'$';
    out += std::to_wstring(row);
  }
}

// Searches from the end, so of two apps answering to the same name the one later in the table
// wins.
CApp *FindAppNamed(const wchar_t *name) {
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr) return nullptr;
  for (long i = calc->appCount - 1; i >= 0; --i)
    if (calc->apps[i] != nullptr && calc->apps[i]->IsNameFor(name)) return calc->apps[i];
  return nullptr;
}

// The sheet a possibly qualified identifier reads, and its bare name; null when the qualifier
// names no Spreadsheet app.
const TSpreadsheet *SheetOfIdentifier(const TZQObj::SIdnt *id, const TSpreadsheet *sheet, std::wstring *qualifier) {
  if (id->QualifierLength() == 0) return sheet;
  std::wstring q(id->Qualifier(), size_t(id->QualifierLength()));
  if (qualifier != nullptr) *qualifier = q;
  CApp *app = FindAppNamed(q.c_str());
  return app != nullptr ? SheetOf(app) : nullptr;
}

// Whether a reference with a relative part starts the text.
bool RelativeAt(const wchar_t *text, const TSpreadsheet *sheet, long *read) {
  long r1, c1, r2, c2;
  unsigned rel = 0;
  *read = ParseReference(text, sheet, &r1, &c1, &r2, &c2, &rel);
  if (*read == 0) return false;
  const wchar_t next = text[*read];
  // A letter, an underscore or a non-ASCII character right after the match means it was only the
  // start of a longer name. A1 in A1x is therefore no reference.
  if (next > 0x7F || (next >= L'A' && next <= L'z')) {
    *read = 0;
    return false;
  }
  // ParseReference sets the relative bits for absent parts too, so each bit counts only if its
  // part is nonzero; otherwise $A:$A would look relative because of its rows.
  return ((rel & RefRow1Relative) && r1 != 0) || ((rel & RefCol1Relative) && c1 != 0) ||
         ((rel & RefRow2Relative) && r2 != 0) || ((rel & RefCol2Relative) && c2 != 0);
}

// The text of a CAS formula with its references shifted, by the try rule: a reference is tried at
// "$" and at characters from "A" up, except right after a failed try.
std::wstring ShiftCasText(const wchar_t *text, long dr, long dc, const TSpreadsheet *sheet, bool *relative) {
  // Works in two modes. With relative given it only looks for relative references and copies the
  // text as it stands; with null it writes the shifted text.
  std::wstring out;
  out.reserve(wcslen(text) * 2 + 1);
  bool failed = false;
  for (const wchar_t *p = text; *p != 0;) {
    const bool candidate = *p == L'$' || *p >= L'A';
    if (candidate && !failed) {
      // Large enough because ShiftReferenceText refuses a result of 64 characters or more.
      wchar_t shifted[64];
      long read = 0;
      if (relative != nullptr) {
        if (RelativeAt(p, sheet, &read)) *relative = true;
      } else {
        read = ShiftReferenceText(nullptr, p, shifted, dr, dc, sheet);
      }
      if (read > 0) {
        if (relative == nullptr)
          out += shifted;
        else
          out.append(p, size_t(read));
        p += read;
        continue;
      }
      // The character after a failed try is copied untried, then trying resumes. If nothing
      // matches in abcde, tries happen at a, c and e.
      failed = true;
      out += *p++;
      continue;
    }
    failed = false;
    out += *p++;
  }
  return out;
}

}  // namespace

// ---- Reading references -------------------------------------------------------------------------

const wchar_t *ParseReferencePart(const wchar_t *text, TRefPart &part, const TSpreadsheet *sheet, bool oneLetter) {
  // Returns the end of what was read, or text itself when nothing fits. A part left at 0 means it
  // was absent.
  part = {0, 0, 0};
  const wchar_t *p = text;
  const bool dollar = *p == L'$';
  if (dollar) ++p;
  long row = 0, col = 0;
  const wchar_t *rest = nullptr;
  // The sheet's own names win over letters and digits. A name for a whole cell or a row ends the
  // part here; one for a column alone can still be followed by a row.
  if (sheet != nullptr && sheet->FindName(p, &row, &col, &rest)) {
    part.flags |= RefFromName;
    if (row != 0 && col != 0) {
      part.row = row;
      part.col = col;
      if (dollar) part.flags |= RefRowAbsolute | RefColAbsolute;
      return rest;
    }
    if (col == 0) {
      part.row = row;
      return rest;
    }
    part.col = col;
    p = rest;
  } else if (IsLetter(*p)) {
    col = LetterIndex(*p);
    wchar_t last = *p++;
    // AB gives 1 * 26 + 2 = 28. With oneLetter set the second letter is left over, so that it may
    // begin a row name.
    if (!oneLetter && IsLetter(*p)) {
      col = col * 26 + LetterIndex(*p);
      last = *p++;
    }
    if (col > MaxCols) return text;
    // A capital G, L, M or Z alone is not taken as a column unless a dollar sign precedes it: G1
    // fails, while $G1 and g1 are read. AA, number 27, ends in none of these letters and passes.
    if (!dollar && col <= 27 && (last == L'G' || last == L'L' || last == L'M' || last == L'Z')) return text;
    part.col = col;
    if (dollar) part.flags |= RefColAbsolute;
    if (*p == L'$') {
      part.flags |= RefRowAbsolute;
      ++p;
    }
  } else {
    // With no column letter the dollar sign belongs to the row, as in $3.
    if (dollar) part.flags |= RefRowAbsolute;
    if (*p < L'1' || *p > L'9') return text;
  }
  const wchar_t *end = ReadRow(p, part, sheet);
  // A row above the grid voids the whole part, rather than leaving its column behind as if no row
  // had been written.
  if (end == nullptr) {
    part = {0, 0, 0};
    return text;
  }
  return end;
}

// Returns the number of characters read, 0 when there is no reference. The outputs are written
// only on success, and each of them may be null.
long ParseReference(const wchar_t *text, const TSpreadsheet *sheet, long *row1, long *col1, long *row2, long *col2,
                    unsigned *relative) {
  if (text == nullptr) return 0;
  // Reads the corner once with a one-letter column and once with up to two, and keeps the longer
  // match. The first wins where a row name follows the column letter: for A followed by a row
  // named total, the second reading stops after At.
  auto corner = [&](const wchar_t *at, TRefPart &part) {
    TRefPart one, two;
    const wchar_t *e1 = ParseReferencePart(at, one, sheet, true);
    const wchar_t *e2 = ParseReferencePart(at, two, sheet, false);
    if (e1 > e2) {
      part = one;
      return e1;
    }
    part = two;
    return e2;
  };
  TRefPart a, b;
  const wchar_t *end = corner(text, a);
  if (end == text) return 0;
  b = a;
  if (*end == L':') {
    const wchar_t *second = end + 1;
    const wchar_t *e = corner(second, b);
    if (e == second) return 0;
    // Both corners must lack the same part. A:C and 1:3 pass; A1:B is refused.
    if ((a.row == 0) != (b.row == 0) || (a.col == 0) != (b.col == 0)) return 0;
    end = e;
  } else if ((a.row == 0 || a.col == 0) && !(a.flags & RefFromName)) {
    return 0;
  }
  if (row1) *row1 = a.row;
  if (col1) *col1 = a.col;
  if (row2) *row2 = b.row;
  if (col2) *col2 = b.col;
  if (relative != nullptr)
    *relative = (a.flags & RefRowAbsolute ? 0u : unsigned(RefRow1Relative)) |
                (a.flags & RefColAbsolute ? 0u : unsigned(RefCol1Relative)) |
                (b.flags & RefRowAbsolute ? 0u : unsigned(RefRow2Relative)) |
                (b.flags & RefColAbsolute ? 0u : unsigned(RefCol2Relative));
  return long(end - text);
}

long CanYouMakeSenseOfCB(const wchar_t *text, const TZQVarFuncDef **def, CApp *app) {
  if (def != nullptr) *def = nullptr;
  const TSpreadsheet *s = SheetOf(app);
  if (s == nullptr || text == nullptr) return 0;
  long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  const long n = ParseReference(text, s, &r1, &c1, &r2, &c2, nullptr);
  if (n == 0) return 0;
  const long id = FindEndOfValidIdentifier(text, 0);
  // When the identifier runs on past the reference, the text is some other name: A1x reads 2
  // characters as a reference but 3 as an identifier.
  if (id > n || id >= 32) return 0;
  // A caller passing no def only wants the length, so nothing is allocated.
  if (def == nullptr) return n;
  TZQVarFuncDef *row = VarFuncDefMalloc();
  if (row == nullptr) return 0;
  row->name = text;
  row->evaluate = CellRefEvalCB;
  row->store = CellRefStoreCB;
  row->minArgs = 0;
  row->maxArgs = 1;
  row->evalMask = 0xFFFF;
  row->flags = VarFuncCatchErrors | VarFuncRunTime;
  // The corners are sorted here, so C4:B2 is packed as (2,2) and (4,3) and the walk can count
  // upward. Zeros survive, because both corners then have a zero in the same part.
  row->param = int64_t(Corner(r1 < r2 ? r1 : r2, c1 < c2 ? c1 : c2));
  row->helpId = Corner(r1 < r2 ? r2 : r1, c1 < c2 ? c2 : c1);
  // Binds the reference to the app it was read from, so it still reads that sheet when another app
  // is current.
  row->owner = app;
  *def = row;
  return n;
}

// ---- Evaluating ---------------------------------------------------------------------------------

TZQObj *CellRefEvalCB(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  // Entered several times for one reference: at the start, after each evaluated formula, and once
  // more if an evaluation fails. The state in the frame tells these apart.
  EvalTellerT<TCellParserState> t(args, count);
  CApp *app = OwnerOf(def);
  TSpreadsheet *s = SheetOf(app);
  if (t.ErrorEntry()) {
    // Undoes what the interrupted position left behind: the app swap, its place on the calculation
    // stack and the held objects. Before the first evaluation none of these exist.
    if (t.Reentered() && s != nullptr) {
      TCellParserState *st = t.State();
      RestoreCurrent(st);
      if (st->pushed) s->PopCalculated();
      st->pushed = 0;
      DropState(st);
    }
    return t.env != nullptr && t.env->lastError != nullptr ? t.env->lastError : ZQStaticError(ERInvalidInput);
  }
  if (s == nullptr) return ZQStaticError(ERInvalidInput);
  if (t.env == nullptr) {
    // A direct caller: the same walk inside an evaluation of its own.
    TZQObj *call = TZQObj::NewFuncVar(def, const_cast<TZQObj *const *>(args), count);
    zqObj held(call);
    zqObj value(EvalObject(call));
    return value.HandOver();
  }
  const bool again = t.Reentered();
  if (!t.Step()) return ZQStaticError(ERInsufisantMemory);
  TCellParserState *st = t.State();
  if (!again || !st->started) {
    if (TZQObj *stop = StartWalk(def, args, count, s, st)) return stop;
    return Walk(t, app, s, st, nullptr);
  }
  // Comes before all else on the way back, so that the content's app is current only while the
  // content is evaluated.
  RestoreCurrent(st);
  TZQObj *const answered = *t.Result();
  // The answer is held before the evaluated object is dropped, since an object that evaluates to
  // itself would otherwise go with it.
  zqObj value(answered);
  zqObj::Drop(st->evaluating);
  st->evaluating = nullptr;
  // The pop also yields the area this calculation read, which is cached with the value. Only a
  // pushed position is popped, to keep the stack balanced.
  const TReadArea reads = st->pushed ? s->PopCalculated() : TReadArea{};
  st->pushed = 0;
  // If the cache was invalidated during the evaluation, for instance by a formula that stores into
  // a cell, the value may rest on old contents. It is still returned but not cached.
  if (s->cacheEpoch == st->epoch) s->CacheSet(st->r, st->c, answered, reads);
  TZQObj *v = answered != nullptr ? value.HandOver() : nullptr;
  return Walk(t, app, s, st, v);
}

TZQObj *EvalCell(long row, long column) {
  if (row == 0 || column == 0) return Nothing();
  // A value already known is answered without the evaluator: a cached one, or nothing for a cell
  // with neither content nor an inherited formula.
  if (const TSpreadsheet *s = CurrentSheet()) {
    if (TZQObj *cached = s->CacheGet(row, column, nullptr)) return cached;
    if (!HasFormula(s, row, column)) return Nothing();
  }
  return EvalRange(row, column, row, column);
}

// Counts calls of EvalRange, not cells; what EvalCell answers early is not included. The live
// state is only looked up, never created, and gives 0 when absent.
long CellEvaluations() {
  const TSheetLive *live = LiveOf<TSheetLive>(CurrentApp(), false);
  return live != nullptr ? live->evaluations.load(std::memory_order_relaxed) : 0;
}

// minArgs stays 0 from the empty initialiser, so StartWalk takes the corners from param and
// helpId. The local definition is declared before the call object and therefore outlives it.
TZQObj *EvalRange(long r1, long c1, long r2, long c2) {
  TZQVarFuncDef def{};
  def.name = L"Cell";
  def.evaluate = CellRefEvalCB;
  def.store = CellRefStoreCB;
  def.maxArgs = 1;
  def.evalMask = 0xFFFF;
  def.flags = VarFuncCatchErrors;
  def.param = int64_t(Corner(r1 < r2 ? r1 : r2, c1 < c2 ? c1 : c2));
  def.helpId = Corner(r1 < r2 ? r2 : r1, c1 < c2 ? c2 : c1);
  def.owner = CurrentApp();
  // Counted only once the grid made the app's live state: the shell's thread never makes it.
  if (TSheetLive *live = LiveOf<TSheetLive>(def.owner, false))
    live->evaluations.fetch_add(1, std::memory_order_relaxed);
  // No arguments means no parameter, so the walk returns evaluated values.
  zqObj call(TZQObj::NewFuncVar(&def, nullptr, nullptr));
  return zqObj(EvalObject(call.Get())).HandOver();
}

// ---- Storing ------------------------------------------------------------------------------------

TZQObj *CellRefStoreCB(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count) {
  // Takes the same two argument forms as StartWalk. The list given is laid out as an evaluation of
  // the same range would return it, so a range read back can be stored again.
  CApp *app = OwnerOf(def);
  TSpreadsheet *s = SheetOf(app);
  if (s == nullptr || value == nullptr) return ZQStaticError(ERInvalidInput);
  long r1, c1, r2, c2, p = ParamContent;
  const TZQObj *paramArg = nullptr;
  const bool cellForm = def->minArgs == 2;
  if (cellForm) {
    if (count < 2 || !args[0]->GetInteger(&r1) || !args[1]->GetInteger(&c1) || r1 < 0 || c1 < 0 || r1 > MaxRows ||
        c1 > MaxCols)
      return ZQStaticError(ERInvalidInput);
    r2 = r1;
    c2 = c1;
    if (count > 2) paramArg = args[2];
  } else {
    r1 = CornerRow(uint64_t(def->param));
    c1 = CornerCol(uint64_t(def->param));
    r2 = CornerRow(def->helpId);
    c2 = CornerCol(def->helpId);
    if (count > 0) paramArg = args[0];
  }
  if (TZQObj *refused = StoreParam(paramArg, &p)) return refused;
  bool columnFirst = true;
  if (!cellForm) {
    // Must be decided while c1 is still 0: whole rows take the outer list by row, everything else
    // by column. In the Cell form a zero is kept, as it names the cell in row 0 or column 0
    // itself.
    columnFirst = c1 != 0;
    if (c1 == 0) {
      c1 = 1;
      c2 = s->MaxCol();
    }
    if (r1 == 0) {
      r1 = 1;
      r2 = s->MaxRow();
    }
  }
  // Done before the first write, so a store that fails halfway still leaves the app marked.
  MarkChanged(app);
  const bool manyRows = r2 > r1, manyCols = c2 > c1;
  for (long r = r1; r <= r2; ++r)
    for (long c = c1; c <= c2; ++c) {
      TZQObj *element = value;
      // Unpacks one list level for each direction with more than one cell. Storing
      // {{1,2,3},{4,5,6}} in B2:C4 gives C3 item 1 of the outer list, then item 1 of that, which
      // is 5. A value that is not a list goes into every cell.
      const bool primary = columnFirst ? manyCols : manyRows;
      const bool secondary = columnFirst ? manyRows : manyCols;
      if (element->Kind() == ZQObjList && primary) element = ListItemOrNothing(element, columnFirst ? c - c1 : r - r1);
      if (element->Kind() == ZQObjList && secondary)
        element = ListItemOrNothing(element, columnFirst ? r - r1 : c - c1);
      zqObj kept(element);
      // Fills a formula as if copied from the first cell: A1 stored in C1:C3 becomes A1, A2, A3.
      // The copy is needed because ShiftReferences changes its object in place and the other cells
      // share the original.
      if (p <= ParamContent && (r != r1 || c != c1) && HasRelativeReference(element, s)) {
        kept.SetTo(TZQObj::New(element));
        if (kept->IsError()) return kept.HandOver();
        ShiftReferences(kept.Get(), r - r1, c - c1, s);
      }
      const bool empty = IsNothing(kept.Get());
      if (empty && p == ParamAll) {
        s->del(r, c);
        continue;
      }
      TSpreadsheet::TCell *cell = empty ? s->get(r, c, nullptr) : s->get(r, c, s);
      if (cell == nullptr) {
        // Clearing a cell that does not exist needs no work; only a missing cell for a real value
        // is an error.
        if (empty) continue;
        s->CacheInvalidate();
        return ZQStaticError(ERInsufisantMemory);
      }
      if (!cell->SetParam(kept.Get(), p, s)) {
        // Earlier cells of the range may already hold new contents, so cached values are given up
        // although the store fails.
        s->CacheInvalidate();
        return ZQStaticError(ERInvalidInput);
      }
      if (empty) s->CleanCell(cell);
    }
  s->CacheInvalidate();
  return value;
}

// ---- Inherited formulas and shifting ------------------------------------------------------------

TZQObj *RewriteInheritedFormula(const TSpreadsheet *sheet, TZQObj *formula, long n, bool columnMode) {
  // Copies only on change: an untouched formula is returned as the same pointer, and callers
  // compare pointers to see whether they got a new object. The stored formula itself is never
  // altered, because other cells inherit it too.
  if (formula == nullptr) return nullptr;
  switch (formula->Kind()) {
    case ZQObjUnit: {
      TZQObj *v = RewriteInheritedFormula(sheet, formula->Unit()->value, n, columnMode);
      if (v == formula->Unit()->value) return formula;
      zqObj keep(v);
      TZQObj *copy = TZQObj::New(formula);
      if (copy->IsError()) return copy;
      zqObj::Store(copy->Unit()->value, v);
      return copy;
    }
    case ZQObjList: {
      TZQObj *copy = nullptr;
      for (long i = 0; i < formula->List()->Length(); ++i) {
        TZQObj *item = formula->List()->Item(i);
        TZQObj *v = RewriteInheritedFormula(sheet, item, n, columnMode);
        if (v == item) continue;
        if (copy == nullptr) {
          zqObj keep(v);
          copy = TZQObj::New(formula);
          if (copy->IsError()) return copy;
        }
        copy->List()->setVerify(i, v);
      }
      return copy != nullptr ? copy : formula;
    }
    case ZQObjCall: {
      TZQObj *copy = nullptr;
      const long args = formula->Function()->ArgCount();
      for (long i = 0; i < args; ++i) {
        TZQObj *arg = formula->Function()->Arg(i);
        TZQObj *v = RewriteInheritedFormula(sheet, arg, n, columnMode);
        if (v == arg) continue;
        // Holds the rewritten argument while the copy is made, so it is released if that fails.
        zqObj keep(v);
        if (copy == nullptr) {
          copy = TZQObj::New(formula);
          if (copy->IsError()) return copy;
        }
        zqObj::Store(copy->Function()->Args()[i], v);
      }
      TZQObj *target = copy != nullptr ? copy : formula;
      const TZQObj *callee = target->Function()->callee;
      if (callee == nullptr || callee->Kind() != ZQObjIdnt || callee->Idnt()->QualifierLength() != 0) return target;
      const wchar_t *name = callee->Idnt()->Name();
      long r1, c1, r2, c2;
      const long read = ParseReference(name, sheet, &r1, &c1, &r2, &c2, nullptr);
      // The whole name has to be a reference; a function name that merely starts like one is left
      // alone.
      if (read == 0 || name[read] != 0) return target;
      wchar_t text[16];
      // Narrows a whole line to the inheriting cell. In a column formula B:B with n = 5 becomes
      // B5; in a row formula 3:3 with n = 2 becomes B3. Ranges over several lines stay whole.
      if (columnMode && r1 == 0 && r2 == 0 && c1 == c2 && c1 != 0) {
        swprintf(ColNumToName(text, c1), 8, L"%ld", n);
      } else if (!columnMode && c1 == 0 && c2 == 0 && r1 == r2 && r1 != 0) {
        swprintf(ColNumToName(text, n), 8, L"%ld", r1);
      } else {
        return target;
      }
      if (copy == nullptr) {
        copy = TZQObj::New(formula);
        if (copy->IsError()) return copy;
      }
      zqObj::Store(copy->Function()->callee, TZQObj::NewIdnt(text));
      // The old definition belongs to the old name, so it is cleared along with the change.
      copy->Function()->row = nullptr;
      return copy;
    }
    default:
      return formula;
  }
}

// Changes nothing, which lets CellRefStoreCB avoid a copy per cell for formulas that would come
// out the same.
bool HasRelativeReference(const TZQObj *o, const TSpreadsheet *sheet) {
  if (o == nullptr) return false;
  switch (o->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < o->List()->Length(); ++i)
        if (HasRelativeReference(o->List()->Item(i), sheet)) return true;
      return false;
    case ZQObjUnit:
      return HasRelativeReference(o->Unit()->value, sheet);
    case ZQObjCall: {
      const TZQObj::SFunction *f = o->Function();
      // References inside a CAS formula are hidden in its string, so the text is scanned; the
      // string argument visited below would show none.
      if (IsCasFormula(o)) {
        bool relative = false;
        ShiftCasText(f->Arg(0)->String()->Text(), 0, 0, sheet, &relative);
        if (relative) return true;
      }
      if (f->callee != nullptr && f->callee->Kind() == ZQObjIdnt) {
        const TSpreadsheet *s = SheetOfIdentifier(f->callee->Idnt(), sheet, nullptr);
        long read = 0;
        if (s != nullptr && RelativeAt(f->callee->Idnt()->Name(), s, &read) && f->callee->Idnt()->Name()[read] == 0)
          return true;
      }
      for (long i = 0; i < f->ArgCount(); ++i)
        if (HasRelativeReference(f->Arg(i), sheet)) return true;
      return false;
    }
    default:
      return false;
  }
}

// Changes the object in place, so the caller must own it alone. Replacing a callee also clears its
// definition, which belonged to the old name.
void ShiftReferences(TZQObj *o, long dr, long dc, const TSpreadsheet *sheet) {
  if (o == nullptr || (dr == 0 && dc == 0)) return;
  switch (o->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < o->List()->Length(); ++i) ShiftReferences(o->List()->Item(i), dr, dc, sheet);
      return;
    case ZQObjUnit:
      ShiftReferences(o->Unit()->value, dr, dc, sheet);
      return;
    case ZQObjCall: {
      TZQObj::SFunction *f = o->Function();
      if (f->callee != nullptr && f->callee->Kind() == ZQObjIdnt) {
        const TZQObj::SIdnt *id = f->callee->Idnt();
        std::wstring qualifier;
        const bool qualified = id->QualifierLength() != 0;
        if (qualified) qualifier.assign(id->Qualifier(), size_t(id->QualifierLength()));
        wchar_t shifted[128];
        const long read =
            ShiftReferenceText(qualified ? qualifier.c_str() : nullptr, id->Name(), shifted, dr, dc, sheet);
        if (read > 0 && id->Name()[read] == 0) {
          zqObj::Store(f->callee, TZQObj::NewIdnt(shifted));
          f->row = nullptr;
        }
      }
      for (long i = 0; i < f->ArgCount(); ++i) ShiftReferences(f->Args()[i], dr, dc, sheet);
      // The recursion above passes over strings, so the CAS text is shifted here in a step of its
      // own.
      if (IsCasFormula(o)) {
        const std::wstring text = ShiftCasText(f->Arg(0)->String()->Text(), dr, dc, sheet, nullptr);
        zqObj::Store(f->Args()[0], TZQObj::NewString(text.c_str(), long(text.size())));
      }
      return;
    }
    default:
      return;
  }
}

// Returns how many characters of text were consumed, not how many were written. out needs room for
// 64 characters including the end mark; 0 means it was left untouched.
long ShiftReferenceText(const wchar_t *appName, const wchar_t *text, wchar_t *out, long dr, long dc,
                        const TSpreadsheet *sheet) {
  std::wstring result;
  // A qualified reference is read against the named app's sheet, since its row and column names
  // belong there.
  if (appName != nullptr) {
    CApp *app = FindAppNamed(appName);
    sheet = app != nullptr ? SheetOf(app) : nullptr;
    if (sheet == nullptr) return 0;
    result = appName;
    result += L'.';
  }
  long r1, c1, r2, c2;
  unsigned rel = 0;
  const long read = ParseReference(text, sheet, &r1, &c1, &r2, &c2, &rel);
  if (read == 0) return 0;
  const wchar_t next = text[read];
  if (next > 0x7F || (next >= L'A' && next <= L'z')) return 0;
  // Absolute parts keep their value and moved ones are held inside the grid. B$3 moved by 2 rows
  // and 1 column becomes C$3, and A2 moved up by 5 stops at A1.
  auto move = [](long v, bool relative, long by, long limit) {
    if (v == 0) return 0L;  // an absent part (whole rows or columns) stays absent
    if (relative) v += by;
    return v < 1 ? 1L : (v > limit ? limit : v);
  };
  r1 = move(r1, rel & RefRow1Relative, dr, MaxRows);
  c1 = move(c1, rel & RefCol1Relative, dc, MaxCols);
  r2 = move(r2, rel & RefRow2Relative, dr, MaxRows);
  c2 = move(c2, rel & RefCol2Relative, dc, MaxCols);
  AppendCorner(result, r1, c1, !(rel & RefRow1Relative), !(rel & RefCol1Relative));
  // The second corner is dropped when it equals the first, but never for whole lines:
  // ParseReference would not read a lone A back, so A:A keeps its colon. Names come out as plain
  // positions.
  if (r1 != r2 || c1 != c2 || r1 == 0 || c1 == 0) {
    result += L':';
    AppendCorner(result, r2, c2, !(rel & RefRow2Relative), !(rel & RefCol2Relative));
  }
  if (result.size() >= 64) return 0;
  wmemcpy(out, result.c_str(), result.size() + 1);
  return read;
}

// Row 3, column 2 gives B3; row 3 alone gives 3:3, column 2 alone B:B, and two zeros the empty
// text. The whole-line forms are ones ParseReference can read back.
void PositionText(wchar_t *out, long row, long column) {
  wchar_t *p = out;
  if (row != 0 && column != 0) {
    swprintf(ColNumToName(p, column), 8, L"%ld", row);
  } else if (row != 0) {
    swprintf(p, 16, L"%ld:%ld", row, row);
  } else if (column != 0) {
    p = ColNumToName(p, column);
    *p++ = L':';
    ColNumToName(p, column);
  } else {
    *p = 0;
  }
}

}  // namespace spreadsheet
