// Parsing speed: algebraic expressions, literals and RPN entries of typical home-screen size, and
// a program of 9,000 statements beside the same statements read by the CAS engine's parser, and
// 9,000 loops beside 1,000.
// Compiled as C++17 with the engine's headers, like the bridge.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/peer_ratio.h"
#include "cas/value/parse.h"
#include "objects/core/object.h"

namespace {

void Parse(benchmark::State &state, const wchar_t *text, bool rpn) {
  for (auto _ : state) {
    TZQObj *o = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, rpn, false);
    benchmark::DoNotOptimize(o);
    o->Delete();
  }
}

void BM_ParseExpression(benchmark::State &state) {
  Parse(state, L"3*SIN(X)^2+LOG(2,X+1)/(1-X)+\u221A(X\u00B2+Y\u00B2)-2AB", false);
}
BENCHMARK(BM_ParseExpression);

void BM_ParseLiterals(benchmark::State &state) {
  Parse(state, L"{1.5\u1D073,#FF:8h,(1,2),2\u222190,5_(km/s)^2,[[1,2],[3,4]],\"text\"}", false);
}
BENCHMARK(BM_ParseLiterals);

void BM_ParseRpn(benchmark::State &state) { Parse(state, L"3 4 + 5 * 2 LOG(2) SIN 1.25 -7 (1,2) #1Fh", true); }
BENCHMARK(BM_ParseRpn);

// 9,000 statements: 3,000 times an assignment with calls, a conditional and a loop, all naming
// built-in commands and locals of the program.
const std::wstring &LongProgram() {
  static const std::wstring text = [] {
    std::wstring t = L"LOCAL a:=1, b:=2, k; ";
    for (int i = 0; i < 3000; ++i) {
      t += L"a:=SIN(a)+COS(b)*" + std::to_wstring(i) + L"; ";
      t += L"IF a>b THEN b:=ABS(a-b); ELSE b:=MAX(a,b)/2; END; ";
      t += L"FOR k FROM 1 TO 3 DO a:=a+IP(k*FP(b)); END; ";
    }
    return t + L"a";
  }();
  return text;
}

void BM_ParseProgram9000(benchmark::State &state) { Parse(state, LongProgram().c_str(), false); }
BENCHMARK(BM_ParseProgram9000)->Unit(benchmark::kMillisecond);

// n FOR loops in a row, each holding an assignment and a conditional (69 characters a loop): the
// time to parse them grows as the text does, so 9,000 loops take nine times 1,000 loops' time.
std::wstring Loops(int n) {
  std::wstring t = L"LOCAL a:=1, b:=2, k; ";
  for (int i = 0; i < n; ++i) t += L"FOR k FROM 1 TO 3 DO a:=a+IP(k*FP(b)); IF a>b THEN b:=a-b; END; END; ";
  return t + L"a";
}

void BM_ParseLoops1000(benchmark::State &state) {
  static const std::wstring text = Loops(1000);
  Parse(state, text.c_str(), false);
}
BENCHMARK(BM_ParseLoops1000)->Unit(benchmark::kMillisecond);

void BM_ParseLoops9000(benchmark::State &state) {
  static const std::wstring text = Loops(9000);
  Parse(state, text.c_str(), false);
}
BENCHMARK(BM_ParseLoops9000)->Unit(benchmark::kMillisecond);

// The peer: the same 9,000 statements in the engine's own syntax, one a line, parsed by the engine
// in its default mode (and the values released). Its parser stack holds about two thousand
// statements in a row, so it reads them in ten parts of 900.
const std::vector<std::string> &EngineProgram() {
  static const std::vector<std::string> parts = [] {
    std::vector<std::string> p;
    for (int part = 0; part < 10; ++part) {
      std::string t = part == 0 ? "a:=1; b:=2;\n" : "";
      for (int i = part * 300; i < (part + 1) * 300; ++i) {
        t += "a:=sin(a)+cos(b)*" + std::to_string(i) + ";\n";
        t += "if (a>b) { b:=abs(a-b); } else { b:=max(a,b)/2; };\n";
        t += "for k from 1 to 3 do a:=a+floor(k*frac(b)); od;\n";
      }
      p.push_back(t + "a");
    }
    return p;
  }();
  return parts;
}

void BM_EngineParseProgram9000(benchmark::State &state) {
  giac::context ctx;
  for (auto _ : state) {
    for (const std::string &part : EngineProgram()) {
      bool ok;
      benchmark::DoNotOptimize(ParseEngineText(part, &ctx, &ok));
      if (!ok) {
        state.SkipWithError("the engine does not parse the program");
        return;
      }
    }
  }
}
BENCHMARK(BM_EngineParseProgram9000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  return RunWithPeerRatios(argc, argv,
                           {{"BM_ParseProgram9000", "BM_EngineParseProgram9000",
                             "9,000 statements: calculator parser / the engine's parser"},
                            {"BM_ParseLoops9000", "BM_ParseLoops1000", "9,000 loops / 1,000 loops"}});
}
