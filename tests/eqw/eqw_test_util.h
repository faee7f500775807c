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
inline CEqw5NodeBracket* Close() {
  return new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis);
}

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
