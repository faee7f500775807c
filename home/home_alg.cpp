// The algebraic history's items as the history window shows and copies them, and the keys that
// change how a result is displayed: fraction forms, degrees-minutes-seconds and polar form.
#include <cstdint>

#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "decimal/realtext.h"
#include "eqw/tree.h"
#include "home/home_view.h"
#include "objects/core/display_flags.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "ui/events/key_codes.h"
#include "widgets/base/base_editor.h"

namespace HomeScreen {

namespace {

// Bits 1-2 of an item's tag: how a result is shown as a fraction.
constexpr uint32_t FractionBits = 6;
constexpr uint32_t FractionNone = 0, FractionMixed = 2, FractionPlain = 4, FractionExact = 6;
// The flag of the tree's print settings that the fraction state "exact" asks for.
constexpr uint32_t PrintExactFraction = 0x1000;

enum TItemForm : long { FormDisplay = 0, FormCopy = 1, FormEdit = 2 };

uint32_t FractionState(const TStackProperty *property) {
  return property != nullptr ? property->tag & FractionBits : 0;
}

// The print flags of a fraction state; exact only for the tree.
uint32_t FractionFlags(uint32_t state, bool tree) {
  switch (state) {
    case FractionPlain:
      return PrintFraction;
    case FractionMixed:
      return PrintFraction | PrintMixedFraction;
    case FractionExact:
      return tree ? PrintExactFraction : 0;
    default:
      return 0;
  }
}

// The next fraction state: none, exact, plain, mixed and none again; a real of magnitude at most 1
// has no mixed form.
uint32_t NextFractionState(uint32_t state, const TZQObj *obj) {
  switch (state) {
    case FractionNone:
      return FractionExact;
    case FractionExact:
      return FractionPlain;
    case FractionPlain:
      return obj != nullptr && obj->Kind() == ZQObjReal && fMLE(obj->Real()->Value(), &ZQ_1) ? FractionNone
                                                                                             : FractionMixed;
    default:
      return FractionNone;
  }
}

// Replaces history item n by a copy whose display mark swap changed.
bool ReplaceBySwappedCopy(TZQObj *&slot, bool (*swap)(TZQObj *, long)) {
  if (slot == nullptr) return true;
  TZQObj *copy = TZQObj::New(slot);
  if (copy == nullptr || copy->IsError()) {
    // Nothing holds the refused copy yet: it is freed as it is.
    zqObj::Discard(copy);
    return true;
  }
  swap(copy, DisplayFlagToggle);
  zqObj::Store(slot, copy);
  return true;
}

}  // namespace

void baseDone(Cwindow *window, long n, TZQObj *) {
  if (auto *list = dynamic_cast<CHomeList *>(window)) {
    list->ForceItemRecalculate(n);
    list->flags |= Cwindow::kRepaint;
  }
}

wchar_t *CHomeAlg::DoGetItem(long n, long form) {
  if (n < 0 || n >= DoGetStackSize() || Slots()[n] == nullptr) return nullptr;
  CCalcPrintData print(form == FormCopy);
  if (form == FormDisplay) print.format |= FractionFlags(FractionState(DoGetItemProperty(n)), false);
  return Slots()[n]->print(&print);
}

CEqw5Tree *CHomeAlg::DoGetEqw(long n) {
  if (n < 0 || n >= DoGetStackSize() || Slots()[n] == nullptr) return nullptr;
  CCalcPrintData print(false);
  print.format |= FractionFlags(FractionState(DoGetItemProperty(n)), true);
  return new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, Slots()[n], print);
}

bool CHomeAlg::DoKeyEvent(long key, long n) {
  if (CalcState == nullptr) return false;
  if (key == KS_Esc) {
    CalcState->ClearStack(RpnStack());
    return true;
  }
  TStackProperty *property = DoGetItemProperty(n);
  if (property == nullptr) return false;
  switch (key) {
    case K_Abc:
      property->tag = (property->tag & ~FractionBits) | NextFractionState(FractionState(property), Slots()[n]);
      flags |= kRepaint;
      return true;
    case KS_Abc:
      flags |= kRepaint;
      return ReplaceBySwappedCopy(Slots()[n], DMSSwap);
    case KS_Mul:
      flags |= kRepaint;
      return ReplaceBySwappedCopy(Slots()[n], PolarSwap);
    case KS_Minus:
      // An integer opens the base editor, which stores the edited integer back into its slot.
      return BaseMenu::DoBase(&Slots()[n], baseDone, n, true);
    default:
      return false;
  }
}

}  // namespace HomeScreen
