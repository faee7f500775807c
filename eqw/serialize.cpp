// The serialised form of a tree: records written by each node class (its type code, its own data,
// its children and a 0 unit), the header with the editor attributes, the cursor path, and the
// escaping that keeps every unit of the string at 32 or above.
//
// Reading checks every count, size and shape against the data before it allocates, and reports a
// damaged string as a failure rather than a partial tree.
#include "eqw/serialize.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "eqw/editable_string.h"
#include "eqw/hooks.h"
#include "eqw/nodes/big_operators.h"
#include "eqw/nodes/bitmap.h"
#include "eqw/nodes/bracket.h"
#include "eqw/nodes/delimited.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/matrix.h"
#include "eqw/nodes/cases.h"
#include "eqw/nodes/templates.h"
#include "eqw/nodes/text.h"
#include "eqw/richtext/records.h"
#include "eqw/serialize_reader.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

namespace {

constexpr unsigned short kBackslash = 92;
constexpr const char kEscapes[] = "0123456789abcdefghijklmnopqrstuv";
constexpr int kLastCode = Eqw5Dynamic;
// Deeper nesting than any editor builds is damage; it also bounds the reader's recursion.
constexpr int kMaxDepth = 512;

}  // namespace

// Makes room for k more units, doubling the capacity, so that a large tree is written in linear
// time.
void EqwReserve(CEditableZqString& out, long k) {
  if (out.length + k <= out.capacity) return;
  out.SetCapacity(std::max(2 * out.capacity, out.length + k + 64));
}

void EqwAppend32(CEditableZqString& out, unsigned long value) {
  out.Append(static_cast<unsigned short>(value & 0xFFFF));
  out.Append(static_cast<unsigned short>((value >> 16) & 0xFFFF));
}

// A text as its count of units and the units (a character above U+FFFF as a surrogate pair).
void EqwAppendText(CEditableZqString& out, const CEditableWString& text) {
  const long units = ZqUnitCount(text.buffer, text.length);
  EqwReserve(out, units + 2);
  EqwAppend32(out, static_cast<unsigned long>(units));
  out.AppendWide(text, 0, static_cast<unsigned long>(text.length));
}

void EqwSerializeChildren(const CEqw5Node* node, CEditableZqString& out) {
  for (CEqw5Node* c = node->firstChild; c; c = c->next) c->Serialize(out);
  EqwReserve(out, 1);
  out.Append(0);
}

// ---- Writers (the node classes' record slot) ----

void CEqw5Node::Serialize(CEditableZqString& out) const {
  EqwReserve(out, 2);
  out.Append(static_cast<unsigned short>(GetType()));
  EqwSerializeChildren(this, out);
}

void CEqw5NodeText::Serialize(CEditableZqString& out) const {
  EqwReserve(out, 1);
  out.Append(static_cast<unsigned short>(Eqw5Text));
  EqwAppendText(out, text);
}

void CEqw5NodePowerText::Serialize(CEditableZqString& out) const {
  out.Append(static_cast<unsigned short>(Eqw5PowerText));
  EqwAppendText(out, text);
}

void CEqw5NodeBracket::Serialize(CEditableZqString& out) const {
  out.Append(static_cast<unsigned short>(Eqw5Bracket));
  static const wchar_t kinds[] = L"(){}";
  if (kind >= 0 && kind <= 3) out.Append(static_cast<unsigned short>(kinds[kind]));
}

// The delimiters are stored as whole 16-bit characters: a character up to U+00FF is stored as it
// always was, and one above it keeps its identity instead of being cut to one byte.
void CEqw5NodeContainer::Serialize(CEditableZqString& out) const {
  EqwReserve(out, 4);
  out.Append(static_cast<unsigned short>(Eqw5Container));
  out.Append(static_cast<unsigned short>(open & 0xFFFF));
  out.Append(static_cast<unsigned short>(close & 0xFFFF));
  EqwSerializeChildren(this, out);
}

void CEqw5NodeMatrix::Serialize(CEditableZqString& out) const {
  EqwReserve(out, 8);
  out.Append(static_cast<unsigned short>(Eqw5Matrix));
  out.Append(withAccessories ? L'E' : L'R');
  EqwAppend32(out, columns);
  EqwAppend32(out, rows);
  EqwSerializeChildren(this, out);
}

void CEqw5NodeMatrixEditing::Serialize(CEditableZqString& out) const {
  out.Append(static_cast<unsigned short>(Eqw5MatrixEditing));
  out.Append(operation == RowAccessory ? L'R' : (operation == ColumnAccessory ? L'C' : L'/'));
  out.Append(0);
}

void CEqw5NodeBitmap::Serialize(CEditableZqString& out) const {
  out.Append(static_cast<unsigned short>(Eqw5Bitmap));
  long w = picture ? picture->width : 0, h = picture ? picture->height : 0;
  EqwReserve(out, (w + 1) * h + 8);
  EqwAppend32(out, static_cast<unsigned long>(w));
  EqwAppend32(out, static_cast<unsigned long>(h));
  out.Append(10);
  unsigned background = GetColorBG();
  for (long r = 0; r < h; ++r) {
    for (long c = 0; c < w; ++c) out.Append(picture->GetPixel(c, r) != background ? 64 : 46);
    out.Append(10);
  }
  EqwAppendText(out, text);
}

void CEqw5NodeDynamic::Serialize(CEditableZqString& out) const { out.Append(static_cast<unsigned short>(Eqw5Dynamic)); }

// ---- Readers ----

namespace {

CEqw5Node* ReadRecord(TEqwReader& in);

// Reads child records up to their 0 unit; false on any damage.
bool ReadChildren(TEqwReader& in, CEqw5Node* node) {
  // The children are linked behind the last one read, so a long line reads in linear time.
  CEqw5Node* last = nullptr;
  for (;;) {
    if (in.p >= in.end) return false;
    if (*in.p == 0) {
      ++in.p;
      return true;
    }
    CEqw5Node* child = ReadRecord(in);
    if (!child) return false;
    child->parent = node;
    child->previous = last;
    if (last)
      last->next = child;
    else
      node->firstChild = child;
    last = child;
  }
}

// How the children of a class must look.
enum EChildren { NoChildren, SlotLines, LineContent, MatrixCells, Paragraphs, ParagraphLines, Words };

struct TRecordKind {
  // Makes the node from its own data (the position is behind the code unit); null on damage.
  CEqw5Node* (*read)(TEqwReader& in);
  EChildren children;
  int minChildren;
  int maxChildren;  // -1: any number
};

template <typename T>
CEqw5Node* Bare(TEqwReader&) {
  T prototype;
  return prototype.CloneNode();
}

CEqw5Node* ReadLine(TEqwReader&) { return new CEqw5NodeLine; }

CEqw5Node* ReadText(TEqwReader& in) {
  CEditableWString text;
  if (!in.Text(text)) return nullptr;
  return new CEqw5NodeText(text);
}

CEqw5Node* ReadPowerText(TEqwReader& in) {
  CEditableWString text;
  if (!in.Text(text)) return nullptr;
  return new CEqw5NodePowerText(text.c_str(), static_cast<unsigned long>(text.length));
}

CEqw5Node* ReadBracket(TEqwReader& in) {
  unsigned short u = 0;
  if (!in.Unit(u)) return nullptr;
  static const wchar_t kinds[] = L"(){}";
  for (int k = 0; k < 4; ++k)
    if (u == kinds[k]) return new CEqw5NodeBracket(k);
  return nullptr;
}

CEqw5Node* ReadRoot(TEqwReader&) {
  CEqw5NodeRoot prototype(nullptr);
  return prototype.CloneNode();
}

CEqw5Node* ReadContainer(TEqwReader& in) {
  unsigned short open = 0, close = 0;
  if (!in.Unit(open) || !in.Unit(close)) return nullptr;
  return new CEqw5NodeContainer(open, close, TEqwBare{});
}

CEqw5Node* ReadUnit(TEqwReader&) { return new CEqw5NodeUnit(TEqwBare{}); }
CEqw5Node* ReadString(TEqwReader&) { return new CEqw5NodeString(TEqwBare{}); }
CEqw5Node* ReadQuote(TEqwReader&) { return new CEqw5NodeQuote(TEqwBare{}); }
CEqw5Node* ReadBackQuote(TEqwReader&) { return new CEqw5NodeBackQuote(TEqwBare{}); }

CEqw5Node* ReadMatrix(TEqwReader& in) {
  unsigned short mark = 0;
  unsigned long columns = 0, rows = 0;
  if (!in.Unit(mark) || !in.Value32(columns) || !in.Value32(rows)) return nullptr;
  // Every cell takes at least three units (a line code, a text record and its end), so a shape
  // larger than the data cannot be complete.
  unsigned long long cells =
      static_cast<unsigned long long>(columns) * static_cast<unsigned long long>(rows ? rows : 1);
  if (columns == 0 || cells > static_cast<unsigned long long>(in.Remaining()) / 3) return nullptr;
  return CEqw5NodeMatrix::NewBare(mark == L'E', columns, rows);
}

CEqw5Node* ReadMatrixEditing(TEqwReader& in) {
  unsigned short u = 0;
  if (!in.Unit(u)) return nullptr;
  auto operation = u == L'R'   ? CEqw5NodeMatrixEditing::RowAccessory
                   : u == L'C' ? CEqw5NodeMatrixEditing::ColumnAccessory
                               : CEqw5NodeMatrixEditing::CornerAccessory;
  return new CEqw5NodeMatrixEditing(operation);
}

CEqw5Node* ReadBitmap(TEqwReader& in) {
  unsigned long w = 0, h = 0;
  unsigned short u = 0;
  if (!in.Value32(w) || !in.Value32(h) || !in.Unit(u) || u != 10) return nullptr;
  unsigned long long needed = (static_cast<unsigned long long>(w) + 1) * h;
  if (needed > static_cast<unsigned long long>(in.Remaining())) return nullptr;
  const unsigned short* rows = in.p;
  for (unsigned long r = 0; r < h; ++r)
    if (rows[r * (w + 1) + w] != 10) return nullptr;
  in.p += needed;
  CEditableWString text;
  if (!in.Text(text)) return nullptr;
  Cbitmap* picture = nullptr;
  if (w && h) {
    picture = new Cbitmap(nullptr, 0, 0, static_cast<long>(w), static_cast<long>(h));
    if (!picture->pixels) {
      delete picture;
      return nullptr;
    }
    unsigned background = GetColorBG(), foreground = GetColorFG();
    for (unsigned long r = 0; r < h; ++r)
      for (unsigned long c = 0; c < w; ++c)
        picture->pixels[r * w + c] = rows[r * (w + 1) + c] == 64 ? foreground : background;
  }
  return new CEqw5NodeBitmap(picture, text.c_str());
}

CEqw5Node* ReadDynamic(TEqwReader&) { return new CEqw5NodeDynamic(nullptr); }

// Indexed by type code. The parser's holder (0) has no reader: such a record is damage.
const TRecordKind kRecordKinds[kLastCode + 1] = {
    /* 0 */ {nullptr, NoChildren, 0, 0},
    /* 1 line */ {ReadLine, LineContent, 1, -1},
    /* 2 text */ {ReadText, NoChildren, 0, 0},
    /* 3 string */ {ReadString, SlotLines, 1, 1},
    /* 4 quote */ {ReadQuote, SlotLines, 1, 1},
    /* 5 back quote */ {ReadBackQuote, SlotLines, 1, 1},
    /* 6 bracket */ {ReadBracket, NoChildren, 0, 0},
    /* 7 power */ {Bare<CEqw5NodePower>, SlotLines, 1, 1},
    /* 8 where */ {Bare<CEqw5NodeWhere>, SlotLines, 1, 1},
    /* 9 fraction */ {Bare<CEqw5NodeFraction>, SlotLines, 2, 2},
    /* 10 root */ {ReadRoot, SlotLines, 1, 2},
    /* 11 integral */ {Bare<CEqw5NodeIntegral>, SlotLines, 4, 4},
    /* 12 sigma */ {Bare<CEqw5NodeSigma>, SlotLines, 4, 4},
    /* 13 derivative */ {Bare<CEqw5NodeDerivative>, SlotLines, 2, 2},
    /* 14 abs */ {Bare<CEqw5NodeAbs>, SlotLines, 1, 1},
    /* 15 piecewise */ {Bare<CEqw5NodeCases>, SlotLines, 2, -1},
    /* 16 matrix */ {ReadMatrix, MatrixCells, 1, -1},
    /* 17 matrix editing */ {ReadMatrixEditing, NoChildren, 0, 0},
    /* 18 logb */ {Bare<CEqw5NodeLogb>, SlotLines, 2, 2},
    /* 19 limit */ {Bare<CEqw5NodeLimit>, SlotLines, 3, 4},
    /* 20 bitmap */ {ReadBitmap, NoChildren, 0, 0},
    /* 21 document */ {ReadDocumentRecord, Paragraphs, 1, -1},
    /* 22 paragraph */ {ReadParagraphRecord, ParagraphLines, 1, -1},
    /* 23 paragraph line */ {ReadParagraphLineRecord, Words, 1, -1},
    /* 24 formatted text */ {ReadFormattedTextRecord, NoChildren, 0, 0},
    /* 25 power text */ {ReadPowerText, NoChildren, 0, 0},
    /* 26 container */ {ReadContainer, SlotLines, 1, 1},
    /* 27 unit */ {ReadUnit, SlotLines, 1, 1},
    /* 28 product */ {Bare<CEqw5NodeProduct>, SlotLines, 4, 4},
    /* 29 dynamic */ {ReadDynamic, NoChildren, 0, 0},
};
static_assert(sizeof(kRecordKinds) / sizeof(kRecordKinds[0]) == 30, "one row per type code");

bool IsRichText(EEqw5NodeType t) { return t >= Eqw5Document && t <= Eqw5FormattedText; }

// Every child is of the type.
bool AllOfType(const CEqw5Node* node, EEqw5NodeType type) {
  for (CEqw5Node* c = node->firstChild; c; c = c->next)
    if (c->GetType() != type) return false;
  return true;
}

// A line holds texts and other nodes alternately, beginning and ending with a plain text.
bool IsLineContent(const CEqw5Node* line) {
  bool wantText = true;
  for (CEqw5Node* c = line->firstChild; c; c = c->next) {
    EEqw5NodeType t = c->GetType();
    bool text = t == Eqw5Text;
    if (text != wantText) return false;
    if (!text && (t == Eqw5Line || t == Eqw5MatrixEditing || IsRichText(t))) return false;
    wantText = !wantText;
  }
  return !wantText;
}

bool HasValidChildren(const CEqw5Node* node, const TRecordKind& kind) {
  int count = node->GetChildrenCount();
  if (count < kind.minChildren || (kind.maxChildren >= 0 && count > kind.maxChildren)) return false;
  switch (kind.children) {
    case NoChildren:
      return count == 0;
    case SlotLines:
      for (CEqw5Node* c = node->firstChild; c; c = c->next)
        if (c->GetType() != Eqw5Line) return false;
      return node->GetType() != Eqw5Piecewise || count % 2 == 0;
    case LineContent:
      return IsLineContent(node);
    case MatrixCells:
      return static_cast<const CEqw5NodeMatrix*>(node)->HasValidShape();
    case Paragraphs:
      return AllOfType(node, Eqw5Paragraph);
    case ParagraphLines:
      return AllOfType(node, Eqw5ParagraphLine);
    case Words:
      // Words, and the maths lines typed into rich text.
      for (CEqw5Node* c = node->firstChild; c; c = c->next)
        if (c->GetType() != Eqw5FormattedText && c->GetType() != Eqw5Line) return false;
      return true;
  }
  return false;
}

CEqw5Node* ReadRecord(TEqwReader& in) {
  unsigned short code = 0;
  if (!in.Unit(code) || code > kLastCode || !kRecordKinds[code].read) return nullptr;
  if (in.depth >= kMaxDepth) return nullptr;
  const TRecordKind& kind = kRecordKinds[code];
  CEqw5Node* node = kind.read(in);
  if (!node) return nullptr;
  if (kind.children != NoChildren || code == Eqw5MatrixEditing) {
    ++in.depth;
    bool read = ReadChildren(in, node);
    --in.depth;
    if (!read) {
      delete node;
      return nullptr;
    }
  }
  // A limit stored before it had a direction slot gains an empty one.
  if (code == Eqw5Limit && node->GetChildrenCount() == 3) CEqw5NodeLine::NewEmpty()->AttachToParent(node, -1);
  if (!HasValidChildren(node, kind)) {
    delete node;
    return nullptr;
  }
  return node;
}

// ---- Escaping ----

unsigned short* EscapeUnits(const CEditableZqString& raw) {
  long n = 1;
  for (long i = 0; i < raw.length; ++i) n += (raw.buffer[i] < 32 || raw.buffer[i] == kBackslash) ? 2 : 1;
  unsigned short* out = static_cast<unsigned short*>(malloc(sizeof(unsigned short) * n));
  if (!out) return nullptr;
  unsigned short* q = out;
  for (long i = 0; i < raw.length; ++i) {
    unsigned short u = raw.buffer[i];
    if (u < 32) {
      *q++ = kBackslash;
      *q++ = static_cast<unsigned short>(kEscapes[u]);
    } else if (u == kBackslash) {
      *q++ = kBackslash;
      *q++ = kBackslash;
    } else {
      *q++ = u;
    }
  }
  *q = 0;
  return out;
}

std::vector<unsigned short> Unescape(const unsigned short* s) {
  std::vector<unsigned short> out;
  for (; *s; ++s) {
    if (*s != kBackslash) {
      out.push_back(*s);
      continue;
    }
    unsigned short next = s[1];
    if (next == kBackslash) {
      out.push_back(kBackslash);
      ++s;
      continue;
    }
    unsigned short value = 63;
    for (int i = 0; i < 32; ++i)
      if (next == static_cast<unsigned short>(kEscapes[i])) value = static_cast<unsigned short>(i);
    out.push_back(value);
    if (next) ++s;
  }
  return out;
}

// ---- Header ----

wchar_t DisplayLetter(int display) {
  static const wchar_t letters[] = L"21QED";
  return letters[display < 0 ? 0 : (display > 4 ? 4 : display)];
}

wchar_t ResolvedDisplayLetter(int display) {
  if (display == CEqw5Tree::DisplayFollowEntry) {
    long entry = EqwEntryMode();
    return entry == 0 ? L'2' : (entry == 2 ? L'Q' : L'1');
  }
  if (display >= CEqw5Tree::DisplayFollowTextbook) return EqwTextbookDisplay() ? L'2' : L'1';
  return DisplayLetter(display);
}

int LetterValue(unsigned short u, const wchar_t* letters) {
  for (int i = 0; letters[i]; ++i)
    if (u == letters[i]) return i;
  return -1;
}

}  // namespace

CEqw5Node* EqwReadNodeRecord(const unsigned short*& position, const unsigned short* end) {
  TEqwReader in{position, end, 0};
  CEqw5Node* node = ReadRecord(in);
  if (node) position = in.p;
  return node;
}

unsigned short* CEqw5Tree::Serialize() const {
  if (!root) return nullptr;
  CCursor at = cursor;
  if (!at.node() || at.node()->GetRoot() != root) at = CCursor(CEqw5NodeText::FindFirstTextNode(root), 0);
  if (!at.node()) return nullptr;
  CEditableZqString raw;
  raw.Append(editor.showCursor ? L'C' : L'c');
  raw.Append(editor.allowSelection ? L'S' : L's');
  raw.Append(editor.writable ? L'W' : L'R');
  if (editor.contentKind >= 0 && editor.contentKind <= 2)
    raw.Append(static_cast<unsigned short>(L"ETD"[editor.contentKind]));
  raw.Append(DisplayLetter(editor.expressionDisplay));
  raw.Append(ResolvedDisplayLetter(editor.expressionDisplay));
  raw.Append(static_cast<unsigned short>(L"0123456789abcdef"[editor.alignment & 0xF]));
  EqwAppend32(raw, static_cast<unsigned long>(editor.expressionFont) & 0xFFFFFFFFUL);
  root->Serialize(raw);
  std::vector<unsigned long> path;
  for (const CEqw5Node* n = at.node(); n && n != root; n = n->parent)
    path.push_back(static_cast<unsigned long>(n->GetChildNumber()));
  EqwReserve(raw, 2 * static_cast<long>(path.size()) + 8);
  EqwAppend32(raw, path.size());
  for (auto it = path.rbegin(); it != path.rend(); ++it) EqwAppend32(raw, *it);
  EqwAppend32(raw, static_cast<unsigned long>(at.offset));
  return EscapeUnits(raw);
}

CEqw5Tree* CEqw5Tree::Deserialize(const unsigned short* units) {
  if (!units || !units[0]) return nullptr;
  std::vector<unsigned short> data = Unescape(units);
  const unsigned short* p = data.data();
  const unsigned short* end = p + data.size();
  if (data.size() < 9) return nullptr;
  int kind = LetterValue(p[3], L"ETD");
  int display = LetterValue(p[4], L"21QED");
  int alignment = LetterValue(p[6], L"0123456789");
  if (alignment < 0) {
    unsigned short u = p[6];
    if (u >= L'A' && u <= L'Z') alignment = 10 + (u - L'A');
    if (u >= L'a' && u <= L'z') alignment = 10 + (u - L'a');
  }
  if ((p[0] != L'C' && p[0] != L'c') || (p[1] != L'S' && p[1] != L's') || (p[2] != L'W' && p[2] != L'R') || kind < 0 ||
      display < 0 || LetterValue(p[5], L"21Q") < 0 || alignment < 0)
    return nullptr;
  Attributes::Editor attributes{};
  attributes.showCursor = p[0] == L'C';
  attributes.allowSelection = p[1] == L'S';
  attributes.writable = p[2] == L'W';
  attributes.contentKind = kind;
  attributes.expressionDisplay = static_cast<ExpressionDisplay>(display);
  attributes.alignment = static_cast<Alignment>(alignment);
  attributes.expressionFont = static_cast<int32_t>(static_cast<uint32_t>(p[7]) | (static_cast<uint32_t>(p[8]) << 16));
  attributes.editorOptions = 0;
  wchar_t storedResolved = p[5];
  p += 9;
  TEqwReader in{p, end, 0};
  CEqw5Node* root = ReadRecord(in);
  if (!root) return nullptr;
  CEqw5Tree* tree = new CEqw5Tree(attributes);
  tree->root = root;
  unsigned long depth = 0, offset = 0;
  CEqw5Node* node = root;
  // The root is a line for expressions and a document for text and documents.
  const EEqw5NodeType rootType = kind == 0 ? Eqw5Line : Eqw5Document;
  bool ok = root->GetType() == rootType && in.Value32(depth);
  for (unsigned long level = 0; ok && level < depth; ++level) {
    unsigned long stored = 0;
    ok = in.Value32(stored) && node->firstChild;
    if (!ok) break;
    long index = std::clamp(static_cast<long>(static_cast<int32_t>(stored)), -1000000L, 1000000L);
    node = node->GetChild(static_cast<int>(index));
    ok = node != nullptr;
  }
  CEqw5NodeText* text = ok ? AsText(node) : nullptr;
  ok = ok && text && in.Value32(offset) && offset <= static_cast<unsigned long>(text->Length());
  if (!ok) {
    delete tree;
    return nullptr;
  }
  tree->cursor.Set(*text, offset);
  tree->cursor.Normalize();
  if (kind == 0 && storedResolved != ResolvedDisplayLetter(attributes.expressionDisplay)) {
    wchar_t* written = tree->GetText(false);
    if (written && written[0]) tree->Set(written);
    free(written);
  }
  return tree;
}
