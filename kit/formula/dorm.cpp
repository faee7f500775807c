#include "kit/formula/dorm.h"

#include "kit/formula/napier.h"
#include "decimal/constants.h"

namespace {

// A notice that never matches the current state, so that a new bed always computes its own.
constexpr uint64_t NeverCurrent = 0x600;

void NoNameCB(long, long, wchar_t *, long) {}
TZQObj *ZeroDefnCB(long, long) { return ZQObjZero(); }
uint32_t BlackCB(long, long, long) { return 0; }
void ImmutableBrushCB(long, long, long, TBrush) {}

}  // namespace

const wchar_t *CFormulaDorm::TAccess::NoDefnTextCB(long, long) { return nullptr; }
bool CFormulaDorm::TAccess::ImmutableDefnCB(long, long, TZQObj *) { return false; }
long CFormulaDorm::TAccess::OneBrushCB(long) { return 1; }

const CFormulaDorm::TAccess CFormulaDorm::access_zeroes = {
    0,       NoNameCB,        TAccess::NoDefnTextCB, ZeroDefnCB, nullptr, TAccess::ImmutableDefnCB, TAccess::OneBrushCB,
    BlackCB, ImmutableBrushCB};

void CFormulaDorm::CBed::SetTo(CFormulaDorm &dorm, TZQObj *formula) {
  obj = dorm.Bound(zqObj(formula));
  notice = NeverCurrent;
  RefreshArin(dorm);
  bike.Compile(obj.Get(), dorm.var1.IsDefault() ? nullptr : dorm.cell1.Obj(),
               dorm.var2.IsDefault() || dorm.var1.IsDefault() ? nullptr : dorm.cell2.Obj());
}

void CFormulaDorm::CBed::RefreshArin(const CFormulaDorm &dorm) {
  const uint64_t arith = CFormulaBindery::Arith();
  if ((notice & ~uint64_t(0xFF)) != arith) notice = dorm.ArithNoticeFor(obj);
}

CFormulaDorm::CFormulaDorm() : access(&access_zeroes) {}

void CFormulaDorm::FreeBeds() {
  beds.reset();
  bedCount = count = nMain = 0;
  groupCount = 0;
  for (uint8_t &g : groups) g = 0;
}

void CFormulaDorm::Set(const TAccess *a, uint32_t mask) {
  access = a != nullptr ? a : &access_zeroes;
  FreeBeds();
  mask &= (1u << MaxGroups) - 1;
  const uint64_t slots = uint64_t(NumSetBits(mask));
  nMain = slots * (Paired() ? 2 : 1);
  bedCount = nMain + slots * uint64_t(Ancillaries());
  if (bedCount > 0) beds.reset(new CBed[bedCount]);
  for (long i = 0; i < MaxGroups; ++i)
    if ((mask >> i & 1) != 0) AddGroup(i);
}

void CFormulaDorm::Set(const TAccess *a, const zqObj &variable, uint32_t mask) {
  var1 = variable;
  Set(a, mask);
}

void CFormulaDorm::Set(const TAccess *a, const zqObj &x, const zqObj &y, uint32_t mask) {
  var1 = x;
  var2 = y;
  Set(a, mask);
}

bool CFormulaDorm::AddGroup(long slot) {
  const uint64_t needed = Paired() ? 2 : 1;
  if (count + needed > nMain || groupCount >= MaxGroups) return false;
  TZQObj *x = access->GetDefn(slot, 0);
  if (x == nullptr) return false;
  TZQObj *y = Paired() ? access->GetDefn(slot, 1) : nullptr;
  if (Paired() && y == nullptr) return false;
  SetGroup(groupCount++, slot);
  beds[count++].SetTo(*this, x);
  if (y != nullptr) beds[count++].SetTo(*this, y);
  SetAncillaries(slot);
  return true;
}

bool CFormulaDorm::AddGroupFormula(TZQObj *formula) {
  if (count >= bedCount) return false;
  beds[count++].SetTo(*this, formula);
  return true;
}

void CFormulaDorm::SetAncillaries(long slot) {
  const long per = Ancillaries();
  if (per == 0 || access->GetAncillary == nullptr) return;
  long group = -1;
  for (long e = groupCount - 1; e >= 0 && group < 0; --e)
    if (GroupSlot(e) == slot) group = e;
  if (group < 0) return;
  for (long k = per - 1; k >= 0; --k) {
    const uint64_t n = nMain + uint64_t(per * group + k);
    if (n >= bedCount) continue;
    const zqObj ancillary(access->GetAncillary(slot, k));
    beds[n].SetTo(*this, ancillary.Get());
  }
}

void CFormulaDorm::SetDefn(uint64_t n, TZQObj *formula) {
  if (n >= nMain) return;
  const uint64_t per = Paired() ? 2 : 1;
  const long slot = GroupSlot(long(n / per));
  access->SetDefn(slot, long(n % per), formula);
  beds[n].SetTo(*this, formula);
  SetAncillaries(slot);
}

void CFormulaDorm::Rebind(uint64_t n) {
  if (n >= nMain || n >= bedCount) return;
  const uint64_t per = Paired() ? 2 : 1;
  const long slot = GroupSlot(long(n / per));
  TZQObj *formula = access->GetDefn(slot, long(n % per));
  if (formula != nullptr) beds[n].SetTo(*this, formula);
}

zqreal CFormulaDorm::Eval(uint64_t n, const zqreal &v, zqObj::CEvalAccel &accel) {
  if (!Usable(n)) return ZQ_NaN;
  CBed &bed = beds[n];
  bed.RefreshArin(*this);
  if (bed.CanBike()) return bed.bike.Eval(v);
  cell1.Set(v);
  return accel.Eval(bed.obj);
}

zqreal CFormulaDorm::DoEval(uint64_t n, const zqreal &x, const zqreal &y, zqObj::CEvalAccel &accel) {
  if (!Usable(n)) return ZQ_NaN;
  CBed &bed = beds[n];
  bed.RefreshArin(*this);
  if (bed.CanBike()) return bed.bike.Eval(x, y);
  cell1.Set(x);
  cell2.Set(y);
  return accel.Eval(bed.obj);
}

zqreal CFormulaDorm::EvalAncil(long group, long k, const zqreal &x, const zqreal &y, zqObj::CEvalAccel &accel) {
  return DoEval(nMain + uint64_t(Ancillaries() * group + k), x, y, accel);
}

std::unique_ptr<CFunctionEvaluator> CFormulaDorm::Function(uint64_t n) {
  return std::make_unique<CFunctionEvaluator>(cell1, Usable(n) ? beds[n].obj : zqObj());
}

bool CFormulaDorm::CanBikeFunction(uint64_t n) {
  if (!Usable(n)) return false;
  beds[n].RefreshArin(*this);
  return beds[n].CanBike();
}

std::unique_ptr<CBikeFunctionEvaluator> CFormulaDorm::BikeFunction(uint64_t n) {
  if (!CanBikeFunction(n)) return nullptr;
  return std::make_unique<CBikeFunctionEvaluator>(beds[n].bike, beds[n].IsRancor());
}

std::unique_ptr<CPolarEvaluator> CFormulaDorm::Polar(uint64_t n) {
  return std::make_unique<CPolarEvaluator>(cell1, Usable(n) ? beds[n].obj : zqObj());
}

std::unique_ptr<CParametricEvaluator> CFormulaDorm::Parametric(uint64_t n) {
  return std::make_unique<CParametricEvaluator>(cell1, Usable(n) ? beds[n].obj : zqObj(),
                                                Usable(n + 1) ? beds[n + 1].obj : zqObj());
}
