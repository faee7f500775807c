// The text-to-tree parser: one left-to-right pass of recursive descent with one token of
// look-ahead. Building, copied tokens are appended to the text node of the insertion cursor,
// which always stands at the end of its text, and templates are placed after it with a new empty
// text behind them, so every line keeps texts between its other nodes. Measuring runs the same
// grammar without nodes and records the levels and positions that text output asks about.
#include "eqw/build/parser.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "decimal/realtext.h"
#include "eqw/nodes/big_operators.h"
#include "eqw/nodes/bracket.h"
#include "eqw/nodes/delimited.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/matrix.h"
#include "eqw/nodes/cases.h"
#include "eqw/nodes/slots.h"
#include "eqw/nodes/templates.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "runtime/identifier.h"

namespace {

using CCursor = CEqw5Tree::CCursor;

// A slice of the source text: start points into the caller's buffer and owns nothing, so tokens
// are valid only while that buffer lives.
struct TToken {
  int kind = TokNone;
  const wchar_t* start = nullptr;
  long length = 0;
};

struct TReserved {
  const wchar_t* word;
  int kind;
};

// Matched against a whole name, by exact length and case, so FORK and for stay plain names. XOR
// shares a kind with OR, and MOD with *, because the grammar treats them alike.
constexpr TReserved kReserved[] = {
    {L"OR", TokOr},           {L"XOR", TokOr},           {L"AND", TokAnd},
    {L"NOT", TokNot},         {L"MOD", TokProduct},      {L"NTHROOT", TokNthRoot},
    {L"IF", TokKeyword},      {L"TO", TokKeyword},       {L"DO", TokKeyword},
    {L"END", TokKeyword},     {L"FOR", TokKeyword},      {L"THEN", TokKeyword},
    {L"ELSE", TokKeyword},    {L"CASE", TokKeyword},     {L"STEP", TokKeyword},
    {L"KILL", TokKeyword},    {L"VIEW", TokKeyword},     {L"BEGIN", TokKeyword},
    {L"WHILE", TokKeyword},   {L"UNTIL", TokKeyword},    {L"IFERR", TokKeyword},
    {L"BREAK", TokKeyword},   {L"LOCAL", TokKeyword},    {L"CHECK", TokKeyword},
    {L"REPEAT", TokKeyword},  {L"RETURN", TokKeyword},   {L"EXPORT", TokKeyword},
    {L"UNCHECK", TokKeyword}, {L"CONTINUE", TokKeyword},
};
static_assert(sizeof(kReserved) / sizeof(kReserved[0]) == 29, "6 operators and 23 keywords");

// Characters that are tokens of their own and end a name.
bool IsOwnToken(wchar_t c) {
  switch (c) {
    case L'\u2192':
    case L'\u2212':
    case L'\u221A':
    case L'\u2260':
    case L'\u2264':
    case L'\u2265':
    case L'\u00B2':
    case L'\uE004':
    case L'\u25B6':
      return true;
    default:
      return false;
  }
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// A line break is a blank like the others; statements end at a separator token or a keyword
// instead.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n'; }

// Deeper nesting than this is kept as characters.
constexpr int kMaxNesting = 200;

// One object parses one text. Each grammar method expects the current token to be unread by it,
// consumes what it knows and leaves the first foreign token to its caller. Tokens reach the line
// through Advance; a bare NextToken drops the token, which is how a template takes the place of
// its operator.
class CEqw5Parser {
 public:
  // A null source is read as empty text. The position is initialized from the member text, so text
  // has to stay declared before it.
  CEqw5Parser(const wchar_t* source, bool build, bool write)
      : text(source ? source : L""), building(build), writable(write), position(text) {
    // A decimal comma changes the tokens: "," then starts or continues a number and ";" separates
    // arguments, which leaves no statement separator.
    const wchar_t* decimal = CurrentNumberModes().decimalSeparator;
    commaDecimal = decimal && decimal[0] == L',';
  }
  ~CEqw5Parser() { delete root; }

  void ParseText();
  // Hands the tree to the caller and leaves null behind, so the destructor does not delete it.
  CEqw5NodeLine* TakeRoot() { return std::exchange(root, nullptr); }
  int FirstToken(unsigned long* length) {
    NextToken();
    if (length) *length = static_cast<unsigned long>(token.length);
    return token.kind;
  }

  // The loosest binding recorded so far; a smaller number binds more loosely. A plain operand
  // gives 16, a sum 9, a statement separator 0. For a+b*c the product records 10 and the sum then
  // lowers it to 9.
  int level = 99;
  // Offset in the source of the operand that reaches the end of the text. An enclosing operand
  // finishes later and overwrites an inner one, so (a+b) gives 0, not 3.
  unsigned long lastOperandStart = 0;
  TToken lastToken;

 private:
  // Tokens.
  void NextToken();
  void ReadToken();
  long NumberLength(const wchar_t* p) const;
  void Append(const wchar_t* chars, long n);
  void Copy() { Append(token.start, token.length); }
  void Advance() {
    Copy();
    NextToken();
  }
  void Min(int n) {
    if (level > n) level = n;
  }
  // A closed group counts as one operand, so looser operators inside it are forgotten: (a+b)*c
  // goes 9, 16, 10. Because of this the binary operators call Min after their right operand;
  // called before it, the 9 of a+(b) would be lost. Levels 0 to 2 stay as they are.
  void GroupEnd() {
    if (level >= 3) level = 16;
  }
  // Closing brackets are not included, so loops that run until this holds have to deal with them
  // separately.
  bool EndsStatement() const {
    return token.kind == TokEnd || token.kind == TokKeyword || token.kind == TokStatementSeparator;
  }

  // Grammar.
  void Statements();
  void Statement();
  void Items();
  void Store();
  void Relation();
  void Where();
  void Or();
  void And();
  void Not();
  void Sum();
  void Product();
  void Signed();
  void Power();
  void Root();
  void Postfix();
  void Primary();
  void Group(bool brace);
  void LooseClosing();
  void Vector();
  void Matrix();
  void String();
  void Call(const CCursor& nameStart, const wchar_t* name, long nameLength);
  // Parses store-level items until one consumes something (stops on the same token otherwise).
  void StoreOnce();

  // Building.
  CCursor OperandStart() const { return itemStartSet ? itemStart : insertCursor; }
  // Takes ownership of node. Lines and texts are dissolved into the current line and deleted, so
  // the pointer must not be used afterwards for those two.
  void PlaceNode(CEqw5Node* node);
  CEqw5NodeLine* CutRange(const CCursor& from, const CCursor& to);
  // Places node and moves the insertion cursor into its slot; returns the text after the node.
  CEqw5NodeText* EnterSlot(CEqw5Node* node, CEqw5Node* slot);
  void Leave(CEqw5NodeText* after) { insertCursor = CCursor(after, after->Length()); }
  void MoveInto(CEqw5Node* line);
  void BuildCall(const CCursor& nameStart, const wchar_t* name, long nameLength,
                 std::vector<std::pair<CCursor, CCursor>>& arguments);

  const wchar_t* text;
  bool building;
  bool writable;
  bool commaDecimal = false;
  const wchar_t* position;
  TToken token;
  CEqw5NodeLine* root = nullptr;
  CCursor insertCursor;
  // Where a closing bracket without an opening one begins its operand. Items sets it just before
  // parsing the bracket, Product and Power read it through OperandStart, and Primary clears it.
  CCursor itemStart;
  bool itemStartSet = false;
  // Nesting of the recursive levels: brackets, exponents and roots nest the descent.
  int nesting = 0;

  // Counts one level of nesting while it lives; Deep() tells whether the limit is passed.
  struct TNested {
    explicit TNested(int& n) : n(n) { ++n; }
    ~TNested() { --n; }
    int& n;
  };
  bool TooDeep() const { return nesting > kMaxNesting; }
  // Beyond the nesting limit a token is copied as a plain character, so that any text parses
  // within a bounded stack.
  void CopyAsPlain() {
    // The tokens that end a statement are left alone, since the calling loops stop on them.
    if (!EndsStatement()) Advance();
  }
};

// ---- Tokens ----

void CEqw5Parser::Append(const wchar_t* chars, long n) {
  // Without a node under the cursor, or when only measuring, the characters are dropped, so the
  // grammar can call this unconditionally.
  if (!building || n <= 0 || !insertCursor.node()) return;
  CEqw5NodeText* t = insertCursor.node();
  t->text.Append(chars, n);
  t->Invalidate();
  // Putting the cursor back at the end of the text keeps the rule that PlaceNode depends on: a
  // node is attached behind the text without splitting it.
  insertCursor.offset = t->Length();
}

// Expects p at a digit, "." or ",". With a decimal point, 12.5E-3 is one number of 7 characters,
// while 1.2.3 ends after 1.2 and leaves .3 as the next number.
long CEqw5Parser::NumberLength(const wchar_t* p) const {
  const wchar_t* q = p;
  wchar_t decimal = commaDecimal ? L',' : L'.';
  if (IsDigit(*q)) {
    while (IsDigit(*q)) ++q;
    if (*q == decimal) ++q;
  } else {
    ++q;  // a leading "." or decimal ","
  }
  while (IsDigit(*q)) ++q;
  const wchar_t* e = nullptr;
  if (*q == L'E' || *q == L'e' || *q == L'\u1D07')
    e = q + 1;
  else if (q[0] == L'\u2081' && q[1] == L'\u2080' && q[2] == L'^')
    e = q + 3;
  // The exponent mark belongs to the number even when no digits follow, so 2E has length 2 and 2E+
  // has length 3.
  if (e) {
    q = e;
    if (*q == L'+' || *q == L'-' || *q == L'\u2212') ++q;
    while (IsDigit(*q)) ++q;
  }
  return q - p;
}

// Skipped blanks are copied at the cursor before the next token is read, so they land wherever the
// cursor stands at that moment. Templates therefore enter their slot first and call this
// afterwards.
void CEqw5Parser::NextToken() {
  const wchar_t* blanks = position;
  while (IsBlank(*position)) ++position;
  Append(blanks, position - blanks);
  ReadToken();
  if (token.kind != TokEnd) lastToken = token;
}

void CEqw5Parser::ReadToken() {
  const wchar_t* p = position;
  // The defaults cover a character no rule knows: it becomes a one-character token, so reading
  // moves on. At the end of the text the length is 0, and reading again gives TokEnd again.
  token.start = p;
  token.length = 1;
  wchar_t c = p[0], d = c ? p[1] : 0;
  int kind = TokOther;
  auto two = [&](int k) {
    kind = k;
    token.length = 2;
  };
  // Order matters in this chain. Two-character operators come before their first characters, and
  // .* ./ and .^ come before numbers, because a lone "." would start a number.
  if (c == 0) {
    kind = TokEnd;
    token.length = 0;
  } else if (c == L':' && d == L'=') {
    two(TokStore);
  } else if (c == L'<' && (d == L'=' || d == L'>')) {
    two(TokRelation);
  } else if ((c == L'=' || c == L'>') && d == L'=') {
    two(TokRelation);
  } else if (c == L'.' && (d == L'*' || d == L'/')) {
    two(TokProduct);
  } else if (c == L'.' && d == L'^') {
    two(TokElementPower);
  } else if (c == L'\u25B6' && (d == L'_' || d == L'*')) {
    two(TokPostfix);
  } else if (IsDigit(c) || c == L'.' || (c == L',' && commaDecimal)) {
    kind = TokNumber;
    token.length = NumberLength(p);
  } else if (c == L'"') {
    // A string without a closing quote runs to the end of the text. The length counts the opening
    // quote and, if present, the closing one: "ab" has 4 characters, "ab without its end has 3.
    kind = TokString;
    const wchar_t* q = p + 1;
    while (*q && *q != L'"') ++q;
    token.length = (q - p) + (*q ? 1 : 0);
  } else {
    switch (c) {
      case L'\u25B6':
        kind = TokStore;
        break;
      case L'\u2192':
      case L'\u2260':
      case L'\u2264':
      case L'\u2265':
      case L'<':
      case L'=':
      case L'>':
        kind = TokRelation;
        break;
      case L'|':
        kind = TokWhere;
        break;
      case L'+':
      case L'-':
        kind = TokPlusMinus;
        break;
      case L'\u2212':
        kind = TokNegation;
        break;
      case L'*':
        kind = TokProduct;
        break;
      case L'/':
        kind = TokDivision;
        break;
      case L'\'':
        kind = TokApostrophe;
        break;
      case L'^':
        kind = TokPower;
        break;
      case L'\u221A':
        kind = TokSquareRoot;
        break;
      case L'!':
      case L'`':
        kind = TokPostfix;
        break;
      case L'\u00B2':
      case L'\uE004':
        kind = TokSquare;
        break;
      case L'_':
        kind = TokUnit;
        break;
      case L',':
        kind = TokArgumentSeparator;
        break;
      case L';':
        kind = commaDecimal ? TokArgumentSeparator : TokStatementSeparator;
        break;
      case L'(':
        kind = TokOpenParenthesis;
        break;
      case L')':
        kind = TokCloseParenthesis;
        break;
      case L'[':
        kind = TokOpenBracket;
        break;
      case L']':
        kind = TokCloseBracket;
        break;
      case L'{':
        kind = TokOpenBrace;
        break;
      case L'}':
        kind = TokCloseBrace;
        break;
      // These symbols are names of one character, so that a following parenthesis makes them calls
      // and BuildCall can turn them into templates.
      case L'\u2202':
      case L'\u222B':
      case L'\u03A3':
        kind = TokName;
        break;
      default: {
        // The identifier scan may run across symbols that are operators here, so the name is cut
        // at the first of them: x→y gives the name x.
        long n = FindEndOfValidIdentifier(p, 0);
        for (long i = 0; i < n; ++i) {
          if (IsOwnToken(p[i])) {
            n = i;
            break;
          }
        }
        if (n <= 0) break;
        kind = TokName;
        token.length = n;
        for (const TReserved& r : kReserved) {
          if (static_cast<long>(wcslen(r.word)) == n && wcsncmp(r.word, p, n) == 0) {
            kind = r.kind;
            break;
          }
        }
      }
    }
  }
  token.kind = kind;
  position = p + token.length;
}

// ---- Building helpers ----

void CEqw5Parser::PlaceNode(CEqw5Node* node) {
  if (!node) return;
  if (node->GetType() == Eqw5Line) {
    while (CEqw5Node* child = node->firstChild) {
      // The child is detached first because placing it may delete it or attach it elsewhere; the
      // loop then takes the new first child.
      child->Detach();
      PlaceNode(child);
    }
    delete node;
    return;
  }
  if (node->GetType() == Eqw5Text) {
    CEqw5NodeText* t = static_cast<CEqw5NodeText*>(node);
    Append(t->text.c_str(), t->Length());
    delete node;
    return;
  }
  CEqw5NodeText* at = insertCursor.node();
  CEqw5NodeText* after = new CEqw5NodeText();
  node->AttachAfter(at);
  after->AttachAfter(node);
  insertCursor = CCursor(after, 0);
}

// Moves the content between two cursors of the same line into a new line owned by the caller. The
// start text survives and takes over what follows the range; the end text is deleted when it is a
// different node. Cursors held on that end text become invalid, apart from the insertion cursor,
// which is corrected here.
CEqw5NodeLine* CEqw5Parser::CutRange(const CCursor& from, const CCursor& to) {
  CEqw5NodeText* a = from.node();
  CEqw5NodeText* b = to.node();
  // An empty or reversed range gives an empty line and changes nothing. This is how /2 gets an
  // empty numerator.
  if (!a || !b || a->parent != b->parent || (a == b && from.offset >= to.offset) || a->ComparePosition(*b) > 0)
    return CEqw5NodeLine::NewEmpty();
  long fromOffset = std::min<long>(from.offset, a->Length());
  long toOffset = std::min<long>(to.offset, b->Length());
  bool cursorInB = insertCursor.node() == b;
  long cursorOffset = insertCursor.offset;
  CEqw5NodeLine* cut = new CEqw5NodeLine;
  // Within one text the characters are copied before they are removed. Cutting 2 to 4 out of 1+23
  // leaves 1+, and an insertion cursor at 4 moves back to 2.
  if (a == b) {
    cut->AttachToParent(nullptr, 0);
    (new CEqw5NodeText(a->text.c_str() + fromOffset, static_cast<unsigned long>(toOffset - fromOffset)))
        ->AttachToParent(cut, -1);
    a->text.Remove(fromOffset, toOffset - fromOffset);
    a->Invalidate();
    if (cursorInB && cursorOffset >= toOffset) insertCursor.offset = cursorOffset - (toOffset - fromOffset);
    return cut;
  }
  (new CEqw5NodeText(a->text.c_str() + fromOffset, static_cast<unsigned long>(a->Length() - fromOffset)))
      ->AttachToParent(cut, -1);
  a->text.Truncate(fromOffset);
  a->Invalidate();
  if (a->next != b) a->next->AttachMultipleToParent(b, cut, -1);
  (new CEqw5NodeText(b->text.c_str(), static_cast<unsigned long>(toOffset)))->AttachToParent(cut, -1);
  // The rest of the end text is joined to the start text, so one text remains where the range was.
  // With the cut starting at 2 and ending at 3 in the end text, a cursor at 5 there becomes 4 in
  // the start text.
  a->text.Append(b->text.c_str() + toOffset, b->Length() - toOffset);
  delete b;
  if (cursorInB) insertCursor = CCursor(a, fromOffset + (cursorOffset - toOffset));
  return cut;
}

CEqw5NodeText* CEqw5Parser::EnterSlot(CEqw5Node* node, CEqw5Node* slot) {
  PlaceNode(node);
  // After placing, the cursor stands in the new text behind the node. It has to be remembered
  // before the cursor moves into the slot, since Leave needs it to get out again.
  CEqw5NodeText* after = insertCursor.node();
  MoveInto(slot);
  return after;
}

void CEqw5Parser::MoveInto(CEqw5Node* line) {
  CEqw5NodeText* t = CEqw5NodeText::FindLastTextNode(line);
  insertCursor = CCursor(t, t ? t->Length() : 0);
}

// ---- Slot clean-up and the depth limit ----

// Whether exactly one argument separator stands between the brackets at the top of the range.
bool IsSeparatedPair(CEqw5Node* line, CEqw5NodeBracket* open, CEqw5NodeBracket* close) {
  CEqw5Node* n = open ? open->next : line->firstChild;
  if (!n || n == close) return false;
  wchar_t separator = EqwArgumentSeparator();
  int separators = 0;
  for (; n && n != close; n = n->next) {
    if (CEqw5NodeBracket* b = AsBracket(n)) {
      if (b->kind != CEqw5NodeBracket::OpenParenthesis) return false;
      CEqw5NodeBracket* match = b->FindMatching();
      if (!match || match == close) return false;
      n = match;
      continue;
    }
    if (const CEqw5NodeText* t = AsText(n)) {
      for (long i = 0; i < t->Length(); ++i) {
        if (t->text.c_str()[i] == separator && ++separators > 1) return false;
      }
    }
  }
  return separators == 1;
}

bool IsParenthesis(CEqw5Node* n) {
  CEqw5NodeBracket* b = AsBracket(n);
  return b && (b->kind == CEqw5NodeBracket::OpenParenthesis || b->kind == CEqw5NodeBracket::CloseParenthesis);
}

// A template already groups its slot, so parentheses around the whole content are dropped: 1/(x+1)
// keeps x+1 below the bar. In (a)(b) the outer two do not match each other and stay, and so does a
// pair such as (a,b). A lone parenthesis at either end without a partner is dropped too. The
// insertion cursor must have left the slot, because its end texts may be deleted.
void CleanSlotBrackets(CEqw5Node* slot) {
  if (!slot || slot->GetChildrenCount() < 3) return;
  CEqw5Node* first = slot->firstChild;
  CEqw5Node* last = slot->LastChild();
  CEqw5NodeBracket* b1 =
      AsText(first) && AsText(first)->Length() == 0 && IsParenthesis(first->next) ? AsBracket(first->next) : nullptr;
  CEqw5NodeBracket* b2 = AsText(last) && AsText(last)->Length() == 0 && IsParenthesis(last->previous)
                             ? AsBracket(last->previous)
                             : nullptr;
  if (b1 && b2) {
    if (b1 != b2 && b1->FindMatching() == b2 && !IsSeparatedPair(slot, b1, b2)) {
      // The empty text goes together with the bracket next to it, so the text inside the bracket
      // becomes the new end of the slot.
      delete first;
      delete b1;
      delete b2;
      delete last;
    }
  } else if (b2) {
    if (!b2->FindMatching() && !IsSeparatedPair(slot, nullptr, b2)) {
      delete b2;
      delete last;
    }
  } else if (b1) {
    if (!b1->FindMatching() && !IsSeparatedPair(slot, b1, nullptr)) {
      delete first;
      delete b1;
    }
  }
}

void FlattenLine(CEqw5Node* line) {
  CEqw5NodeText* first = AsText(line->firstChild);
  if (!first) return;
  CEditableWString whole;
  // The written form is taken before the nodes are deleted, and then becomes the only content,
  // held by the first text.
  line->OutputText(whole, nullptr, false);
  while (first->next) delete first->next;
  first->text.Clear();
  first->text.Append(whole.c_str(), whole.length);
  first->Invalidate();
}

// The root counts as 1, a fraction on it as 2 and its slots as 3. The ninth fraction nested in
// another is thus at 18, where its slots are turned into characters.
void FlattenDeepLines(CEqw5Node* node, int depth) {
  if (depth <= 17) {
    for (CEqw5Node* c = node->firstChild; c; c = c->next) FlattenDeepLines(c, depth + 1);
    return;
  }
  if (AsText(node)) return;
  if (node->GetType() == Eqw5Line) {
    FlattenLine(node);
    return;
  }
  for (CEqw5Node* c = node->firstChild; c; c = c->next)
    if (c->GetType() == Eqw5Line) FlattenLine(c);
}

// ---- Grammar ----

void CEqw5Parser::ParseText() {
  if (building) {
    root = CEqw5NodeLine::NewEmpty();
    insertCursor = CCursor(AsText(root->firstChild), 0);
  }
  NextToken();
  if (token.kind == TokEnd) {
    // Blank text has no last token, so the end token is recorded instead. Its level, 17, lies
    // above the 16 of an operand.
    lastToken = TToken{TokEnd, token.start, 0};
    level = 17;
  } else {
    level = 99;
    Statements();
  }
  // This waits until parsing is over, since it deletes nodes that cursors could still refer to.
  if (building) FlattenDeepLines(root, 1);
}

// Assigning 0 is enough, as no lower level exists. One separator suffices, even with nothing
// behind it.
void CEqw5Parser::Statements() {
  bool separated = false;
  Statement();
  while (token.kind == TokStatementSeparator) {
    separated = true;
    Advance();
    Statement();
  }
  if (separated) level = 0;
}

// Items returns at a keyword, and the loop copies it and goes on, so IF a THEN b END is one
// statement. Its level is 1 whatever the parts recorded.
void CEqw5Parser::Statement() {
  bool keyword = false;
  while (token.kind != TokEnd && token.kind != TokStatementSeparator) {
    if (token.kind == TokKeyword) {
      keyword = true;
      Advance();
      continue;
    }
    Items();
  }
  if (keyword) level = 1;
}

// The callers' loops rely on this to finish. A closing bracket for which no item start is set is
// therefore copied as a character, for example one that begins the text.
void CEqw5Parser::StoreOnce() {
  const wchar_t* before = token.start;
  Store();
  // Every token is consumed by some level; a token no level took is copied as it stands so that
  // the parse always moves on.
  if (token.start == before && !EndsStatement()) Advance();
}

// Items that follow each other without an operator, like a b, record 2, as do separated ones. That
// happens before the next item is parsed, because GroupEnd leaves a 2 alone.
void CEqw5Parser::Items() {
  CCursor runStart = insertCursor;
  StoreOnce();
  while (!EndsStatement()) {
    int k = token.kind;
    if (k == TokArgumentSeparator) {
      Min(2);
      Advance();
    } else if (k == TokCloseParenthesis || k == TokCloseBracket || k == TokCloseBrace) {
      // The bracket closes everything since the start of the run, so the level becomes that of an
      // operand. With the item start set, 1+2)/3 puts the whole 1+2 above the bar instead of just
      // the 2.
      if (level >= 2) level = 16;
      itemStart = runStart;
      itemStartSet = true;
      StoreOnce();
    } else {
      Min(2);
      StoreOnce();
    }
  }
}

void CEqw5Parser::Store() {
  Relation();
  while (token.kind == TokStore) {
    Advance();
    Relation();
    Min(3);
  }
}

// Relations enclose OR and AND in the descent but record 8, a higher level than theirs. The
// minimum still comes out right: a=b OR c=d gives 5.
void CEqw5Parser::Relation() {
  Where();
  while (token.kind == TokRelation) {
    Advance();
    Where();
    Min(8);
  }
}

void CEqw5Parser::Where() {
  Or();
  while (token.kind == TokWhere) {
    if (building) {
      CEqw5NodeWhere* where = new CEqw5NodeWhere;
      CEqw5Node* slot = where->firstChild;
      CEqw5NodeText* after = EnterSlot(where, slot);
      NextToken();
      // The slot needs the complete condition, so x|x=1 parses a relation here. When measuring, Or
      // stops at the = and the enclosing Relation reads on; both ways record 4.
      Relation();
      // The cursor leaves the slot before the clean-up, which may delete the text it stands in.
      // The other templates keep the same order.
      Leave(after);
      CleanSlotBrackets(slot);
    } else {
      NextToken();
      Or();
    }
    Min(4);
  }
}

void CEqw5Parser::Or() {
  And();
  while (token.kind == TokOr) {
    Advance();
    And();
    Min(5);
  }
}

void CEqw5Parser::And() {
  Not();
  while (token.kind == TokAnd) {
    Advance();
    Not();
    Min(6);
  }
}

void CEqw5Parser::Not() {
  if (token.kind != TokNot) {
    Sum();
    return;
  }
  while (token.kind == TokNot) Advance();
  Sum();
  Min(7);
}

// A + or - behind an operand is binary here, while one in front of an operand is taken by Signed.
// TokNegation is not accepted as an operator, so it starts a new item.
void CEqw5Parser::Sum() {
  Product();
  while (token.kind == TokPlusMinus) {
    Advance();
    Product();
    Min(9);
  }
}

void CEqw5Parser::Product() {
  // Remembered before the first factor and its signs, so a numerator reaches back over the whole
  // product: -a*b/c puts -a*b above the bar. The start stays valid after a division because
  // CutRange keeps the start text, and a/b/c nests the first fraction in the numerator of the
  // second.
  CCursor start = OperandStart();
  Signed();
  for (;;) {
    if (token.kind == TokProduct) {
      Advance();
      Signed();
      Min(10);
    } else if (token.kind == TokDivision) {
      if (building) {
        // The numerator is cut before the fraction is placed, since placing moves the cursor that
        // marks the end of the range.
        CEqw5NodeLine* numerator = CutRange(start, insertCursor);
        CEqw5NodeFraction* fraction = new CEqw5NodeFraction;
        CEqw5Node* top = fraction->firstChild;
        CEqw5Node* bottom = top->next;
        CEqw5NodeText* after = EnterSlot(fraction, top);
        PlaceNode(numerator);
        MoveInto(bottom);
        NextToken();
        Signed();
        Leave(after);
        CleanSlotBrackets(top);
        CleanSlotBrackets(bottom);
      } else {
        NextToken();
        Signed();
      }
      Min(10);
    } else {
      break;
    }
  }
}

// Signs in front of an operand record 11 and apostrophes behind it 12, so -x' gives 11.
void CEqw5Parser::Signed() {
  bool signs = false;
  while (token.kind == TokPlusMinus || token.kind == TokNegation) {
    signs = true;
    Advance();
  }
  Power();
  while (token.kind == TokApostrophe) {
    Advance();
    Min(12);
  }
  if (signs && level > 11) level = 11;
}

void CEqw5Parser::Power() {
  // Power, Root and Primary each count, so one pair of brackets adds three. The 66th nested
  // parenthesis reaches 198 and still becomes a node; the 67th would reach 201 in Primary and is
  // copied as a character.
  TNested nested(nesting);
  if (TooDeep()) return CopyAsPlain();
  CCursor start = OperandStart();
  unsigned long offset = static_cast<unsigned long>(token.start - text);
  Root();
  switch (token.kind) {
    case TokEnd:
      lastOperandStart = offset;
      break;
    // The base stays in the line in front of the power node. Recursing into Power groups from the
    // right, so the exponent of a^b^c is b^c. Signs are read here because Power itself takes none:
    // 2^-3 keeps -3 in the slot.
    case TokPower: {
      CEqw5NodeText* after = nullptr;
      CEqw5Node* slot = nullptr;
      if (building) {
        CEqw5NodePower* power = new CEqw5NodePower;
        slot = power->firstChild;
        after = EnterSlot(power, slot);
      }
      NextToken();
      while (token.kind == TokPlusMinus || token.kind == TokNegation) Advance();
      Power();
      if (building) {
        Leave(after);
        CleanSlotBrackets(slot);
      }
      Min(13);
      break;
    }
    case TokNthRoot:
      // The loop groups from the left: in 2 NTHROOT 3 NTHROOT x the first root becomes the index
      // of the second. What was parsed since the start of the operand is moved into the index
      // slot.
      while (token.kind == TokNthRoot) {
        CEqw5NodeText* after = nullptr;
        CEqw5Node* index = nullptr;
        CEqw5Node* radicand = nullptr;
        if (building) {
          CEqw5NodeLine* cut = CutRange(start, insertCursor);
          // The operator is a word usually set off by blanks. Those before it were copied to the
          // index and those after it to the radicand, so both are trimmed: 3 NTHROOT 8 leaves 3
          // and 8.
          if (CEqw5NodeText* t = AsText(cut->LastChild())) {
            long n = t->Length();
            while (n > 0 && t->text.c_str()[n - 1] == L' ') --n;
            t->text.Truncate(n);
          }
          CEqw5NodeRoot* rootNode = new CEqw5NodeRoot(nullptr, nullptr);
          index = rootNode->firstChild;
          radicand = index->next;
          after = EnterSlot(rootNode, index);
          PlaceNode(cut);
          MoveInto(radicand);
        }
        NextToken();
        while (token.kind == TokPlusMinus || token.kind == TokNegation) Advance();
        Root();
        if (building) {
          if (CEqw5NodeText* t = AsText(radicand->firstChild)) {
            long n = 0;
            while (n < t->Length() && t->text.c_str()[n] == L' ') ++n;
            t->text.Remove(0, n);
          }
          Leave(after);
          CleanSlotBrackets(index);
          CleanSlotBrackets(radicand);
        }
        Min(13);
      }
      break;
    // Unlike ^, this operator is copied, and its exponent stays on the line as ordinary
    // characters.
    case TokElementPower:
      Advance();
      while (token.kind == TokPlusMinus || token.kind == TokNegation) Advance();
      Power();
      break;
    default:
      break;
  }
}

void CEqw5Parser::Root() {
  TNested nested(nesting);
  if (TooDeep()) return CopyAsPlain();
  if (token.kind != TokSquareRoot) {
    Postfix();
    return;
  }
  CEqw5NodeText* after = nullptr;
  CEqw5Node* slot = nullptr;
  if (building) {
    CEqw5NodeRoot* rootNode = new CEqw5NodeRoot(nullptr);
    slot = rootNode->firstChild;
    after = EnterSlot(rootNode, slot);
  }
  NextToken();
  while (token.kind == TokNegation) Advance();
  // The radicand is another root or a postfix operand, without powers. In √x^2 the root holds x,
  // and the power follows the root node.
  Root();
  if (building) {
    Leave(after);
    CleanSlotBrackets(slot);
  }
  Min(14);
}

void CEqw5Parser::Postfix() {
  Primary();
  for (;;) {
    if (token.kind == TokUnit) {
      CEqw5NodeText* after = nullptr;
      CEqw5Node* slot = nullptr;
      if (building) {
        CEqw5NodeUnit* unit = new CEqw5NodeUnit;
        slot = unit->firstChild;
        after = EnterSlot(unit, slot);
      }
      NextToken();
      // A unit takes a single primary, so in 5_m^2 the slot holds m and the power comes after the
      // unit.
      Primary();
      if (building) {
        Leave(after);
        CleanSlotBrackets(slot);
      }
    } else if (token.kind == TokPostfix) {
      Advance();
      Min(15);
    } else if (token.kind == TokSquare) {
      // The symbol is replaced by a node: U+E004 becomes a power with the exponent -1, the other
      // square symbol a power text holding the character itself. NextToken then drops the token
      // without copying it.
      if (building) {
        if (token.start[0] == L'\uE004')
          PlaceNode(new CEqw5NodePower(new CEqw5NodeLine(new CEqw5NodeText(L"-1"))));
        else
          PlaceNode(new CEqw5NodePowerText(token.start, static_cast<unsigned long>(token.length)));
      }
      NextToken();
      Min(15);
    } else {
      break;
    }
  }
}

void CEqw5Parser::Primary() {
  TNested nested(nesting);
  if (TooDeep()) {
    CopyAsPlain();
    itemStartSet = false;
    return;
  }
  switch (token.kind) {
    case TokNumber:
    case TokOther:
      Advance();
      Min(16);
      break;
    case TokName: {
      // Taken before the name is copied, so that BuildCall can later cut the name together with
      // its arguments. Blanks are skipped before the test, so sin (x) is a call as well.
      CCursor nameStart = insertCursor;
      const wchar_t* name = token.start;
      long length = token.length;
      Advance();
      if (token.kind == TokOpenParenthesis)
        Call(nameStart, name, length);
      else
        Min(16);
      break;
    }
    case TokOpenParenthesis:
      Group(false);
      break;
    case TokOpenBrace:
      Group(true);
      break;
    case TokOpenBracket:
      NextToken();
      if (token.kind == TokOpenBracket)
        Matrix();
      else
        Vector();
      break;
    case TokString:
      String();
      break;
    case TokCloseParenthesis:
    case TokCloseBracket:
    case TokCloseBrace:
      // Without an item start the bracket is left unread, so an enclosing group can close on it or
      // StoreOnce copies it.
      if (itemStartSet) LooseClosing();
      break;
    default:
      break;
  }
  // The start applies to one operand. Left set, it would make the next operand reach back to the
  // beginning of the run.
  itemStartSet = false;
}

// A closing bracket of another kind ends the group without being consumed and is left to the outer
// levels. The opening node then remains without a partner, as it does when the statement ends
// first.
void CEqw5Parser::Group(bool brace) {
  int open = brace ? CEqw5NodeBracket::OpenBrace : CEqw5NodeBracket::OpenParenthesis;
  int closeKind = brace ? TokCloseBrace : TokCloseParenthesis;
  CEqw5NodeBracket* opening = nullptr;
  if (building) {
    opening = new CEqw5NodeBracket(open);
    PlaceNode(opening);
  }
  NextToken();
  bool closed = false;
  CEqw5NodeBracket* closing = nullptr;
  while (!EndsStatement()) {
    int k = token.kind;
    if (k == TokArgumentSeparator) {
      Advance();
    } else if (k == closeKind) {
      if (building) {
        // Relies on each closing kind directly following its opening kind in the bracket's
        // enumeration.
        closing = new CEqw5NodeBracket(open + 1);
        PlaceNode(closing);
      }
      NextToken();
      closed = true;
      break;
    } else if (k == TokCloseParenthesis || k == TokCloseBracket || k == TokCloseBrace) {
      break;
    } else {
      StoreOnce();
    }
  }
  if (building && closed && !brace) {
    // (1/2) is the bare fraction.
    CEqw5Node* a = opening->next;
    CEqw5Node* f = a ? a->next : nullptr;
    CEqw5Node* b = f ? f->next : nullptr;
    // The pair goes only when nothing but a fraction stands inside; (1/2+x) keeps it. The
    // insertion cursor is unaffected, since it stands in the text behind the closing bracket.
    if (b && b->next == closing && EqwIsEmptyText(a) && f->GetType() == Eqw5Fraction && EqwIsEmptyText(b)) {
      delete opening;
      delete a;
      delete b;
      delete closing;
    }
  }
  GroupEnd();
}

void CEqw5Parser::LooseClosing() {
  int k = token.kind;
  if (k == TokCloseParenthesis) {
    if (building) PlaceNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis));
    NextToken();
    GroupEnd();
    return;
  }
  if (k == TokCloseBrace) {
    if (building) PlaceNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseBrace));
    NextToken();
    if (level >= 2) level = 16;
    return;
  }
  // A closing square bracket turns the run so far into a matrix with a single cell. One bracket
  // gives 0 rows, the form Vector also uses, and two give 1 row. Separators stay characters, so
  // 1,2] has one cell holding 1,2.
  CCursor from = itemStart;
  NextToken();
  bool square = token.kind == TokCloseBracket;
  if (square) NextToken();
  if (building) {
    CEqw5NodeLine* content = CutRange(from, insertCursor);
    CEqw5NodeMatrix* m = new CEqw5NodeMatrix(writable, 1, square ? 1 : 0);
    PlaceNode(m);
    CEqw5NodeText* after = insertCursor.node();
    MoveInto(m->CellNode(0, 0));
    PlaceNode(content);
    Leave(after);
  }
  GroupEnd();
}

void CEqw5Parser::Vector() {
  // The size is known only at the end, so the cells grow as detached lines that the cursor visits
  // in turn. The matrix is created afterwards, and PlaceNode dissolves each line into its cell.
  std::vector<CEqw5NodeLine*> cells;
  CCursor saved = insertCursor;
  auto openCell = [&] {
    if (!building) return;
    cells.push_back(CEqw5NodeLine::NewEmpty());
    MoveInto(cells.back());
  };
  openCell();
  while (!EndsStatement()) {
    StoreOnce();
    int k = token.kind;
    if (k == TokArgumentSeparator) {
      openCell();
      NextToken();
    } else if (k == TokCloseBracket) {
      NextToken();
      break;
    } else if (k == TokCloseParenthesis || k == TokCloseBrace) {
      break;
    }
  }
  if (!building) {
    GroupEnd();
    return;
  }
  CEqw5NodeMatrix* m = new CEqw5NodeMatrix(writable, cells.size(), 0);
  for (unsigned long i = 0; i < cells.size(); ++i) {
    MoveInto(m->CellNode(0, i));
    PlaceNode(cells[i]);
  }
  // The cursor was left in the last cell, whose line is gone by now. It has to return to the text
  // in front of the vector before the matrix is placed.
  insertCursor = saved;
  insertCursor.offset = saved.node()->Length();
  PlaceNode(m);
  GroupEnd();
}

void CEqw5Parser::Matrix() {
  std::vector<std::vector<CEqw5NodeLine*>> grid;
  CCursor saved = insertCursor;
  auto openCell = [&](bool newRow) {
    if (!building) return;
    if (newRow) grid.emplace_back();
    grid.back().push_back(CEqw5NodeLine::NewEmpty());
    MoveInto(grid.back().back());
  };
  // Tells whether the current row began with its own bracket. If it did not, the next closing
  // bracket ends the matrix: in [[1,2],3] the 3 forms a second row and the single ] closes
  // everything.
  bool rowOpened = true;
  openCell(true);
  NextToken();
  for (;;) {
    StoreOnce();
    int k = token.kind;
    if (k == TokArgumentSeparator) {
      openCell(false);
      NextToken();
    } else if (k == TokCloseBracket) {
      NextToken();
      if (!rowOpened || EndsStatement()) break;
      if (token.kind == TokCloseBracket) {
        NextToken();
        break;
      }
      if (token.kind == TokCloseParenthesis || token.kind == TokCloseBrace) break;
      openCell(true);
      // The separator between rows is optional, so [[1][2]] and [[1],[2]] give the same two rows.
      if (token.kind == TokArgumentSeparator) NextToken();
      rowOpened = token.kind == TokOpenBracket;
      if (rowOpened) NextToken();
    } else if (EndsStatement() || k == TokCloseParenthesis || k == TokCloseBrace) {
      break;
    }
  }
  if (!building) {
    GroupEnd();
    return;
  }
  unsigned long columns = 1;
  // Rows may differ in length and the longest sets the width. For [[1,2],[3]] that is 2 columns
  // and 2 rows, and the last cell keeps what the matrix was created with.
  for (auto& row : grid) columns = std::max<unsigned long>(columns, row.size());
  CEqw5NodeMatrix* m = new CEqw5NodeMatrix(writable, columns, grid.size());
  for (unsigned long r = 0; r < grid.size(); ++r) {
    for (unsigned long c = 0; c < grid[r].size(); ++c) {
      MoveInto(m->CellNode(r, c));
      PlaceNode(grid[r][c]);
    }
  }
  insertCursor = saved;
  insertCursor.offset = saved.node()->Length();
  PlaceNode(m);
  GroupEnd();
}

void CEqw5Parser::String() {
  if (building) {
    long n = token.length - 1;
    // The characters lie between the quotes, so "ab" of length 4 gives 2. The test of n keeps a
    // lone opening quote from being counted as its own closing one.
    if (n > 0 && token.start[token.length - 1] == L'"') --n;
    PlaceNode(
        new CEqw5NodeString(new CEqw5NodeLine(new CEqw5NodeText(token.start + 1, static_cast<unsigned long>(n)))));
  }
  NextToken();
  Min(16);
}

void CEqw5Parser::Call(const CCursor& nameStart, const wchar_t* name, long nameLength) {
  if (building) PlaceNode(new CEqw5NodeBracket(CEqw5NodeBracket::OpenParenthesis));
  std::vector<std::pair<CCursor, CCursor>> arguments;
  CCursor start = insertCursor;
  NextToken();
  while (!EndsStatement() && token.kind != TokCloseParenthesis && token.kind != TokCloseBracket &&
         token.kind != TokCloseBrace) {
    if (token.kind == TokArgumentSeparator) {
      arguments.emplace_back(start, insertCursor);
      // Copying the separator apart from reading on puts the start right behind it, before any
      // blanks. The second argument of f(a, b) is therefore " b", blank included.
      Copy();
      start = insertCursor;
      NextToken();
    } else {
      StoreOnce();
    }
  }
  // Added even when nothing stands between the parentheses, so f() has one argument with an empty
  // range.
  arguments.emplace_back(start, insertCursor);
  if (token.kind == TokCloseParenthesis) {
    if (building) PlaceNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis));
    NextToken();
  }
  if (building) BuildCall(nameStart, name, nameLength, arguments);
  Min(16);
}

void CEqw5Parser::BuildCall(const CCursor& nameStart, const wchar_t* name, long nameLength,
                            std::vector<std::pair<CCursor, CCursor>>& arguments) {
  std::wstring callee(name, static_cast<size_t>(nameLength));
  size_t count = arguments.size();
  auto is = [&](std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names)
      if (callee == n) return true;
    return false;
  };
  bool integral = is({L"\u222B", L"integrate", L"int"});
  // Names are compared with their case, and the number of arguments must fit the template. Other
  // calls return before anything is cut and stay as name, brackets and arguments in the line.
  bool known = is({L"PIECEWISE", L"piecewise"}) || (is({L"ABS", L"abs"}) && count == 1) ||
               (is({L"sqrt", L"factorial"}) && count == 1) || (integral && count <= 4) ||
               (is({L"logb", L"\u2202"}) && count == 2) || (is({L"limit"}) && (count == 3 || count == 4)) ||
               (is({L"\u03A3", L"product"}) && count == 4);
  if (!known) return;
  std::vector<CEqw5NodeLine*> slots(count);
  // From last to first, because arguments may share a text. With a,b the ranges are 0 to 1 and 2
  // to 3; cutting the first one first would shift b to 1 and make the second range wrong.
  for (size_t i = count; i-- > 0;) slots[i] = CutRange(arguments[i].first, arguments[i].second);
  // What is left of the call, the name, brackets and separators, is removed here, and the cursor
  // ends where the name began.
  delete CutRange(nameStart, insertCursor);
  // Hands over ownership of an argument once and leaves null in its place. Beyond the count it
  // gives null, as for the fourth part of a limit with three arguments.
  auto slot = [&](size_t i) -> CEqw5Node* { return i < count ? std::exchange(slots[i], nullptr) : nullptr; };
  CEqw5Node* node = nullptr;
  CEqw5NodeLine* trailing = nullptr;
  if (is({L"PIECEWISE", L"piecewise"})) {
    std::vector<CEqw5Node*> lines;
    for (size_t i = 0; i < count; ++i) lines.push_back(slot(i));
    // With an odd count the last argument has no partner, so an empty line is put before it. The
    // arguments a,b,c become a,b,empty,c and are attached with the second of each pair first:
    // b,a,c,empty.
    if (lines.size() % 2) lines.insert(lines.end() - 1, CEqw5NodeLine::NewEmpty());
    CEqw5NodeCases* piecewise = new CEqw5NodeCases;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
      lines[i + 1]->AttachToParent(piecewise, -1);
      lines[i]->AttachToParent(piecewise, -1);
    }
    node = piecewise;
  } else if (is({L"ABS", L"abs"})) {
    node = new CEqw5NodeAbs(slot(0));
  } else if (callee == L"sqrt") {
    node = new CEqw5NodeRoot(slot(0));
  } else if (callee == L"factorial") {
    CEqw5Node* argument = slot(0);
    CEditableWString written;
    argument->OutputText(written, nullptr, false);
    // The argument is written out and measured by a second parser. A plain x gives 16 and becomes
    // x!, while a+b gives 9 and becomes (a+b)!. Empty text would measure 17, so its length is
    // tested separately and it gets brackets.
    bool bare = written.length > 0 && LowestTopLevelPrecedence(written.c_str()) > 14;
    if (!bare) PlaceNode(new CEqw5NodeBracket(CEqw5NodeBracket::OpenParenthesis));
    PlaceNode(argument);
    if (!bare) PlaceNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis));
    Append(L"!", 1);
  } else if (integral) {
    if (count == 4) {
      node = new CEqw5NodeIntegral(slot(0), slot(1), slot(2), slot(3));
    } else {
      node = new CEqw5NodeIntegral(slot(0), slot(1));
      // A third argument without a fourth is not a limit of integration here; it is written behind
      // the integral with a plus sign.
      if (count == 3) trailing = static_cast<CEqw5NodeLine*>(slot(2));
    }
  } else if (callee == L"logb") {
    node = new CEqw5NodeLogb(slot(0), slot(1));
  } else if (callee == L"\u2202") {
    node = new CEqw5NodeDerivative(slot(0), slot(1));
  } else if (callee == L"limit") {
    node = new CEqw5NodeLimit(slot(0), slot(1), slot(2), slot(3));
  } else if (callee == L"\u03A3") {
    node = new CEqw5NodeSigma(slot(0), slot(1), slot(2), slot(3));
  } else {
    node = new CEqw5NodeProduct(slot(0), slot(1), slot(2), slot(3));
  }
  for (CEqw5NodeLine* unused : slots) delete unused;
  if (node) PlaceNode(node);
  if (trailing) {
    Append(L"+", 1);
    PlaceNode(trailing);
  }
}

}  // namespace

// The caller owns the returned line. Null or empty text gives a line with one empty text.
CEqw5NodeLine* ParseToLine(const wchar_t* text, bool writable) {
  CEqw5Parser parser(text, true, writable);
  parser.ParseText();
  return parser.TakeRoot();
}

// Measures without creating nodes. Results include 17 for blank text, 9 for a+b and 0 once a
// statement separator occurs.
int LowestTopLevelPrecedence(const wchar_t* text) {
  CEqw5Parser parser(text, false, false);
  parser.ParseText();
  return parser.level;
}

// For a+b^2 the result is 4, the exponent. A text ending in an operator, such as a+, gives its own
// length, here 2.
unsigned long LastOperandStart(const wchar_t* text) {
  CEqw5Parser parser(text, false, false);
  parser.ParseText();
  return parser.lastOperandStart;
}

int LastTokenKind(const wchar_t* text) {
  CEqw5Parser parser(text, false, false);
  parser.ParseText();
  return parser.lastToken.kind;
}

// Reads a single token and skips the grammar. Leading blanks are not counted in the length, and
// length may be null.
int FirstTokenKind(const wchar_t* text, unsigned long* length) {
  CEqw5Parser parser(text, false, false);
  return parser.FirstToken(length);
}
