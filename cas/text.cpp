// Engine values as calculator text. Geometric objects print as the commands that build them, so
// that the text reads back; doubles can print as the calculator's decimal numbers.
#include <cstdlib>

#include "cas/bridge.h"
#include "runtime/calc_services.h"
#include "runtime/textconv.h"
#include <giac/plot.h>
#include <giac/plot3d.h>

namespace zqcas {

namespace {

// Values whose size exceeds this are too large to show.
constexpr unsigned DisplaySizeLimit = 400;

// The engine's print, its doubles through the decimal printer when the context asks for it.
std::string Print(const giac::gen &g, const giac::context *ctx) {
  const std::string text = g.print(ctx);
  const TCasPrintSettings &settings = PrintSettingsOf(ctx);
  return settings.printDouble ? TextFromEngine(text, settings) : text;
}

// "x,y" of a number in the plane, or the print of the value when the complex mode is on or the
// value is no number.
std::string Coordinates(const giac::gen &p, const giac::context *ctx) {
  if (!giac::complex_mode(ctx) && IsNumberValue(p))
    return Print(giac::re(p, ctx), ctx) + "," + Print(giac::im(p, ctx), ctx);
  return Print(p, ctx);
}

std::string Polygon(const giac::gen &g, const giac::gen &m, const giac::context *ctx) {
  const giac::vecteur &v = *m._VECTptr;
  std::string head = "polygon(";
  if (v.size() == 2) {
    if (m.subtype == giac::_GROUP__VECT) head = "segment(";
    if (m.subtype == giac::_HALFLINE__VECT) head = "half_line(";
    if (m.subtype == giac::_LINE__VECT) {
      if (v[0].type != giac::_VECT) return "line(" + Print(giac::_equation(g, ctx), ctx) + ")";
      head = "line(";
    }
  }
  std::string text = head;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) text += ",";
    text += "point(" + Coordinates(v[i], ctx) + ")";
  }
  return text + ")";
}

std::string PointObject(const giac::gen &g, const giac::context *ctx) {
  const giac::gen &a = g._SYMBptr->feuille;
  if (a.type != giac::_VECT || a._VECTptr->empty()) return "";
  const giac::gen &m = a._VECTptr->front();
  if (m.is_symb_of_sommet(giac::at_legende)) return Print(g, ctx);
  if (m.is_symb_of_sommet(giac::at_curve)) {
    const giac::gen &c = m._SYMBptr->feuille;
    if (c.type != giac::_VECT || c._VECTptr->empty()) return Print(g, ctx);
    const giac::gen &e = c._VECTptr->front();
    if (e.type != giac::_VECT || e._VECTptr->size() < 4) return "";
    const giac::vecteur &f = *e._VECTptr;
    return "plotparam(" + GenToString2(f[0], ctx) + "," + Print(f[1], ctx) + "=" + Print(f[2], ctx) + ".." +
           Print(f[3], ctx) + ")";
  }
  if (m.is_symb_of_sommet(giac::at_cercle) && m._SYMBptr->feuille.type == giac::_VECT) {
    giac::gen centre, radius;
    if (!giac::centre_rayon(m, centre, radius, true, nullptr)) return "circle_error";
    return "circle(point(" + Coordinates(centre, ctx) + ")," + Print(radius, ctx) + ")";
  }
  if (m.type != giac::_VECT || m.subtype == giac::_POINT__VECT) return "point(" + Coordinates(m, ctx) + ")";
  return Polygon(g, m, ctx);
}

// Publishes the separators of a separator mode while it lives (mode -1: nothing changes).
class CSeparatorOverride {
 public:
  explicit CSeparatorOverride(long mode) : saved_(CalcServices) {
    if (mode < 0 || mode > 10) return;
    if (saved_ != nullptr) services_ = *saved_;
    modes_ = CurrentNumberModes();
    modes_.decimalSeparator = modes::DecSeparators[mode];
    modes_.argumentSeparator = modes::ArgSeparators[mode];
    services_.numberModes = &modes_;
    CalcServices = &services_;
  }
  ~CSeparatorOverride() { CalcServices = saved_; }
  CSeparatorOverride(const CSeparatorOverride &) = delete;
  CSeparatorOverride &operator=(const CSeparatorOverride &) = delete;

 private:
  TCalcServices *saved_;
  TCalcServices services_{};
  TNumberModes modes_{};
};

// Whether a value holds a table anywhere: the engine prints a table over several lines.
bool HoldsTable(const giac::gen &g) {
  switch (g.type) {
    case giac::_MAP:
      return true;
    case giac::_VECT:
      for (const giac::gen &e : *g._VECTptr)
        if (HoldsTable(e)) return true;
      return false;
    case giac::_SYMB:
      return HoldsTable(g._SYMBptr->feuille);
    default:
      return false;
  }
}

// The text on one line: the line breaks outside quoted strings go, those inside a string stay.
std::string OnOneLine(const std::string &text) {
  std::string line;
  line.reserve(text.size());
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted && c == '\\' && i + 1 < text.size()) {
      line += c;
      line += text[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (c != '\n' || quoted) line += c;
  }
  return line;
}

}  // namespace

std::string GenToString2(const giac::gen &g, const giac::context *ctx) {
  if (giac::taille(g, DisplaySizeLimit) > DisplaySizeLimit) return "Done";
  if (g.is_symb_of_sommet(giac::at_pnt) && !giac::is3d(g)) return PointObject(g, ctx);
  if (g.type == giac::_VECT && !g._VECTptr->empty() && g._VECTptr->back().is_symb_of_sommet(giac::at_pnt)) {
    std::string text = "[";
    const giac::vecteur &v = *g._VECTptr;
    for (size_t i = 0; i < v.size(); ++i) text += (i > 0 ? "," : "") + GenToString2(v[i], ctx);
    return text + "]";
  }
  // A table shows on the line of its entry, as a list does.
  return HoldsTable(g) ? OnOneLine(Print(g, ctx)) : Print(g, ctx);
}

wchar_t *GenToString(const giac::gen &g, const giac::context *ctx, bool decimalDoubles, long separatorMode) {
  bool &printDouble = giac::bcd_printdouble(ctx);
  const bool savedPrintDouble = printDouble;
  if (decimalDoubles) printDouble = true;
  std::string text;
  {
    CSeparatorOverride separators(separatorMode);
    try {
      text = GenToString2(g, ctx);
    } catch (...) {
      text.clear();
    }
  }
  printDouble = savedPrintDouble;
  return Utf8ToUnicode(text.c_str());
}

}  // namespace zqcas
