#include "runtime/huffman_encode.h"

#include <cstdlib>

#include "runtime/resfile_types.h"

namespace {

constexpr long kSymbols = 0x10000;

// The code tree while it is built: leaves first (sorted by weight), then the joined nodes.
struct TCodeTree {
  long leaves = 0;
  long nodes = 0;
  uint64_t *weight = nullptr;
  long *left = nullptr;  // -1 for a leaf
  long *right = nullptr;
  unsigned *symbol = nullptr;
  long *bytes = nullptr;  // serialised size of the subtree of an internal node

  bool Allocate(long leafCount) {
    long n = 2 * leafCount - 1;
    weight = static_cast<uint64_t *>(malloc(size_t(n) * sizeof(uint64_t)));
    left = static_cast<long *>(malloc(size_t(n) * sizeof(long)));
    right = static_cast<long *>(malloc(size_t(n) * sizeof(long)));
    symbol = static_cast<unsigned *>(malloc(size_t(n) * sizeof(unsigned)));
    bytes = static_cast<long *>(malloc(size_t(n) * sizeof(long)));
    return weight && left && right && symbol && bytes;
  }
  ~TCodeTree() {
    free(weight);
    free(left);
    free(right);
    free(symbol);
    free(bytes);
  }
  bool IsLeaf(long k) const { return left[k] < 0; }
};

struct TLeaf {
  uint64_t weight;
  unsigned symbol;
};

int CompareLeaves(const void *a, const void *b) {
  const auto *x = static_cast<const TLeaf *>(a);
  const auto *y = static_cast<const TLeaf *>(b);
  if (x->weight != y->weight) return x->weight < y->weight ? -1 : 1;
  return x->symbol < y->symbol ? -1 : x->symbol > y->symbol;
}

// Joins the two lightest nodes until one is left. The joined nodes come out in order of weight,
// so the lightest node is always at the head of the leaves or of the joined nodes.
void Join(TCodeTree &t) {
  long nextLeaf = 0, nextJoined = t.leaves;
  auto take = [&]() {
    if (nextLeaf < t.leaves && (nextJoined >= t.nodes || t.weight[nextLeaf] <= t.weight[nextJoined])) return nextLeaf++;
    return nextJoined++;
  };
  while (t.nodes < 2 * t.leaves - 1) {
    long a = take();
    long b = take();
    long k = t.nodes++;
    t.left[k] = a;
    t.right[k] = b;
    t.weight[k] = t.weight[a] + t.weight[b];
    long own = t.IsLeaf(a) && t.IsLeaf(b) ? 5 : 3;
    t.bytes[k] = own + (t.IsLeaf(a) ? 0 : t.bytes[a]) + (t.IsLeaf(b) ? 0 : t.bytes[b]);
  }
}

struct TSerialiser {
  const TCodeTree &t;
  unsigned char *out;
  long pos;
  uint64_t *codes;
  unsigned char *lengths;

  void Node(unsigned char kind, uint32_t a) {
    out[pos] = kind;
    WriteLE16(out + pos + 1, a);
    pos += 3;
  }
  bool Leaf(long k, uint64_t code, int depth) {
    if (depth > 64) return false;
    codes[t.symbol[k]] = code;
    lengths[t.symbol[k]] = static_cast<unsigned char>(depth);
    return true;
  }
  // Writes the subtree of an internal node whose path from the root is code (depth bits).
  bool Walk(long k, uint64_t code, int depth) {
    if (depth >= 64) return false;
    long l = t.left[k], r = t.right[k];
    uint64_t one = uint64_t(1) << depth;
    if (t.IsLeaf(l) && t.IsLeaf(r)) {
      Node(3, t.symbol[l]);
      WriteLE16(out + pos, t.symbol[r]);
      pos += 2;
      return Leaf(l, code, depth + 1) && Leaf(r, code | one, depth + 1);
    }
    if (t.IsLeaf(l)) {
      Node(2, t.symbol[l]);
      return Leaf(l, code, depth + 1) && Walk(r, code | one, depth + 1);
    }
    if (t.IsLeaf(r)) {
      Node(1, t.symbol[r]);
      return Leaf(r, code | one, depth + 1) && Walk(l, code, depth + 1);
    }
    if (t.bytes[l] > 0xFFFF) return false;
    Node(0, uint32_t(t.bytes[l]));
    return Walk(l, code, depth + 1) && Walk(r, code | one, depth + 1);
  }
};

}  // namespace

CHuffmanCode::~CHuffmanCode() {
  free(counts);
  free(tree);
  free(codes);
  free(lengths);
}

bool CHuffmanCode::Count(const wchar_t *text) {
  if (!counts) {
    counts = static_cast<uint64_t *>(calloc(kSymbols, sizeof(uint64_t)));
    if (!counts) return false;
  }
  for (const wchar_t *p = text; p && *p; ++p, ++total) ++counts[unsigned(*p) & 0xFFFF];
  ++counts[0];
  ++total;
  return true;
}

bool CHuffmanCode::Build() {
  free(tree);
  free(codes);
  free(lengths);
  tree = nullptr;
  treeSize = 0;
  codes = static_cast<uint64_t *>(calloc(kSymbols, sizeof(uint64_t)));
  lengths = static_cast<unsigned char *>(calloc(kSymbols, 1));
  auto *leaves = static_cast<TLeaf *>(malloc(size_t(kSymbols + 1) * sizeof(TLeaf)));
  if (!codes || !lengths || !leaves) {
    free(leaves);
    return false;
  }
  long n = 0;
  for (long c = 0; counts && c < kSymbols; ++c)
    if (counts[c]) leaves[n++] = {counts[c], unsigned(c)};
  if (n == 0) leaves[n++] = {0, 0};
  if (n == 1) leaves[n++] = {0, leaves[0].symbol == 0 ? 1u : 0u};
  qsort(leaves, size_t(n), sizeof(TLeaf), CompareLeaves);

  TCodeTree t;
  bool ok = t.Allocate(n);
  if (ok) {
    for (long k = 0; k < n; ++k) {
      t.weight[k] = leaves[k].weight;
      t.symbol[k] = leaves[k].symbol;
      t.left[k] = t.right[k] = -1;
      t.bytes[k] = 0;
    }
    t.leaves = t.nodes = n;
    Join(t);
    long root = t.nodes - 1;
    tree = static_cast<unsigned char *>(malloc(size_t(t.bytes[root])));
    ok = tree != nullptr;
    if (ok) {
      TSerialiser s{t, tree, 0, codes, lengths};
      ok = s.Walk(root, 0, 0);
      treeSize = ok ? s.pos : 0;
    }
  }
  free(leaves);
  if (!ok) {
    free(tree);
    tree = nullptr;
  }
  return ok;
}

bool DataAddString(CZQListBinaryBlob &blob, const wchar_t *text, const CHuffmanCode *code) {
  if (!code) {
    unsigned char unit[2];
    for (const wchar_t *p = text; p && *p; ++p) {
      WriteLE16(unit, uint32_t(*p));
      if (!blob.Add(unit, 2)) return false;
    }
    WriteLE16(unit, 0);
    return blob.Add(unit, 2);
  }
  unsigned char byte = 0;
  int used = 0;
  const wchar_t *p = text;
  for (;;) {
    unsigned c = p && *p ? unsigned(*p) & 0xFFFF : 0;
    int length = code->Length(c);
    if (length == 0) return false;
    uint64_t bits = code->Code(c);
    for (int k = 0; k < length; ++k) {
      byte |= static_cast<unsigned char>(((bits >> k) & 1) << used);
      if (++used == 8) {
        if (!blob.AddByte(byte)) return false;
        byte = 0;
        used = 0;
      }
    }
    if (c == 0) break;
    ++p;
  }
  return used == 0 || blob.AddByte(byte);
}
