// INPUT: a form of fields, one per variable the program names, over as many pages as its lines
// need. The handler reads the items and their field descriptions, lays the fields out and lets the host show
// the form; on OK it asks the evaluator for the assignments, all in one list, so that locals, app
// variables and their store handlers take the values exactly as program lines would.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "builtins/assign_request.h"
#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "builtins/program_io_internal.h"
#include "decimal/convert.h"
#include "decimal/matrix.h"
#include "objects/core/buildins.h"
#include "runtime/resfile.h"

namespace {

// Each INPUT runs CallINPUT twice. The first entry builds a TFormBuilder: Read checks the items
// against both their written and their evaluated form and calls Layout, Values fills in what the
// fields show, and Group then settles the radio groups, which needs the check marks Values has
// set. The host receives bare pointers into the builder's strings, so the builder must outlive the
// form. On OK the values become a list of assignments requested from the evaluator, and the
// frame's handlerState marks the second entry, where AssignmentsDone reduces their results to 1 or
// an error.
constexpr uint8_t InputAssigning = 1;
constexpr long kScreenWidth = 320;
constexpr long kPercentBase = 102;
constexpr long kLinesPerPage = 7;
constexpr long kLastLine = 70;
constexpr long kLineHeight = 26;
constexpr long kFirstLineY = 24;
constexpr long kMostFieldsOfAKind = 32;
constexpr long kMostRadioGroup = 32;
constexpr long kKindSlots = 13;  // 4-bit slots from bit 8 up to bit 60
constexpr TStringID kDefaultHelp = 0x3607;
constexpr wchar_t kHelpPlaceholder = L'\u25C7';
// A one in the second 4-bit slot (bits 12-15), which is how kind 0 is stored there.
constexpr uint64_t kComplexAlso = 1ull << 12;
constexpr long kStringKind = ZQObjString;
constexpr long kComplexKind = ZQObjComplex;
constexpr long kLastFieldKind = 9;

enum TFieldKind { CheckField = 0, ChooseField = 1, EditField = 2 };

// Everything one field needs while the form is made and shown; the texts are kept here.
struct TFieldData {
  // Taken from the unevaluated call, because it becomes the target of the assignment; the
  // evaluated arguments hold only the variable's value.
  const TZQObj *name = nullptr;   // as written
  const TZQObj *value = nullptr;  // the variable's current value
  const TZQObj *desc = nullptr;   // marked items: the desc, or null
  // Null when the item gives no position; Layout demands that either all fields have one or none.
  const TZQObj *position = nullptr;
  int kind = EditField;
  uint64_t flags = 0;
  long groupSize = 0;
  long line = 0;
  // TInputField points straight into these strings and into options, so neither they nor the
  // vector of TFieldData may change once Values has run.
  std::wstring label, help, resetText, text;
  std::vector<std::wstring> options;
  std::vector<const wchar_t *> optionPointers;
};

bool IsListCall(const TZQObj *o) {
  return o != nullptr && o->Kind() == ZQObjCall && o->Function()->row == &BuildIns[BuildInsEvalList] &&
         o->Function()->ArgCount() == 1 && o->Function()->Arg(0)->Kind() == ZQObjList;
}

// The elements of a list as written (a list, or the list constructor's call around one).
bool WrittenList(const TZQObj *o, const TZQObj *const **items, long *count) {
  // A list in program text may still be wrapped in its constructor call, since the written
  // argument has not been evaluated.
  if (IsListCall(o)) o = o->Function()->Arg(0);
  // On failure items and count stay untouched; Read relies on this to keep its preset of one item,
  // the written argument itself.
  if (o == nullptr || o->Kind() != ZQObjList) return false;
  *items = o->List()->Items();
  *count = o->List()->Length();
  return true;
}

// Accepts only what an assignment can target: a call without arguments that is either a plain
// identifier (no table row) or a built-in with a store handler.
bool IsStorableName(const TZQObj *o) {
  if (o == nullptr || o->Kind() != ZQObjCall || o->Function()->ArgCount() != 0) return false;
  const TZQObj::SFunction *call = o->Function();
  if (call->row == nullptr) return call->callee != nullptr && call->callee->Kind() == ZQObjIdnt;
  return call->row->store != nullptr;
}

// Strings come back without quotes, other objects as they print; a failed print gives an empty
// text.
std::wstring Printed(const TZQObj *o) {
  if (o->Kind() == ZQObjString) return o->String()->Text();
  wchar_t *p = o->print();
  std::wstring s = p != nullptr ? p : L"";
  free(p);
  return s;
}

bool Integer(const TZQObj *o, long long &v) { return o != nullptr && o->GetInteger(&v, false); }

// Element j of an optional argument: a list's element, or the single object for field 0.
const TZQObj *Element(const TZQObj *arg, long j) {
  if (arg == nullptr) return nullptr;
  if (arg->Kind() == ZQObjList) return j < arg->List()->Length() ? arg->List()->Item(j) : nullptr;
  return j == 0 ? arg : nullptr;
}

// Needs a non-null argument, unlike Element. An empty list counts 0, any single object 1.
long ElementCount(const TZQObj *arg) { return arg->Kind() == ZQObjList ? arg->List()->Length() : 1; }

// The flags of an edit field for a value of that kind.
uint64_t PlainFlags(const TZQObj *value) {
  // The kind is stored plus one, so that an empty slot (0) differs from kind 0: kind 4 gives 5 <<
  // 8 = 0x500. CallINPUT later uses the evaluated bit to choose between the plain and the quoted
  // assignment.
  const long kind = value->Kind();
  uint64_t flags = kInputAlways | (uint64_t(kind + 1) << kInputKindShift);
  if (kind != kStringKind) flags |= kInputParsed;
  if (kind == ZQObjReal) flags |= kInputEvaluated;
  if (kind == kComplexKind) flags |= kComplexAlso;
  return flags;
}

// An edit field restricted to the kinds a real vector lists.
bool VectorFlags(const TZQObj *vector, uint64_t &flags) {
  // Kinds fill the slots in the order listed: {2, 3} gives 3 << 8 | 4 << 12 = 0x4300, to which
  // 0x2A is added for the always and parsed bits. On false, flags may be half filled, and the
  // caller must give up the form.
  const TZQMatrice *m = vector->Matrix();
  if (m->IsComplex() || m->dims != 1) return false;
  flags = kInputAlways | kInputParsed;
  long slot = 0;
  bool complex = false, stringOnly = true;
  for (long i = 0; i < m->Count(); ++i) {
    ZQ_Complex c;
    long long kind;
    if (m->get(i, &c) != ERNone || !fZQToInt(&c.re, kind)) return false;
    // A -1 ends the list early; elements after it are not looked at.
    if (kind == -1) break;
    // These bounds keep kind + 1 within its four bits and the last slot's shift, 8 + 4 * 12 = 56,
    // within the 64-bit word.
    if (kind < 0 || kind > kLastFieldKind || slot >= kKindSlots) return false;
    flags |= uint64_t(kind + 1) << (kInputKindShift + 4 * slot++);
    if (kind == ZQObjReal) flags |= kInputEvaluated;
    if (kind == kComplexKind) complex = true;
    if (kind != kStringKind) stringOnly = false;
  }
  // Accepting complex values also accepts kind 0, as in PlainFlags, provided a slot is left.
  if (complex && slot < kKindSlots) flags |= uint64_t(1) << (kInputKindShift + 4 * slot);
  // A field for strings alone loses the parsed bit and its kind slots, which makes it plain text
  // for IsPlainText. Without any kind listed the field stays a parsed one.
  if (slot > 0 && stringOnly) flags = kInputAlways;
  return true;
}

bool IsPlainText(const TFieldData &f) {
  return f.kind == EditField && (f.flags & (kInputEvaluated | kInputParsed)) == 0;
}

// Reads a marked item's desc: its kind, flags, options and position.
bool ReadFieldDesc(TFieldData &f, const TZQObj *item) {
  // The item is the evaluated list: element 0 is the variable's value and the description starts
  // at element 1. A list there makes a choose field, a vector an edit field, an integer a check
  // box; anything else refuses the form.
  const long length = item->List()->Length();
  // With only a variable in it, the item stays an edit field with the flags PlainFlags chose for
  // its value.
  if (length < 2) return true;
  const TZQObj *desc = item->List()->Item(1);
  const TZQObj *third = length > 2 ? item->List()->Item(2) : nullptr;
  long long n;
  if (desc->Kind() == ZQObjList) {
    f.kind = ChooseField;
    for (long i = 0; i < desc->List()->Length(); ++i) f.options.push_back(Printed(desc->List()->Item(i)));
    f.position = third;
    return true;
  }
  if (desc->Kind() == ZQObjMatrix) {
    if (!VectorFlags(desc, f.flags)) return false;
    unsigned long long evaluate;
    // An integer after the vector is the evaluate switch and moves the position one element
    // further. Zero does not clear the bit VectorFlags may already have set.
    if (third != nullptr && third->Kind() != ZQObjList && third->GetInteger(&evaluate, false)) {
      if (evaluate != 0) f.flags |= kInputEvaluated;
      third = length > 3 ? item->List()->Item(3) : nullptr;
    }
    f.position = third;
    return true;
  }
  if (Integer(desc, n)) {
    if (n < 0 || n > kMostRadioGroup) return false;
    f.kind = CheckField;
    f.groupSize = long(n);
    f.position = third;
    return true;
  }
  return false;
}

std::wstring DefaultHelp(const std::wstring &label) {
  std::wstring bare = label;
  // One trailing colon is dropped, so the label "A:" puts "A" wherever the pattern has its
  // placeholder.
  if (!bare.empty() && bare.back() == L':') bare.pop_back();
  const wchar_t *pattern = CResourceFile::StringFromID(kDefaultHelp, 0);
  std::wstring help;
  for (const wchar_t *c = pattern != nullptr ? pattern : L""; *c != 0; ++c) {
    if (*c == kHelpPlaceholder) {
      help += bare;
    } else {
      help += *c;
    }
  }
  return help;
}

// The explicit position {x, width [, line]} in percent of the screen width.
bool ReadPosition(const TZQObj *position, long index, TInputField &out, long &line) {
  if (position->Kind() != ZQObjList) return false;
  const long n = position->List()->Length();
  // Without a third element the field's own index serves as its line.
  long long x, width, l = index;
  if (n < 2 || n > 3 || !Integer(position->List()->Item(0), x) || !Integer(position->List()->Item(1), width)) {
    return false;
  }
  if (x < 0 || width < 0 || x + width > 100) return false;
  if (n == 3 && !Integer(position->List()->Item(2), l)) return false;
  // The division by 102 leaves a margin at the right: {50, 25} gives x = 16000 / 102 = 156 and
  // width = 8000 / 102 = 78, and a full 100 ends at 313 of the 320 pixels.
  out.x = long(x * kScreenWidth / kPercentBase);
  out.width = long(width * kScreenWidth / kPercentBase);
  // The line's range is not checked here; Layout does that for given and default lines alike.
  line = long(l);
  return true;
}

// The option an option number selects (numbers from 1), clamped to the options.
long Selection(const TZQObj *value, long optionCount) {
  // With three options, 5 becomes index 2 and 0 becomes index 0. Null, a non-integer or an empty
  // option list also gives 0.
  long long v;
  if (!Integer(value, v)) return 0;
  --v;
  if (v >= optionCount) v = optionCount - 1;
  return v < 0 ? 0 : long(v);
}

bool NonZero(const TZQObj *value) {
  long long v;
  return Integer(value, v) && v != 0;
}

// The form's fields made, laid out and grouped; false for any refused item or argument.
struct TFormBuilder {
  // Runs parallel to fields: entry j of both describes the same field.
  std::vector<TFieldData> data;
  std::vector<TInputField> fields;
  std::vector<std::wstring> titles;
  std::vector<const wchar_t *> titlePointers;
  long pageCount = 0;

  bool Read(const TZQObj *written, const TZQObj *const *args, long n);
  bool Layout();
  void Group();
  void Values(const TZQObj *values);
};

bool TFormBuilder::Read(const TZQObj *written, const TZQObj *const *args, long n) {
  const TZQObj *const *items = &written;
  long count = 1;
  const bool listed = WrittenList(written, &items, &count);
  if (count == 0) return false;
  const TZQObj *evaluated = args[0];
  // A written list must have evaluated to a list of equal length, since names come from one and
  // values from the other by index.
  if (listed && (evaluated->Kind() != ZQObjList || evaluated->List()->Length() != count)) return false;
  // Sized once before any reference or pointer into it is taken.
  data.resize(size_t(count));
  for (long j = 0; j < count; ++j) {
    TFieldData &f = data[size_t(j)];
    const TZQObj *const *parts;
    long partCount;
    const TZQObj *value = listed ? evaluated->List()->Item(j) : evaluated;
    if (WrittenList(items[j], &parts, &partCount)) {
      if (partCount == 0 || !IsStorableName(parts[0])) return false;
      // The inner list is checked the same way, so that element 0 is surely the value of the name
      // in parts[0].
      if (value->Kind() != ZQObjList || value->List()->Length() != partCount) return false;
      f.name = parts[0];
      f.value = value->List()->Item(0);
      f.flags = PlainFlags(f.value);
      if (!ReadFieldDesc(f, value)) return false;
    } else {
      if (!IsStorableName(items[j])) return false;
      f.name = items[j];
      f.value = value;
      f.flags = PlainFlags(value);
    }
  }
  // No optional argument may have more elements than there are fields; this holds for the titles
  // too, although they belong to pages.
  for (long k = 1; k < n; ++k)
    if (ElementCount(args[k]) > count) return false;
  const TZQObj *titleArg = n > 1 ? args[1] : nullptr;
  const TZQObj *labels = n > 2 ? args[2] : nullptr, *helps = n > 3 ? args[3] : nullptr;
  const TZQObj *resets = n > 4 ? args[4] : nullptr;
  for (long j = 0; j < count; ++j) {
    TFieldData &f = data[size_t(j)];
    const TZQObj *label = Element(labels, j), *help = Element(helps, j), *reset = Element(resets, j);
    f.label = label != nullptr ? Printed(label) : Printed(f.name) + L":";
    f.help = help != nullptr ? Printed(help) : DefaultHelp(f.label);
    // Without a reset value of its own, a field resets to the variable's current value.
    if (reset == nullptr) reset = f.value;
    TInputField out{};
    out.kind = f.kind;
    out.flags = f.flags;
    if (f.kind == EditField)
      f.resetText = IsPlainText(f) && reset->Kind() == ZQObjString ? reset->String()->Text() : Printed(reset);
    // Worked out for every kind of field; without options the selection is simply 0.
    out.resetSelection = Selection(reset, long(f.options.size()));
    out.resetChecked = NonZero(reset);
    fields.push_back(out);
  }
  if (titleArg != nullptr) {
    for (long i = 0; i < ElementCount(titleArg); ++i) titles.push_back(Printed(Element(titleArg, i)));
  }
  return Layout();
}

bool TFormBuilder::Layout() {
  // The first field decides for the whole form; Read has already refused an empty one.
  const bool explicitPositions = data[0].position != nullptr;
  std::vector<long> perPage[3];
  for (size_t j = 0; j < data.size(); ++j) {
    TFieldData &f = data[j];
    TInputField &out = fields[j];
    if ((f.position != nullptr) != explicitPositions) return false;
    long line = long(j);
    if (explicitPositions) {
      if (!ReadPosition(f.position, long(j), out, line)) return false;
    } else {
      // A negative x leaves the placing after the label to the host.
      out.x = -1;
    }
    if (line < 0 || line > kLastLine) return false;
    out.page = line / kLinesPerPage;
    out.y = (line % kLinesPerPage) * kLineHeight + kFirstLineY;
    f.line = line;
    if (out.page + 1 > pageCount) pageCount = out.page + 1;
  }
  // At most 32 fields of each kind on one page.
  for (long page = 0; page < pageCount; ++page) {
    long counts[3] = {};
    for (const TInputField &out : fields)
      if (out.page == page && ++counts[out.kind] > kMostFieldsOfAKind) return false;
  }
  return true;
}

void TFormBuilder::Group() {
  for (long page = 0; page < pageCount; ++page) {
    // Check boxes are gathered page by page in field order, so a group never crosses a page, and
    // fields of other kinds between its members do not break it.
    std::vector<size_t> checks;
    for (size_t j = 0; j < fields.size(); ++j)
      if (fields[j].page == page && fields[j].kind == CheckField) checks.push_back(j);
    for (size_t k = 0; k < checks.size();) {
      // Only the first member's size counts; sizes given by the others are ignored. Sizes 0 and 1
      // make a box that stands alone.
      const long size = data[checks[k]].groupSize;
      if (size < 2) {
        ++k;
        continue;
      }
      // A group is cut short when the page runs out of check boxes: size 3 with two left makes a
      // group of two.
      const size_t end = std::min(checks.size(), k + size_t(size));
      bool seenChecked = false;
      for (size_t m = k; m < end; ++m) {
        TInputField &member = fields[checks[m]];
        member.radioIndex = long(m - k);
        member.radioSize = long(end - k);
        // Of several checked members the first keeps its mark, so the group opens with at most
        // one.
        if (member.checked && seenChecked) member.checked = false;
        if (member.resetChecked && m > k && fields[checks[k]].resetChecked) member.resetChecked = false;
        seenChecked = seenChecked || member.checked;
      }
      k = end;
    }
  }
}

void TFormBuilder::Values(const TZQObj *values) {
  for (size_t j = 0; j < fields.size(); ++j) {
    TFieldData &f = data[j];
    TInputField &out = fields[j];
    const TZQObj *v = Element(values, long(j));
    // Fields the values argument does not reach show the variable's current value.
    if (v == nullptr) v = f.value;
    if (f.kind == EditField) {
      out.initial = v;
      f.text = Printed(v);
      // A plain text field shows a string without its quotes.
      if (IsPlainText(f) && v->Kind() != ZQObjString && f.text.size() >= 2 && f.text.front() == L'"' &&
          f.text.back() == L'"') {
        f.text = f.text.substr(1, f.text.size() - 2);
      }
    }
    out.selection = Selection(v, long(f.options.size()));
    out.checked = NonZero(v);
    // Pointers are collected only now that the options are complete; adding another could move the
    // strings.
    for (const std::wstring &o : f.options) f.optionPointers.push_back(o.c_str());
    out.options = f.optionPointers.data();
    out.optionCount = long(f.options.size());
    out.label = f.label.c_str();
    out.help = f.help.c_str();
    out.resetText = f.resetText.c_str();
    out.text = f.text.c_str();
  }
  for (const std::wstring &t : titles) titlePointers.push_back(t.c_str());
}

// The results of the assignments: the first error among them, else 1.
TZQObj *AssignmentsDone(TZQObj *results) {
  if (results == nullptr) return TZQObj::NewReal(1);
  if (results->IsError()) return results;
  if (results->Kind() == ZQObjList) {
    for (long i = 0; i < results->List()->Length(); ++i) {
      TZQObj *item = results->List()->Item(i);
      if (!item->IsError()) continue;
      // The extra reference keeps the error alive while the list that holds it is deleted; DecRef
      // then gives it up without destroying the object that is returned.
      item->IncRef();
      results->Delete();
      item->DecRef();
      return item;
    }
  }
  results->Delete();
  return TZQObj::NewReal(1);
}

}  // namespace

TZQObj *CallINPUT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  // Must come first: on the second entry the form has already been shown, and only the
  // assignments' results are left to handle.
  if (frame != nullptr && frame->handlerState == InputAssigning) return AssignmentsDone(*teller.Result());
  const TZQObj *written = programio::FirstArgAsWritten(teller);
  if (written == nullptr || frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  auto form = std::make_unique<TFormBuilder>();
  if (!form->Read(written, args, n)) return TZQObj::NewError(ERInvalidInput);
  form->Values(n > 5 ? args[5] : nullptr);
  form->Group();
  TInputForm shown{form->fields.data(), long(form->fields.size()), form->pageCount,
                   form->titlePointers.empty() ? nullptr : form->titlePointers.data()};
  if (BuiltinsHooks.programIO.clearQueue != nullptr) BuiltinsHooks.programIO.clearQueue();
  const bool ok = BuiltinsHooks.programIO.inputForm != nullptr && BuiltinsHooks.programIO.inputForm(&shown);
  const long count = long(form->fields.size());
  TZQObj *assignments = ok ? TZQObj::NewList(count) : nullptr;
  // Runs even when the form was cancelled or the list could not be made, because any value the
  // host left in a field belongs to this function and must be deleted.
  for (long j = 0; j < count; ++j) {
    TZQObj *value = form->fields[size_t(j)].value;
    if (assignments == nullptr || assignments->IsError() || value == nullptr) {
      if (value != nullptr) value->Delete();
      continue;
    }
    // Check boxes and choose fields yield plain values and use the ordinary assignment; an edit
    // field without the evaluated bit has its value stored as written.
    const bool evaluated =
        form->fields[size_t(j)].kind != EditField || (form->fields[size_t(j)].flags & kInputEvaluated);
    TZQObj *assignment = TZQObj::NewFuncVar(&BuildIns[evaluated ? BuildInsAssign : BuildInsAssignQuoted],
                                            const_cast<TZQObj *>(form->data[size_t(j)].name), value);
    value->Delete();
    // The failed assignment takes the list's place, so the remaining rounds only delete their
    // values and the error is returned after the loop.
    if (assignment->IsError()) {
      assignments->Delete();
      assignments = assignment;
      continue;
    }
    // Writing into the list's array directly bypasses any counting, so the list's reference is
    // added by hand.
    assignments->List()->Items()[j] = assignment;
    assignment->IncRef();
  }
  if (!ok) return TZQObj::NewReal(0);
  if (assignments == nullptr || assignments->IsError())
    return assignments != nullptr ? assignments : TZQObj::NewReal(0);
  // Set before the request is made, so that the next entry with this frame goes to AssignmentsDone
  // instead of opening the form again.
  frame->handlerState = InputAssigning;
  TZQObj *request = TZQObj::NewFuncVar(&BuildIns[BuildInsEvalList], assignments);
  if (request->IsError()) {
    assignments->Delete();
    return request;
  }
  return RequestMade(teller, request);
}
