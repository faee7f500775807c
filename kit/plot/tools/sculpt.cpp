/*
 * Builds the forms of a formula in X from its recognised shape and finds the one that matches a
 * given definition. Forms are addressed by position; FormID turns a position into the form number
 * the recogniser's objects take, and a position out of range gives -1 and so a null result.
 */
#include "kit/plot/tools/sculpt.h"

#include <cstdlib>
#include <cwchar>

#include "decimal/constants.h"
#include "decimal/value_ops.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "objects/print/print.h"
#include "kit/core/quant.h"
#include "kit/plot/sketch/sketch.h"

CFXSculpt::CFXSculpt(uint64_t index, const TZQObj *object)
    : ABCSculpt(index), enabled(!ExamIdBlocked(FeatureId)), recog(CRecog::CNizer::From(object)) {
  if (enabled) recog.EnumerateForms(forms);
}

int32_t CFXSculpt::FormID(long i) const { return i >= 0 && i < forms.count ? forms.forms[i] : -1; }

CRecog::CObj CFXSculpt::Form(const CPlotSketch &sketch) {
  const Mapper &m = sketch.Mapping();
  const zqreal perQuant = ZQLit("0.0078125");  // 1/128: quantised units are 1/128 pixel
  const CCoeffRounderScale::CVenue venue{zqv::Mul(m.horiz.scale, perQuant), zqv::Mul(m.vert.scale, perQuant),
                                         int64_t(sketch.width)};
  const TRect window{m.horiz.VisibleRange(), m.vert.VisibleRange()};
  // The returned object points at this member, so it must be used up before the next call replaces
  // the rounder.
  rounder.emplace(ZQ_1, venue, window);
  return CRecog::CObj(recog, &*rounder);
}

TZQObj *CFXSculpt::FormObj(long i, const CPlotSketch &sketch, bool nice) {
  const int32_t id = FormID(i);
  if (id < 0) return nullptr;
  return Form(sketch).Obj(id, nice);
}

wchar_t *CFXSculpt::FormText(long i, const CPlotSketch &sketch) {
  const int32_t id = FormID(i);
  if (id < 0) return nullptr;
  return Form(sketch).Text(id);
}

// The comparison is by printed text, so a form equal in value but written differently does not
// match; one that cannot be built or printed is passed over.
long ABCSculpt::ExactMatch(const TZQObj *definition, const CPlotSketch &sketch) {
  if (definition == nullptr) return -1;
  wchar_t *text = PrintEdit(definition);
  long found = -1;
  for (long i = 0; text != nullptr && found < 0 && i < NumForms(); ++i) {
    TZQObj *form = FormObj(i, sketch, false);
    if (form == nullptr) continue;
    wchar_t *formText = PrintEdit(form);
    if (formText != nullptr && std::wcscmp(formText, text) == 0) found = i;
    std::free(formText);
    form->Delete();
  }
  std::free(text);
  return found;
}
