// The command line's entry kept as text while nobody shows it: the tree's serialised form, one
// 16-bit unit a character.
#include <cstdlib>

#include "eqw/tree.h"
#include "widgets/cmdline/command_line.h"

// The caller frees the result. Null also stands for a failed serialisation or allocation.
wchar_t* CCommandLine::GetEqSerialization() {
  if (eq == nullptr || IsEmpty()) return nullptr;
  unsigned short* units = eq->Serialize();
  if (units == nullptr) return nullptr;
  size_t n = 0;
  while (units[n] != 0) ++n;
  auto* text = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
  if (text != nullptr) {
    // Runs to n inclusive, so the terminating zero is copied too.
    for (size_t i = 0; i <= n; ++i) text[i] = units[i];
  }
  std::free(units);
  return text;
}

void CCommandLine::SetEqSerialization(const wchar_t* text) {
  CEqw5Tree* tree = nullptr;
  if (text != nullptr) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    auto* units = static_cast<unsigned short*>(std::malloc((n + 1) * sizeof(unsigned short)));
    bool fits = units != nullptr;
    for (size_t i = 0; fits && i <= n; ++i) {
      // One character outside 16 bits rejects the whole text; cut down, 0x1F600 would turn into
      // the different unit 0xF600.
      fits = text[i] >= 0 && text[i] <= 0xFFFF;
      units[i] = static_cast<unsigned short>(text[i]);
    }
    if (fits) tree = CEqw5Tree::Deserialize(units);
    std::free(units);
  }
  // Null text, failed allocation and refused data all end here with an emptied entry.
  if (tree == nullptr) {
    SetEq(nullptr);
    return;
  }
  ReplaceTree(tree);
}
