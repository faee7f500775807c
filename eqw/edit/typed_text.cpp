// Typed text in an equation-writer tree: the node under the cursor is asked first, then template
// strings become template nodes, the list separator moves between matrix cells and piecewise rows,
// and any other text is parsed into nodes at the cursor. A matrix literal typed into a matrix cell
// is merged into that matrix.
#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "eqw/build/parser.h"
#include "eqw/hooks.h"
#include "eqw/node.h"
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
#include "ui/events/event_records.h"
#include "ui/windows/window.h"

namespace {

constexpr unsigned long kWhole = 4294967295UL;
// Text events of the template menu.
constexpr uint32_t kFromTemplateMenu = 0x4;
// Results of typing, as the nodes' text handlers answer.
enum { TextConsumed = 0, TextRefused = 1, TextAgain = 2, TextNotHandled = 3 };
// A node that keeps asking for the event again is not asked forever.
constexpr int kMaxAgain = 8;

// Matches whole strings only, so "[" and "[]" are different forms and each must be listed.
bool Is(const wchar_t* text, std::initializer_list<const wchar_t*> forms) {
  for (const wchar_t* f : forms)
    if (wcscmp(text, f) == 0) return true;
  return false;
}

// The low 16 bits are read as a signed number: 0xFFFF gives -1, the value TypeTemplate looks for
// with a pair of quotes.
int CursorBack(const TTextEvent& e) { return static_cast<int16_t>(e.cursorBack & 0xFFFF); }

// The empty text between a "(" and a ")" just before the cursor, or null.
CEqw5NodeText* EmptyParenthesesBeforeCursor(const CEqw5Tree::CCursor& at) {
  // Walks backwards through the siblings: the cursor must be at the start of the text after the
  // ")", and an empty text must stand between that bracket and its "(".
  if (!at.node() || at.offset != 0) return nullptr;
  CEqw5NodeBracket* close = AsBracket(at.node()->previous);
  if (!close || close->kind != CEqw5NodeBracket::CloseParenthesis) return nullptr;
  CEqw5NodeText* inside = AsText(close->previous);
  if (!inside || inside->Length() != 0) return nullptr;
  CEqw5NodeBracket* open = AsBracket(inside->previous);
  return open && open->kind == CEqw5NodeBracket::OpenParenthesis ? inside : nullptr;
}

wchar_t CharacterBefore(const CEqw5Tree::CCursor& at, long back = 1) {
  CEqw5NodeText* t = at.node();
  // Yields 0 when there is no node or nothing that far back, so callers can compare the result
  // without a length check.
  long i = t ? std::min(at.offset, t->Length()) - back : -1;
  return i >= 0 ? t->text.c_str()[i] : 0;
}

// Where a closing bracket stands in the text.
enum class TClosing { Character, Bracket, Group };

// A closing bracket typed just before the same closing bracket steps over it instead of adding
// another: the bracket keys type their pair at once, so the ")" or "}" then typed on the PC keyboard
// ends the pair rather than leaving one bracket too many. In plain text the bracket is the character
// under the cursor; in two-dimensional text the bracket node after the cursor's text, or the end of
// the one-dimensional group whose slot the cursor ends.
bool StepOverClosing(CEqw5Tree::CCursor& at, const wchar_t* text, TClosing where) {
  CEqw5NodeText* t = at.node();
  if (!t || !Is(text, {L")", L"}", L"\"", L"'"})) return false;
  // A string or a quoted expression ends at its own delimiter, which it cannot hold.
  const bool quote = text[0] == L'"' || text[0] == L'\'';
  if (quote && where != TClosing::Group) return false;
  if (where == TClosing::Character) {
    if (at.offset >= t->Length() || t->text.c_str()[at.offset] != text[0]) return false;
    ++at.offset;
    return true;
  }
  // A bracket node or a group's end can only come next when the cursor has passed all characters
  // of its text.
  if (at.offset < t->Length()) return false;
  CEqw5Node* closed = nullptr;
  if (where == TClosing::Bracket) {
    const int kind = text[0] == L')' ? CEqw5NodeBracket::CloseParenthesis : CEqw5NodeBracket::CloseBrace;
    CEqw5NodeBracket* close = AsBracket(t->next);
    if (close != nullptr && close->kind == kind) closed = close;
  } else if (t->next == nullptr && t->parent != nullptr) {
    // With no sibling after it, the text ends its line, and the line's parent is the template
    // holding that slot. The group's closing character or the delimiter must equal the typed one,
    // so ")" does not leave a "{}" group.
    CEqw5Node* holder = t->parent->parent;
    if (auto* group = dynamic_cast<CEqw5NodeContainer*>(holder); group != nullptr && group->close == text[0])
      closed = group;
    if (auto* quoted = dynamic_cast<CEqw5NodeQuoted*>(holder); quoted != nullptr && quoted->Delimiter() == text[0])
      closed = quoted;
  }
  // The cursor can only land in a text node; without one behind the bracket it stays put and the
  // caller handles the character in the usual way.
  CEqw5NodeText* after = closed != nullptr ? AsText(closed->next) : nullptr;
  if (after == nullptr) return false;
  at = CEqw5Tree::CCursor(after, 0);
  return true;
}

}  // namespace

// The node is used again after PasteNode, to find the slot to type in. If that slot has no text
// node, the cursor stays where the paste left it.
void CEqw5Tree::InsertTemplate(CEqw5Node* node, int slot) {
  PasteNode(node);
  if (CEqw5NodeText* t = CEqw5NodeText::FindFirstTextNode(node->GetChild(slot))) cursor = CCursor(t, 0);
}

void CEqw5Tree::FinishTyping(Cwindow* window, bool normalize) {
  stickyAxis = StickyNone;
  if (touchState == TouchScrolled) touchState = TouchIdle;
  if (normalize) cursor.Normalize();
  if (window) Calcwh(window);
}

bool CEqw5Tree::TextEvent(TTextEvent* event, Cwindow* window) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!editor.writable || !event) return false;
  // Empty text counts as taken but does nothing at all; even the event's cursor moves are not
  // carried out.
  if (!event->text || !event->text[0]) return true;
  // Each TextAgain starts another round with the cursor as the last round left it; after kMaxAgain
  // rounds the event is refused.
  for (int round = 0; round < kMaxAgain; ++round) {
    int result = TypeText(event, round);
    if (result == TextAgain) continue;
    if (result == TextRefused) return false;
    // TextNotHandled here means: taken without the finishing steps.
    if (result == TextConsumed) FinishTyping(window, true);
    return true;
  }
  return false;
}

int CEqw5Tree::TypeText(TTextEvent* event, int round) {
  const wchar_t* text = event->text;
  // The event's cursor moves belong to the first round only; repeated for TextAgain, they would
  // shift the cursor or delete characters twice.
  if (round == 0) {
    int skip = static_cast<int8_t>(event->skipForward);
    if (skip) {
      long at = GetCursorPosition();
      if (at >= 0 && at + skip >= 0) SetCursorPosition(static_cast<unsigned long>(at + skip));
    }
    int back = static_cast<int8_t>(event->replaceBack);
    if (back) {
      // Selects the characters to be replaced, and the deletion below removes them. With the
      // cursor at 5 and replaceBack 2, the selection runs from 5 to 3. Because skipForward is
      // applied first, a skip of 1 would make it 6 to 4.
      ResetSelection();
      SetSelectionEnd();
      long at = GetCursorPosition();
      if (at >= 0 && at - back >= 0) SetCursorPosition(static_cast<unsigned long>(at - back));
      SetSelectionEnd();
    }
  }
  // Typing replaces a selection. An empty one is cancelled, so that no leftover range reaches the
  // node handlers.
  if (selection) {
    if (!IsSelectionEmpty(selection))
      DeleteSelection(selection);
    else
      CancelSelection();
  }
  touchState = TouchIdle;
  if (!cursor.node()) return TextRefused;
  // The cases listed here finish the text themselves, mostly by pasting it as it is; the default
  // goes on to the node under the cursor and then to the templates.
  switch (GetCursorContext()) {
    case 1:
    case 2:
      if (StepOverClosing(cursor, text, TClosing::Group)) return TextConsumed;
      PasteText(text, kWhole, CursorBack(*event));
      stickyAxis = StickyNone;
      return TextNotHandled;
    case 5:
      // Rich text takes the characters as they are and is laid out at its next drawing.
      if (Is(text, {L"``"}))
        InsertMathsLine();
      else
        PasteText(text, kWhole, CursorBack(*event));
      return TextNotHandled;
    case 4:
      if (editor.expressionDisplay == Display1DRPN ||
          (editor.expressionDisplay == DisplayFollowEntry && EqwEntryMode() == 2))
        return TypeOneDimensional(*event);
      if (!StepOverClosing(cursor, text, TClosing::Character)) PasteText(text, kWhole, CursorBack(*event));
      stickyAxis = StickyNone;
      return TextNotHandled;
    default:
      break;
  }
  CCursorCollection cursors(cursor, selection);
  // The node has the first say, and any answer but TextNotHandled is final for this round.
  int handled = cursor.node()->HandleText(text, cursors, (editor.editorOptions & 1) != 0);
  if (handled != TextNotHandled) return handled;
  return TypeTemplate(*event);
}

// For the round and brace forms a closing character alone creates the pair too, with the cursor
// inside. Templates answer TextConsumed and get the finishing steps, while pasted text answers
// TextNotHandled and skips them.
int CEqw5Tree::TypeOneDimensional(const TTextEvent& event) {
  const wchar_t* text = event.text;
  if (Is(text, {L"'", L"''"})) {
    InsertTemplate(new CEqw5NodeQuote, 0);
  } else if (Is(text, {L"`", L"``"})) {
    InsertTemplate(new CEqw5NodeBackQuote, 0);
  } else if (Is(text, {L"\"", L"\"\""})) {
    InsertTemplate(new CEqw5NodeString, 0);
  } else if (Is(text, {L"(", L"()", L")"})) {
    InsertTemplate(new CEqw5NodeContainer(L'(', L')'), 0);
  } else if (Is(text, {L"{", L"{}", L"}"})) {
    InsertTemplate(new CEqw5NodeContainer(L'{', L'}'), 0);
  } else if (Is(text, {L"_"}) && LastTokenKind(cursor.node()->text.c_str()) == TokNumber) {
    InsertTemplate(new CEqw5NodeUnit, 0);
  } else if (Is(text, {L"[", L"[]", L"]", L"[[,],[,]]", L"[[,]]", L"[[],[]]"})) {
    CCursorCollection cursors(cursor, selection);
    // Matrix brackets follow the same path as in two-dimensional entry: first the node, then
    // TypeTemplate.
    int handled = cursor.node()->HandleText(text, cursors, (editor.editorOptions & 1) != 0);
    return handled != TextNotHandled ? handled : TypeTemplate(event);
  } else {
    PasteText(text, kWhole, CursorBack(event));
    stickyAxis = StickyNone;
    return TextNotHandled;
  }
  return TextConsumed;
}

int CEqw5Tree::TypeFraction(const TTextEvent& event) {
  CEqw5NodeText* t = cursor.node();
  long at = std::min(cursor.offset, t->Length());
  // A slash after a point stays a character unless a digit stands before the point: "." and "x."
  // get a plain "/", while "3." is a number and goes on to become a fraction.
  if (CharacterBefore(cursor) == L'.') {
    wchar_t before = at >= 2 ? t->text.c_str()[at - 2] : 0;
    if (at == 1 || !(before >= L'0' && before <= L'9')) {
      PasteText(L"/", 1, 0);
      return TextConsumed;
    }
  }
  // From the keyboard, the operand before the cursor becomes the numerator and typing goes on in
  // slot 1. From the template menu the operand is left alone and an empty fraction opens at slot
  // 0.
  if (!(event.flags & kFromTemplateMenu)) {
    CSelection operand = CEqw5NodeFraction::SelectForFraction(cursor);
    if (!operand.IsEmpty()) {
      // The copy has to be made before the operand is deleted. It is then handed to the fraction,
      // and is deleted here only when it turns out empty.
      CEqw5Node* copy = operand.CopySelection();
      if (copy && !copy->IsEmptyTree()) {
        CCursorCollection cursors(cursor, &operand);
        operand.DeleteSelection(cursors);
        InsertTemplate(new CEqw5NodeFraction(copy, nullptr), 1);
        return TextConsumed;
      }
      delete copy;
    }
  }
  InsertTemplate(new CEqw5NodeFraction, 0);
  return TextConsumed;
}

int CEqw5Tree::TypeTemplate(const TTextEvent& event) {
  const wchar_t* text = event.text;
  CEqw5NodeMatrix* inMatrix = CEqw5NodeMatrix::FindParentMatrix(cursor.node());
  // The closing bracket is made as first + 1, so each closing kind must directly follow its
  // opening kind in the enumeration. For a pair, the text the cursor is in after the first paste
  // is remembered, since the second paste moves the cursor on.
  auto brackets = [&](int first, bool pair) {
    PasteNode(new CEqw5NodeBracket(first));
    if (!pair) return;
    CEqw5NodeText* between = cursor.node();
    PasteNode(new CEqw5NodeBracket(first + 1));
    cursor = CCursor(between, 0);
  };
  // This must come before the bracket cases below, which would insert a second closing bracket.
  if (StepOverClosing(cursor, text, TClosing::Bracket) || StepOverClosing(cursor, text, TClosing::Group))
    return TextConsumed;
  else if (Is(text, {L"("}))
    brackets(CEqw5NodeBracket::OpenParenthesis, false);
  else if (Is(text, {L")"}))
    PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis));
  else if (Is(text, {L"()"}))
    brackets(CEqw5NodeBracket::OpenParenthesis, true);
  else if (Is(text, {L"{"}))
    brackets(CEqw5NodeBracket::OpenBrace, false);
  else if (Is(text, {L"}"}))
    PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseBrace));
  else if (Is(text, {L"{}"}))
    brackets(CEqw5NodeBracket::OpenBrace, true);
  else if (Is(text, {L"''"}) && CursorBack(event) == -1) {
    PasteText(L"'", kWhole, 0);
    // Saved between the two pastes, so the cursor ends up between the quotes.
    CCursor between = cursor;
    PasteText(L"'", kWhole, 0);
    cursor = between;
  } else if (Is(text, {L"\"", L"\"\""})) {
    InsertTemplate(new CEqw5NodeString, 0);
  } else if (Is(text, {L"_"})) {
    if (LastTokenKind(cursor.node()->text.c_str()) == TokNumber)
      InsertTemplate(new CEqw5NodeUnit, 0);
    else
      PasteText(L"_", kWhole, 0);
  } else if (Is(text, {L"/"})) {
    return TypeFraction(event);
  } else if (Is(text, {L"^", L"e^()"})) {
    // "e^()" types the e first and then opens the power after it. A "^" directly after a point
    // stays a character, as the slash can.
    if (text[0] == L'e') PasteText(L"e", 1, 0);
    if (text[0] == L'^' && CharacterBefore(cursor) == L'.')
      PasteText(L"^", 1, 0);
    else
      InsertTemplate(new CEqw5NodePower, 0);
  } else if (Is(text, {L"\u221A", L"\u221A ", L" \u221A ", L"sqrt()"})) {
    InsertTemplate(new CEqw5NodeRoot(nullptr), 0);
  } else if (Is(text, {L" NTHROOT "})) {
    InsertTemplate(new CEqw5NodeRoot(nullptr, nullptr), 0);
  } else if (Is(text, {L"\u222B(", L"\u222B()"})) {
    InsertTemplate(new CEqw5NodeIntegral, 2);
  } else if (Is(text, {L"\u03A3(", L"\u03A3()"})) {
    InsertTemplate(new CEqw5NodeSigma, 1);
  } else if (Is(text, {L"product(", L"product()"})) {
    InsertTemplate(new CEqw5NodeProduct, 1);
  } else if (Is(text, {L"\u2202(", L"\u2202()"})) {
    InsertTemplate(new CEqw5NodeDerivative, 0);
  } else if (Is(text, {L"ABS(", L"abs()", L"ABS()"})) {
    InsertTemplate(new CEqw5NodeAbs, 0);
  } else if (Is(text, {L"PIECEWISE(", L"PIECEWISE()"})) {
    InsertTemplate(new CEqw5NodeCases(2), 0);
  } else if (Is(text, {L"limit(", L"limit()"})) {
    InsertTemplate(new CEqw5NodeLimit, 1);
  } else if (Is(text, {L"logb(,)"})) {
    InsertTemplate(new CEqw5NodeLogb, 1);
  } else if (Is(text, {L"+/"})) {
    // The cursor goes back to before the plus sign, so what is typed next lands ahead of the sum.
    CCursor before = cursor;
    PasteText(L"+", 1, 0);
    PasteNode(new CEqw5NodeFraction);
    cursor = before;
  } else if (Is(text, {L"\u00B0\u2032\u2033"})) {
    PasteText(text, kWhole, 0);
    // Steps back over the three marks, to just before the degree sign.
    cursor.offset = std::max(0L, cursor.offset - 3);
  } else if (Is(text, {L"\u00B0"})) {
    // Picks the mark from what stands before the last digits: "12" gets a degree sign, "12°30" a
    // minute mark and "12°30′15" a second mark.
    CEqw5NodeText* t = cursor.node();
    long i = std::min(cursor.offset, t->Length());
    while (i > 0 && t->text.c_str()[i - 1] >= L'0' && t->text.c_str()[i - 1] <= L'9') --i;
    wchar_t before = i > 0 ? t->text.c_str()[i - 1] : 0;
    const wchar_t* mark = before == L'\u2032' ? L"\u2033" : (before == L'\u00B0' ? L"\u2032" : L"\u00B0");
    PasteText(mark, 1, 0);
  } else if (Is(text, {L"|", L" | "})) {
    InsertTemplate(new CEqw5NodeWhere, 0);
  } else if (Is(text, {L"[", L"[]"})) {
    if (inMatrix) {
      CCursorCollection cursors(cursor, selection);
      // Inside a matrix the bracket nests nothing; it asks the matrix to switch between its vector
      // and matrix forms, and is refused if that fails.
      if (!inMatrix->switchVectorMatrix(cursors)) return TextRefused;
    } else {
      InsertTemplate(new CEqw5NodeMatrix(true, 1, 0), 0);
    }
  } else if (Is(text, {L"]"})) {
    // Leaves the matrix for the text behind it; outside a matrix a lone "]" is refused.
    CEqw5NodeText* after = inMatrix ? AsText(inMatrix->next) : nullptr;
    if (!after) return TextRefused;
    cursor = CCursor(after, 0);
  } else if (Is(text, {L"[[,],[,]]", L"[[,]]", L"[[],[]]"})) {
    if (inMatrix) return TextRefused;
    // The shape follows from the literal: "[[],[]]" gives 1 column and 2 rows, "[[,]]" 2 columns
    // and 1 row, "[[,],[,]]" 2 of each.
    unsigned long columns = Is(text, {L"[[],[]]"}) ? 1 : 2;
    unsigned long rows = Is(text, {L"[[,]]"}) ? 1 : 2;
    InsertTemplate(new CEqw5NodeMatrix(true, columns, rows), 0);
  } else {
    int separated = TypeSeparator(text);
    if (separated != TextNotHandled) return separated;
    TypeGeneral(text);
  }
  return TextConsumed;
}

// Only the separator alone is handled, never a longer text containing it. Within a matrix it moves
// on or makes a column, at the end of a piecewise condition it adds a row, and otherwise it is
// typed as a character.
int CEqw5Tree::TypeSeparator(const wchar_t* text) {
  wchar_t separator = EqwCasMode() ? L',' : EqwArgumentSeparator();
  if (text[0] != separator || text[1]) return TextNotHandled;
  CEqw5NodeText* t = cursor.node();
  CEqw5Node* line = t->parent;
  CEqw5Node* owner = line ? line->parent : nullptr;
  bool atEnd = cursor.offset >= t->Length() && !t->next;
  if (CEqw5NodeMatrix* m = AsMatrix(owner)) {
    // Counts brackets still open before the cursor in this cell. After "(1" one parenthesis is
    // open, so the separator belongs to what is inside it and falls through to the plain paste.
    int parentheses = 0, braces = 0;
    for (CEqw5Node* n = t->previous; n; n = n->previous) {
      if (CEqw5NodeBracket* b = AsBracket(n)) {
        int step = b->IsOpening() ? 1 : -1;
        (b->IsBrace() ? braces : parentheses) += step;
      }
    }
    if (parentheses <= 0 && braces <= 0) {
      unsigned long i = static_cast<unsigned long>(line->GetChildNumber());
      // Cells are numbered row by row: with a stride of 3, child 4 is column 1 of row 1, both
      // counted from 0.
      unsigned long column = i % m->Stride(), row = i / m->Stride();
      if (atEnd && column + 1 < m->columns) {
        cursor = CCursor(CEqw5NodeText::FindFirstTextNode(line->next), 0);
        return TextConsumed;
      }
      CEqw5Node* rest = nullptr;
      // In the middle of a cell the separator splits it: with "12|34" the "34" is copied, deleted
      // here and pasted into the new column, and the cursor ends up before it.
      if (!atEnd) {
        CEqw5NodeText* last = CEqw5NodeText::FindLastTextNode(line);
        CSelection tail(cursor, CCursor(last, last->Length()));
        rest = tail.CopySelection();
        CCursorCollection cursors(cursor, &tail);
        tail.DeleteSelection(cursors);
      }
      m->InsertColumn(column + 1);
      // The cell is looked up only after the column has been inserted, as the insertion changes
      // the numbering; row was worked out beforehand and still holds.
      CEqw5Node* cell = m->CellNode(row, column + 1);
      cursor = CCursor(CEqw5NodeText::FindFirstTextNode(cell), 0);
      if (rest) {
        PasteNode(rest);
        // Pasting moves the cursor, so it is set to the start of the cell once more.
        cursor = CCursor(CEqw5NodeText::FindFirstTextNode(cell), 0);
      }
      return TextConsumed;
    }
  } else if (owner && owner->GetType() == Eqw5Piecewise && line->GetChildNumber() % 2 == 1 && atEnd) {
    CEqw5Node* value = CEqw5NodeLine::NewEmpty();
    CEqw5Node* condition = CEqw5NodeLine::NewEmpty();
    value->AttachAfter(line);
    condition->AttachAfter(value);
    cursor = CCursor(AsText(value->firstChild), 0);
    return TextConsumed;
  }
  PasteText(text, kWhole, 0);
  return TextConsumed;
}

void CEqw5Tree::TypeGeneral(const wchar_t* text) {
  CEqw5NodeText* noted = cursor.node();
  long notedOffset = cursor.offset;
  bool atNotedEnd = notedOffset >= noted->Length();
  // Compared with the result after the paste, this tells new empty parentheses from ones that were
  // already there: only new ones, as from typing "f()", pull the cursor inside.
  CEqw5NodeText* before = EmptyParenthesesBeforeCursor(cursor);
  PasteNode(ParseToLine(text, editor.writable));
  CEqw5NodeText* after = EmptyParenthesesBeforeCursor(cursor);
  if (after && after != before) cursor = CCursor(after, 0);

  // A matrix literal typed at the end of a cell's text is written into the enclosing matrix.
  CEqw5NodeMatrix* typed = cursor.node() && cursor.offset == 0 ? AsMatrix(cursor.node()->previous) : nullptr;
  if (!typed || typed->previous != noted || !atNotedEnd) return;
  // Only a literal typed straight into a cell is merged; one inside a template of the cell stays.
  CEqw5NodeMatrix* target = AsMatrix(noted->parent ? noted->parent->parent : nullptr);
  if (!target) return;
  CCursorCollection cursors(cursor, selection);
  unsigned long i = static_cast<unsigned long>(noted->parent->GetChildNumber());
  // Start of the merge, found from the cell's number. A 2 by 2 literal typed in cell (1, 1) of a 2
  // by 2 matrix needs 3 columns and 3 rows; growth is at the far edges, so r0 and c0 stay valid.
  unsigned long c0 = i % target->Stride(), r0 = i / target->Stride();
  // The literal is taken out of the cell first, and the text nodes on either side of it are joined
  // again, before any cell is overwritten.
  typed->Detach();
  noted->RejoinTextNodes(cursors);
  while (c0 + typed->columns > target->columns) target->InsertColumn(target->columns);
  while (r0 + typed->CellRows() > target->CellRows()) target->InsertRow(target->rows, cursors);
  CEqw5Node* lastWritten = nullptr;
  for (unsigned long r = 0; r < typed->CellRows(); ++r) {
    for (unsigned long c = 0; c < typed->columns; ++c) {
      CEqw5Node* into = target->CellNode(r0 + r, c0 + c);
      CEqw5Node* from = typed->CellNode(r, c);
      // Missing or empty source cells are skipped, which leaves the target cell's content as it
      // is.
      if (!into || !from || !from->firstChild) continue;
      // Cursors inside the target cell are moved to the incoming content before the old content is
      // deleted, or they would point at deleted nodes.
      cursors.MoveIfUnder(into, CCursor(CEqw5NodeText::FindFirstTextNode(from), 0));
      while (into->firstChild) delete into->firstChild;
      from->firstChild->AttachMultipleToParent(nullptr, into, -1);
      lastWritten = into;
    }
  }
  // The written cells' content now hangs in the target, so this deletes only what is left of the
  // literal.
  delete typed;
  // Typing goes on at the end of the last cell written, or at the end of the tree when none was.
  CEqw5NodeText* end = CEqw5NodeText::FindLastTextNode(lastWritten ? lastWritten : root);
  cursor = CCursor(end, end ? end->Length() : 0);
}
