// What the menus ask of the CAS: whether a name is one of the calculator's upper-case commands
// (pasted in lower case in CAS entry), and the variables of the calculator's CAS context with
// whether each holds a program.
#pragma once

#include <string>
#include <vector>

// True when name (UTF-8), upper-cased, is one of the calculator's upper-case CAS commands; names
// longer than 15 bytes never are.
bool CasIsUpperCaseCommand(const char *name);
// The same for a wide name.
bool CasIsUpperCaseCommand(const wchar_t *name);

struct TCasMenuVariable {
  std::wstring name;
  bool program;  // the value is a CAS program
};
// The variables of the CAS context in its order, copied.
std::vector<TCasMenuVariable> CasMenuVariables();
// Whether the CAS context has at least one variable.
bool CasHasVariables();
