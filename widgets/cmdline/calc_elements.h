// The calculator's screen elements that hold equation-writer trees: its command line and its
// terminal. The calculator builds both on its desktop and its wiring publishes them here together;
// each is null until built, and a dying element withdraws itself.
#pragma once

class CCommandLine;
class CTerminal;

struct TCalcElements {
  CCommandLine* commandLine;
  CTerminal* terminal;
};
extern TCalcElements CalcElements;
