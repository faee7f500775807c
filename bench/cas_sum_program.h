// The CAS engine's program of the program benchmark, kept here so that a test of the CAS bridge
// checks that it still compiles and sums: the engine runs in the calculator's syntax, in which
// braces make a list and a block is begin ... end.
#pragma once

inline constexpr char kCasSumDefinition[] = "zqsum(n):=begin local s,k; s:=0; for(k:=1;k<=n;k++) s:=s+k; return s; end";
