// Speed of programs: a sum of 1..n in a FOR loop of the calculator language beside two peers
// doing the same sum: a program of the CAS engine, and a loop of the embedded interpreter's
// decimal module at the calculator's twelve digits. The run ends with the calculator's time as a
// ratio to each peer's (the medians when the run repeats).
#include <Python.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/cas_sum_program.h"
#include "bench/peer_ratio.h"
#include "cas/caseval.h"
#include "objects/eval/eval.h"
#include "objects/core/object.h"

namespace {

constexpr long kCount = 1000000;

// The calculator's program: the loop variable and the sum are locals of the entry.
const wchar_t kCalculatorSum[] = L"LOCAL s:=0; LOCAL k; FOR k FROM 1 TO 1000000 DO s:=s+k; END; s";

void BM_CalculatorForLoopSum(benchmark::State &state) {
  TZQObj *program = TZQObj::Parse(kCalculatorSum, nullptr, nullptr, nullptr, nullptr, false, false);
  if (program->IsError()) {
    state.SkipWithError("the program does not parse");
    return;
  }
  program->IncRef();
  for (auto _ : state) {
    TZQObj *sum = EvalObject(program);
    long value = 0;
    if (!sum->GetInteger(&value, true) || value != kCount * (kCount + 1) / 2) {
      state.SkipWithError("wrong sum");
      break;
    }
    sum->Delete();
  }
  TZQObj::Release(program);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CalculatorForLoopSum)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CasForLoopSum(benchmark::State &state) {
  TCasValue value;
  if (!CasEvaluate(kCasSumDefinition, &value)) {
    state.SkipWithError("the CAS program does not compile");
    return;
  }
  CasValueRelease(&value);
  for (auto _ : state) {
    const bool ok = CasEvaluate("zqsum(1000000)", &value);
    char *text = CasValueText(&value);
    const bool right = ok && text != nullptr && std::string(text) == "500000500000";
    free(text);
    CasValueRelease(&value);
    if (!right) {
      state.SkipWithError("wrong sum");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CasForLoopSum)->Unit(benchmark::kMillisecond)->Iterations(3);

// The interpreter's decimal module, started once: the sum in its idiomatic form, a decimal
// accumulator over the integers of a range, rounded to twelve significant digits.
const char kDecimalModuleSum[] =
    "import decimal\n"
    "decimal.getcontext().prec = 12\n"
    "def loop_sum(n):\n"
    "    s = decimal.Decimal(0)\n"
    "    for k in range(1, n + 1):\n"
    "        s += k\n"
    "    return str(s)\n";

PyObject *DecimalModuleLoop() {
  static PyObject *loop = [] {
    Py_InitializeEx(0);
    PyObject *globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject *done = PyRun_String(kDecimalModuleSum, Py_file_input, globals, globals);
    Py_XDECREF(done);
    PyObject *function = done ? PyDict_GetItemString(globals, "loop_sum") : nullptr;
    Py_XINCREF(function);
    return function;
  }();
  return loop;
}

void BM_DecimalModuleForLoopSum(benchmark::State &state) {
  PyObject *loop = DecimalModuleLoop();
  if (loop == nullptr) {
    state.SkipWithError("the decimal module's loop does not compile");
    return;
  }
  for (auto _ : state) {
    PyObject *sum = PyObject_CallFunction(loop, "l", kCount);
    const char *text = sum != nullptr ? PyUnicode_AsUTF8(sum) : nullptr;
    const bool right = text != nullptr && std::string(text) == "500000500000";
    Py_XDECREF(sum);
    if (!right) {
      state.SkipWithError("wrong sum");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DecimalModuleForLoopSum)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
  return RunWithPeerRatios(
      argc, argv,
      {{"BM_CalculatorForLoopSum", "BM_CasForLoopSum", "sum of 1..1000000 in a FOR loop: calculator / CAS engine"},
       {"BM_CalculatorForLoopSum", "BM_DecimalModuleForLoopSum",
        "sum of 1..1000000 in a FOR loop: calculator / decimal module"}});
}
