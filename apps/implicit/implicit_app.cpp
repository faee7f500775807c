/*
 * Builds the Implicit app's default data block, transfers its numeric settings in the older forms,
 * and words the refusal of definitions that cannot be plotted. A refusal takes three steps:
 * ImplicitRefusalOf turns the object the interval compiler objects to into a message id and an
 * optional text, ImplicitRefusalText puts that text into the message string, and ImplicitRefuses
 * shows the result. An id of 0 means no refusal. Both older forms of the settings keep one order:
 * x grating, table type, y grating, mode word.
 */
#include "apps/implicit/implicit_app.h"

#include <cstdlib>
#include <string>

#include "kit/curve/graphing_kit.h"
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/node.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/ff_message_box.h"

namespace {

// V1 blue, V2 red, V3 green, V4 orange, V5 purple, V6 magenta, V7 lime, V8 navy, V9 maroon, V0 gold.
constexpr uint32_t kBrushes[10] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080,
                                   0xFF00FF, 0x00FF00, 0x000080, 0x800000, 0xFFD700};

// The kit's settings with the background image over 0..30 by 0..20 at 75 % and the numeric view's
// unzoom values not a number.
TImplicitData Defaults() {
  // The kit's defaults come first; the lines below replace single settings in them.
  TImplicitData d = GraphingWindowDefaults<TImplicitData>(kBrushes);
  for (TGrating *g : {&d.numb.x, &d.numb.y}) *g = {ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_NaN, ZQ_NaN};
  d.numb.mode = Implicit::NumModeOff;
  d.grdata.bim.ImageExtend[0] = d.grdata.bim.ImageExtend[2] = ZQ_0;
  d.grdata.bim.ImageExtend[1] = ZQLit("30");
  d.grdata.bim.ImageExtend[3] = ZQLit("20");
  d.grdata.bim.opacity = ZQLit("75");
  return d;
}

const TPersistedTypeBase kPlotRecord = {Implicit::AppConstantsAndTypes::Plot::TypeId,
                                        sizeof(Implicit::AppConstantsAndTypes::Plot),
                                        0,
                                        0,
                                        nullptr,
                                        L"Plot",
                                        nullptr,
                                        nullptr,
                                        0,
                                        0};

// The name of a called row or object, empty when it has none.
std::wstring CalledName(const TZQObj::SFunction *call) {
  // Without a callee the name comes from the row, which may itself be null or nameless.
  if (call->callee == nullptr) return call->row != nullptr && call->row->name ? call->row->name : L"";
  if (call->callee->Kind() == ZQObjIdnt) return call->callee->Idnt()->Name();
  return L"";
}

}  // namespace

const TPersistedType<3, 2> kNumbRecord = XYNumbRecord<Implicit::AppConstantsAndTypes::Numb>();

const TPersistedTypeBase *const Implicit::AppConstantsAndTypes::Plot::persisted_type = &kPlotRecord;
const TPersistedTypeBase *const Implicit::AppConstantsAndTypes::Numb::persisted_type = &kNumbRecord;
const TImplicitData TImplicitData::defaults = Defaults();
const TApp &TImplicitData::AppType() { return AppImplicit; }

// The order is that of the stored form, not of the struct: the table type comes between the
// gratings. The mode word keeps its place although MakeSound sets it Off in a block read back.
void TImplicitData::PackNumb(XferBytewise &x, TImplicitData &d) {
  PackUnpackFiveReals(&d.numb.x.start, x, 0);
  Xfer::Word(x, &d.numb.table.type);
  PackUnpackFiveReals(&d.numb.y.start, x, 0);
  Xfer::Word(x, &d.numb.mode);
}

// With at = 264 the four parts lie at 264, 344, 368 and 448. Each grating is five reals in 80
// bytes, and 24 bytes lie between the two.
void TImplicitData::ReadRawNumb(TImplicitData &d, const unsigned char *bytes, uint64_t size, uint64_t at) {
  XferBytewise raw = {nullptr, XferBytewise::kRaw, 0};
  PackUnpackFiveReals(&d.numb.x.start, raw, uint16_t(at), bytes, size);
  RawAt(bytes, size, at + 80, &d.numb.table.type, 4);
  PackUnpackFiveReals(&d.numb.y.start, raw, uint16_t(at + 104), bytes, size);
  RawAt(bytes, size, at + 184, &d.numb.mode, 4);
}

TImplicitRefusal ImplicitRefusalOf(const TZQObj *definition) {
  const TZQObj *culprit = CCompiled::PreventsUse(definition);
  if (culprit == nullptr) return {0, L""};
  // This marker is known by its address, so it is tested before the switch, where its Kind would
  // choose the message.
  if (culprit == &TInternalNode::not_an_open_sentence) return {0x2E07, L""};
  switch (culprit->Kind()) {
    case ZQObjComplex:
      return {0x2E0C, L""};
    case ZQObjMatrix:
      return {0x2E0E, L""};
    case ZQObjList:
      return {0x2E0D, L""};
    case ZQObjIdnt:
      return {0x2E08, culprit->Idnt()->Name()};
    case ZQObjUnit: {
      wchar_t *printed = culprit->print();
      if (printed == nullptr) return {0x2E0B, L""};
      // The printed text is copied into r before it is freed.
      TImplicitRefusal r{0x2E0A, printed};
      free(printed);
      return r;
    }
    case ZQObjCall: {
      const TZQObj::SFunction *call = culprit->Function();
      if (call->callee == nullptr && call->row == &BuildIns[260]) return {0x2E0C, L""};
      if (call->callee == nullptr && call->row == &BuildIns[BuildInsEvalList]) return {0x2E0D, L""};
      const std::wstring name = CalledName(call);
      if (name.empty()) return {0x2E09, L""};
      // V0 to V9 get a message of their own with no name put in; V10 has three characters and goes
      // on to the named one.
      if (name.size() == 2 && name[0] == L'V' && name[1] >= L'0' && name[1] <= L'9') return {0x2E00, L""};
      return {0x2E08, name};
    }
    default:
      return {0x2E0B, L""};
  }
}

std::wstring ImplicitRefusalText(const TImplicitRefusal &refusal) {
  const wchar_t *text = CResourceFile::StringFromID(refusal.id, 0);
  std::wstring s = text != nullptr ? text : L"";
  if (refusal.inserted.empty()) return s;
  // The mark itself is replaced, so "A ◇ B" with X inserted gives "A X B". Without a mark the text
  // goes at the end after a space.
  const size_t mark = s.find(L'\u25C7');
  if (mark != std::wstring::npos) return s.substr(0, mark) + refusal.inserted + s.substr(mark + 1);
  return s + L" " + refusal.inserted;
}

bool ImplicitRefuses(const TZQObj *definition) {
  const TImplicitRefusal refusal = ImplicitRefusalOf(definition);
  if (refusal.id == 0) return false;
  // Without a Desktop the definition is still refused, only without a message.
  if (Desktop != nullptr) {
    const std::wstring text = ImplicitRefusalText(refusal);
    new CFFMessageBox(&ErrorBitmap, text.c_str(), static_cast<const wchar_t *>(nullptr), nullptr,
                      CFFMessageBox::kLayoutOption);
  }
  return true;
}
