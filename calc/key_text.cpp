// The key-to-text table and the conversion of keys into text messages.
#include "calc/key_text.h"

#include <cwchar>

#include "ui/cmdline/command_line.h"
#include "ui/events/event_records.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// Turns key codes into text messages. The rows below are laid out by key and expanded at compile
// time into one table, which GetKeyInfo reads by key code. BuildKeyText chooses among an entry's
// texts, adds spaces or parentheses as the cursor's context asks, and fills
// CalcHooks.keyTextBuffer; ConvertKeyToText treats the exponent key itself and hands other keys
// on. A message points at that shared buffer instead of holding the text, so the next successful
// conversion overwrites it.
constexpr uint8_t A = KeyTrailingSpace, S = KeySpacing, P = KeyParentheses;
constexpr THelpID NoHelp = 0x5c4;

// An empty rpnText or casText means that the key has no special text there and the plain one is
// used. The cursor is an offset from the end of the typed text: -1 with "()" lands between the
// parentheses.
struct TKeyText {
  const wchar_t *text;
  const wchar_t *rpnText;
  const wchar_t *casText;
  uint8_t flags;
  int8_t cursor;
};

// One key: its four help ids and its four texts (plain, shift, alpha, shift-alpha).
struct TKeyRow {
  THelpID help[2];
  TKeyText texts[4];
};

constexpr TKeyText None{L"", L"", L"", 0, 0};
constexpr TKeyText T(const wchar_t *text, uint8_t flags = 0, int8_t cursor = 0) { return {text, L"", L"", flags, cursor}; }
constexpr TKeyText Cas(const wchar_t *text, const wchar_t *cas, uint8_t flags = 0, int8_t cursor = 0) {
  return {text, L"", cas, flags, cursor};
}
// A function key: "()" appended, the cursor inside them.
constexpr TKeyText F(const wchar_t *text, const wchar_t *cas) { return {text, L"", cas, A | S | P, -1}; }
// A letter: upper case by alpha, lower case by shift-alpha; the other way round in the CAS.
#define LETTER(U, L) Cas(U, L), Cas(L, U)

// A row's position is its key number, so a row moved or inserted renumbers the keys after it.
// Texts stand in the order plain, shift, alpha, shift-alpha, while help exists for plain and shift
// alone. The comma, dot and exponent codes further down depend on this order too.
constexpr TKeyRow Rows[] = {
    {{0x571, 0x18}, {None, None, None, None}},     // Apps
    {{0x572, 0x57d}, {None, None, None, None}},    // Symb
    {{0x554, 0x554}, {None, None, None, None}},    // Up
    {{0x58f, 0x590}, {None, None, None, None}},    // Help
    {{0x576, 0x566}, {None, None, None, None}},    // Esc
    {{0x4, 0x5}, {None, None, None, None}},        // Home
    {{0x573, 0x57e}, {None, None, None, None}},    // Plot
    {{0x554, 0x554}, {None, None, None, None}},    // Left
    {{0x554, 0x554}, {None, None, None, None}},    // Right
    {{0x19, 0x569}, {None, None, None, None}},     // View
    {{0x56f, 0xd}, {None, None, None, None}},      // Cas
    {{0x574, 0x57f}, {None, None, None, None}},    // Num
    {{0x554, 0x554}, {None, None, None, None}},    // Down
    {{0x575, 0x56a}, {None, None, None, None}},    // Menu
    {{0x570, 0x54b}, {None, None, LETTER(L"A", L"a")}},  // Vars
    {{0x240, 0x54a}, {None, None, LETTER(L"B", L"b")}},  // Math
    {{0x54f, 0x512}, {None, None, LETTER(L"C", L"c")}},  // Templ
    {{0x555, 0x563}, {None, None, LETTER(L"D", L"d")}},  // Xttn
    {{0x553, 0x564}, {None, None, LETTER(L"E", L"e")}},  // Abc
    {{0x556, 0x58e}, {None, None, None, None}},          // Bksp
    {{0x559, 0x45e}, {T(L"^", A | S), T(L" NTHROOT ", A), LETTER(L"F", L"f")}},
    {{0x4c8, 0x36a}, {F(L"SIN", L"sin"), F(L"ASIN", L"asin"), LETTER(L"G", L"g")}},
    {{0x39c, 0x356}, {F(L"COS", L"cos"), F(L"ACOS", L"acos"), LETTER(L"H", L"h")}},
    {{0x557, 0x36c}, {F(L"TAN", L"tan"), F(L"ATAN", L"atan"), LETTER(L"I", L"i")}},
    {{0x439, 0x567}, {F(L"LN", L"ln"), {L"e^", L"EXP", L"", A | S | P, -1}, LETTER(L"J", L"j")}},
    {{0x43d, 0x258}, {F(L"LOG", L"log10"), F(L"ALOG", L"alog10"), LETTER(L"K", L"k")}},
    {{0x558, 0x568}, {{L"^2", L"\u00B2", L"", A | S, 0}, T(L"\u221A", A | S), LETTER(L"L", L"l")}},
    {{0x45a, 0x2a4}, {T(L"\u2212"), F(L"ABS", L"abs"), LETTER(L"M", L"m")}},
    {{0x577, 0x580}, {T(L"()", 0, -1), T(L"''", 0, -1), LETTER(L"N", L"n")}},
    {{0x55b, 0x583}, {None, F(L"EVAL", L"eval"), LETTER(L"O", L"o")}},  // Comma: the separator
    {{0x562, 0x591}, {None, T(L"approx", A | S | P, -1), None, None}},   // Enter
    {{0x565, 0x57c}, {Cas(L"1\u1D07", L"1e"), T(L"\u25B6", A), LETTER(L"P", L"p")}},
    {{0x55c, 0x595}, {T(L"7"), None, LETTER(L"Q", L"q")}},
    {{0x55c, 0x581}, {T(L"8"), T(L"{}", 0, -1), LETTER(L"R", L"r")}},
    {{0x55c, 0x584}, {T(L"9"), None, LETTER(L"S", L"s")}},
    {{0x55a, 0x56b}, {T(L"/", A | S), T(L"\uE004", A), LETTER(L"T", L"t")}},
    {{0x578, NoHelp}, {None, None, None, None}},  // Alpha
    {{0x55c, 0x597}, {T(L"4"), None, LETTER(L"U", L"u")}},
    {{0x55c, 0x582}, {T(L"5"), T(L"[]", 0, -1), LETTER(L"V", L"v")}},
    {{0x55c, 0x585}, {T(L"6"), None, LETTER(L"W", L"w")}},
    {{0x55d, 0x56c}, {T(L"*", A | S), T(L"\u2221"), LETTER(L"X", L"x")}},
    {{0x579, NoHelp}, {None, None, None, None}},  // Shift
    {{0x55c, 0x599}, {T(L"1"), None, LETTER(L"Y", L"y")}},
    {{0x55c, 0x50d}, {T(L"2"), T(L"\uE003"), LETTER(L"Z", L"z")}},
    {{0x55c, 0x508}, {T(L"3"), T(L"\u03C0", S), T(L"#"), T(L"#")}},
    {{0x55f, 0x594}, {T(L"-", A | S), T(L"#"), T(L":"), T(L":")}},
    {{0x57a, NoHelp}, {None, None, None, None}},  // On
    {{0x55c, 0x5b7}, {T(L"0"), None, T(L"\"\"", 0, -1), T(L"\"\"", 0, -1)}},
    {{0x561, 0x56e}, {None, T(L"="), None, T(L"=")}},  // Dot: the decimal separator
    {{0x57b, 0x58c}, {T(L" "), T(L"_"), T(L" "), T(L" ")}},
    {{0x560, 0x361}, {T(L"+", A | S), T(L"Ans"), T(L";"), T(L";")}},
};
#undef LETTER
static_assert(sizeof(Rows) / sizeof(Rows[0]) == kKeysPerPlane, "one row per key");
static_assert(KeyCodeCount == 4 * kKeysPerPlane);

// The entries key by key: the four of key k at 4k to 4k+3.
struct TKeyTable {
  TKeyInfo entries[KeyCodeCount];
  constexpr TKeyTable() : entries{} {
    for (long key = 0; key < kKeysPerPlane; ++key)
      for (long state = 0; state < 4; ++state) {
        // Key codes run plane by plane, but entries run key by key. Key 43 with shift (state 1)
        // has code 1 * 51 + 43 = 94 and is stored at 43 * 4 + 1 = 173. The two alpha states have
        // no help id in the row and get NoHelp.
        const TKeyText &t = Rows[key].texts[state];
        entries[key * 4 + state] = {int32_t(state * kKeysPerPlane + key), state < 2 ? Rows[key].help[state] : NoHelp,
                                    t.flags, t.text, t.rpnText, t.casText, t.cursor};
      }
  }
};
constexpr TKeyTable Table;
// Evaluated at compile time, so a row added or lost before the digit 2 stops the build even if the
// total still matches.
static_assert(Table.entries[43 * 4].text[0] == L'2' && Table.entries[43 * 4].text[1] == 0, "key 43 types 2");

// The last two are the dot key in the alpha and shift-alpha planes: 2 * 51 + 48 = 150 and 3 * 51 +
// 48 = 201. They must be changed together with the rows' order.
constexpr long CommaCode = 29, ExponentCode = 31, DotCode = 48, AlphaDotCode = 150, ShiftAlphaDotCode = 201;

bool IsDot(long code) { return code == DotCode || code == AlphaDotCode || code == ShiftAlphaDotCode; }

// Without a hook the context is 0, which rules out both the RPN texts and the spacing rule in
// BuildKeyText.
long CursorContext() { return CalcHooks.entryCursorContext ? CalcHooks.entryCursorContext() : 0; }

// A missing command line counts as empty, so BuildKeyText puts no space in front of the text.
bool CommandLineEmpty() { return CalcHooks.commandLine == nullptr || CalcHooks.commandLine->IsEmpty(); }

wchar_t CharacterBeforeCursor() {
  return CalcHooks.commandLine != nullptr ? CalcHooks.commandLine->GetCharacterBeforeCursor() : 0;
}

// Appends text to the key-text buffer, cutting what does not fit.
void Append(long &n, const wchar_t *text) {
  // One unit is kept for the terminator. Afterwards n is the index of that terminator, so calls
  // can be chained and n - 1 is the last character written.
  for (; *text != 0 && n < kKeyTextBufferSize - 1; ++text) CalcHooks.keyTextBuffer[n++] = *text;
  CalcHooks.keyTextBuffer[n] = 0;
}

// The cursor is narrowed to 16 bits before it is widened without sign, so -1 travels as 65535 with
// the upper half of the field clear.
void Message(TTextEvent *out, uint32_t flags, long cursor) {
  *out = TTextEvent{msgText, CalcHooks.keyTextBuffer, flags, uint32_t(uint16_t(int16_t(cursor))), 0, 0, 0};
}

}  // namespace

const TKeyInfo *GetKeyInfo(long code) {
  if (code < 0 || code >= KeyCodeCount) return nullptr;
  // Undoes the layout of TKeyTable: code 94 gives key 94 % 51 = 43 and state 94 / 51 = 1, hence
  // entry 173.
  return &Table.entries[(code % kKeysPerPlane) * 4 + code / kKeysPerPlane];
}

// The separators come from the current setting, not from the table, whose plain comma and dot
// texts are empty. Null means that the key types nothing.
const wchar_t *FindInKeyToText(long code) {
  if (code == CommaCode) return ArgSeparator(CalcHooks.separator);
  if (IsDot(code)) return DecSeparator(CalcHooks.separator);
  const TKeyInfo *info = GetKeyInfo(code);
  return info != nullptr && info->text[0] != 0 ? info->text : nullptr;
}

// A caller may pass its own info, but the code still decides whether the key is a separator. False
// means that there is nothing to type, and out is then left unwritten.
bool BuildKeyText(TTextEvent *out, const TKeyInfo *info, long code, bool rpn, bool cas) {
  if (info == nullptr) info = GetKeyInfo(code);
  if (info == nullptr) return false;
  const long context = CursorContext();
  const wchar_t *text;
  // The CAS gets "," and "." whatever separators are set; elsewhere the setting decides.
  if (code == CommaCode)
    text = cas ? L"," : ArgSeparator(CalcHooks.separator);
  else if (code == DotCode || code == AlphaDotCode)
    text = cas ? L"." : DecSeparator(CalcHooks.separator);
  else if (rpn && !cas && info->rpnText[0] != 0 && context != 0 && context != 1 && context != 3)
    text = info->rpnText;
  else if (cas && info->casText[0] != 0)
    text = info->casText;
  else
    text = info->text;
  // Leaves before the buffer is touched, so a key without text does not disturb the text of an
  // earlier message.
  if (text == nullptr || text[0] == 0) return false;
  // Under this rule functions are typed as separate words instead of with parentheses. With "12"
  // before the cursor, the plus key gives " + " and the SIN key " SIN "; without the rule they
  // give "+" and "SIN()".
  const bool spacingRule = rpn && context >= 4;
  long n = 0;
  CalcHooks.keyTextBuffer[0] = 0;
  if (spacingRule && (info->flags & KeySpacing) && !CommandLineEmpty()) {
    const wchar_t before = CharacterBeforeCursor();
    // No space is added at the start of the line or after an existing space, so words are not
    // separated twice.
    if (before != 0 && before != L' ') Append(n, L" ");
  }
  Append(n, text);
  uint32_t flags = 0;
  long cursor = info->cursor;
  if (!spacingRule && (info->flags & KeyParentheses)) {
    Append(n, L"()");
    flags |= KeyTextParentheses;
  }
  if (spacingRule) {
    if (info->flags & KeySpacing) Append(n, L" ");
    if (info->flags & KeyTrailingSpace) {
      // A key target with this flag gets KeyTextSpacing in the message instead of a space added
      // here for KeyTrailingSpace.
      if (Desktop != nullptr && Desktop->keyTarget != nullptr && (Desktop->keyTarget->flags & 0x800))
        flags |= KeyTextSpacing;
      else if (n == 0 || CalcHooks.keyTextBuffer[n - 1] != L' ')
        Append(n, L" ");
    }
    // No parentheses were appended, so the table's -1 would put the cursor before the last
    // character.
    cursor = 0;
  }
  Message(out, flags, cursor);
  return true;
}

// The characterBeforeCursor callback serves the exponent key alone; for other keys BuildKeyText
// asks the command line itself. A null callback counts as no number before the cursor.
bool ConvertKeyToText(const TKeyEvent *key, TTextEvent *out, wchar_t (*characterBeforeCursor)(), bool rpn, bool cas) {
  if (key == nullptr) return false;
  const long code = key->key;
  if (code != ExponentCode) return BuildKeyText(out, nullptr, code, rpn, cas);
  const TKeyInfo *info = GetKeyInfo(code);
  const wchar_t *text = cas ? info->casText : info->text;
  const wchar_t before = characterBeforeCursor != nullptr ? characterBeforeCursor() : 0;
  const wchar_t *dec = DecSeparator(CalcHooks.separator);
  // Only the first character of the decimal separator is compared, and a zero character never
  // matches.
  const bool afterNumber = (before >= L'0' && before <= L'9') || (before != 0 && dec != nullptr && before == dec[0]);
  long n = 0;
  CalcHooks.keyTextBuffer[0] = 0;
  // The exponent texts begin with "1" so that the key typed alone still makes a number. After a
  // digit that 1 is skipped: in the CAS, "5" followed by the key becomes "5e", while on an empty
  // line it gives "1e".
  Append(n, afterNumber ? text + 1 : text);
  Message(out, 0, 0);
  return true;
}
