/*
 * Turns a parsed relation tree into a compact string that tests can compare, and takes a
 * relation's text through parsing, compiling and evaluation over one cell.
 */
#include "tests/implicit/implicit_support.h"

#include <cstdio>

namespace {
std::string Mnemonic(uint16_t op) {
  // Opcodes above OpLastNative are written as plain numbers, so the mnemonic table is not indexed
  // with them.
  if (op > OpLastNative) return std::to_string(op);
  std::string s;
  for (const wchar_t *m = TINF_Prop::mnemonic[op]; *m; ++m)
    if (*m != L' ') s += char(*m);
  return s;
}
}  // namespace

std::string TreeText(const TInternalNode *node) {
  char number[32];
  switch (node->kind) {
    case TInternalNode::TNum:
      snprintf(number, sizeof number, "%.17g", node->value);
      return number;
    case TInternalNode::TVar:
      return node->opcode == 0 ? "x" : node->opcode == 1 ? "y" : "v" + std::to_string(node->opcode);
    case TInternalNode::TReg:
      return "r" + std::to_string(node->opcode);
    default: {
      std::string s = Mnemonic(node->opcode) + "(";
      // The comma goes before each operand but the first, so a node without operands gives empty
      // brackets.
      for (int i = 0; i < node->childCount; ++i) s += (i ? "," : "") + TreeText(node->children[i]);
      return s + ")";
    }
  }
}

int EvaluateOver(const wchar_t *text, double x0, double x1, double y0, double y1) {
  TCompiledText c(text);
  CCrest crest(c.compiled);
  crest.SetX({x0, x1});
  crest.SetY({y0, y1});
  return crest.Evaluate();
}
