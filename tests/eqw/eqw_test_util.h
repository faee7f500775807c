// Helpers of the equation-writer tests: the build's fonts, small trees and their text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "eqw/node.h"
#include "eqw/nodes/bracket.h"
#include "eqw/nodes/delimited.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"
#include "eqw/tree.h"
#include "ui/gfx/bitmap.h"

namespace eqwtest {

// Editor attributes of a two-dimensional editor in the given font size index.
inline CEqw5Tree::Attributes::Editor Editor(long font = 0, bool writable = true) {
  CEqw5Tree::Attributes::Editor e = CEqw5Tree::ExpressionEditorDefaultSettings;
  e.expressionDisplay = CEqw5Tree::Display2D;
  e.expressionFont = font;
  e.showCursor = e.allowSelection = e.writable = writable;
  return e;
}

inline CEqw5NodeText* Text(const wchar_t* s) { return new CEqw5NodeText(s); }
inline CEqw5NodeBracket* Open() { return new CEqw5NodeBracket(CEqw5NodeBracket::OpenParenthesis); }
inline CEqw5NodeBracket* Close() { return new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis); }

// A line of the given nodes in order.
template <typename... N>
CEqw5NodeLine* Line(N*... nodes) {
  CEqw5NodeLine* line = new CEqw5NodeLine;
  (nodes->AttachToParent(line, -1), ...);
  return line;
}

inline std::wstring Output(const CEqw5Node* node, bool keepOpen = false) {
  CEditableWString text;
  node->OutputText(text, nullptr, keepOpen);
  return text.c_str();
}

inline std::wstring TreeText(const CEqw5Tree& tree, bool keepOpen = false) {
  wchar_t* text = tree.GetText(keepOpen);
  std::wstring result = text ? text : L"<null>";
  free(text);
  return result;
}

// Makes the tree own root, with the cursor at the end of its last text.
inline void Adopt(CEqw5Tree& tree, CEqw5Node* root) {
  delete tree.root;
  tree.root = root;
  tree.GoToEnd();
}

}  // namespace eqwtest

#include "eqw/nodes/matrix.h"
#include "eqw/nodes/templates.h"

namespace eqwtest {

// A compact picture of a subtree: texts quoted, lines in [], loose brackets as b( b) b{ b},
// exponent texts as ^"..", other nodes by name with their slots.
inline std::wstring Shape(const CEqw5Node* node) {
  static const wchar_t* const names[] = {
      L"parser", L"line", L"text",  L"string",  L"quote", L"backquote", L"bracket", L"pow",  L"where",   L"frac",
      L"root",   L"int",  L"sigma", L"diff",    L"abs",   L"piecewise", L"matrix",  L"acc",  L"logb",    L"limit",
      L"bitmap", L"doc",  L"par",   L"parline", L"ftext", L"ptext",     L"cont",    L"unit", L"product", L"dynamic"};
  const CEqw5NodeText* t = AsText(node);
  if (t && node->GetType() == Eqw5Text) return L"\"" + std::wstring(t->text.c_str()) + L"\"";
  if (const CEqw5NodeBracket* b = AsBracket(node)) return std::wstring(L"b") + L"(){}"[b->kind];
  if (node->GetType() == Eqw5PowerText)
    return L"^\"" + std::wstring(static_cast<const CEqw5NodePowerText*>(node)->text.c_str()) + L"\"";
  std::wstring out;
  bool line = node->GetType() == Eqw5Line;
  if (!line) out = names[node->GetType()];
  if (const CEqw5NodeMatrix* m = dynamic_cast<const CEqw5NodeMatrix*>(node))
    out += std::to_wstring(m->rows) + L"x" + std::to_wstring(m->columns);
  if (line)
    out += L"[";
  else if (node->firstChild)
    out += L"(";
  for (const CEqw5Node* c = node->firstChild; c; c = c->next) {
    if (c != node->firstChild) out += L" ";
    out += Shape(c);
  }
  if (line)
    out += L"]";
  else if (node->firstChild)
    out += L")";
  return out;
}

}  // namespace eqwtest
