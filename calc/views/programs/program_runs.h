// Running a program's exported functions from the program catalog: the list of functions when
// there are several, the parameter dialog, and the result box with the error's details.
#pragma once

struct TMenuItem;
struct TZQObj;
class CProgram;

namespace programs {

// The most parameters the dialog asks for; a function with more is refused.
inline constexpr long MaxProgramParameters = 16;

// The Run and Debug keys of the catalog (the key's string tells Debug apart).
bool RunSelectedProgram(const TMenuItem *item, long key);
// The number of entries of a program's function list (its exported functions).
long ProgramFunctionCount(CProgram *program);
// The label of entry n of a program's function list (null when none): entry 0 is the program's
// own name when it exports a function of that name (or else one named START), which it runs.
const wchar_t *ProgramFunctionLabel(CProgram *program, long n);
// The function that entry n runs, or null.
const TZQObj *ProgramFunctionAt(CProgram *program, long n);
// Runs a function (without parameters) at once, or opens the parameter dialog; a function of
// more parameters than the dialog holds is refused with a message.
void RunProgramFunction(const TZQObj *function, CProgram *program, const wchar_t *title, bool debug);

}  // namespace programs
