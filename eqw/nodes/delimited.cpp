#include "eqw/nodes/delimited.h"

#include "eqw/nodes/line.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

namespace {

// The one child line of a delimited node (an empty line when the caller gives none).
void AdoptLine(CEqw5Node* node, CEqw5Node* line) {
  (line ? line : CEqw5NodeLine::NewEmpty())->AttachToParent(node, -1);
}

// Writes prefix, the child and suffix; the walk counts them the same way.
void WriteWrapped(const CEqw5Node* node, const wchar_t* prefix, const wchar_t* suffix, CEditableWString& out,
                  CCursorToPosition* request) {
  out.Append(prefix);
  if (node->firstChild) node->firstChild->OutputText(out, request, false);
  out.Append(suffix);
}

bool WalkWrapped(CEqw5Node* node, unsigned long before, unsigned long after, unsigned long offset,
                 unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  counter += before;
  if (node->firstChild && node->firstChild->CursorInOutputText(offset, counter, cursor)) return true;
  counter += after;
  return false;
}

}  // namespace

CEqw5NodeQuoted::CEqw5NodeQuoted(CEqw5Node* line) { AdoptLine(this, line); }

CEqw5Node* CEqw5NodeString::CloneNode() const { return new CEqw5NodeString(TEqwBare{}); }
CEqw5Node* CEqw5NodeQuote::CloneNode() const { return new CEqw5NodeQuote(TEqwBare{}); }
CEqw5Node* CEqw5NodeBackQuote::CloneNode() const { return new CEqw5NodeBackQuote(TEqwBare{}); }

void CEqw5NodeQuoted::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  wchar_t d[2] = {Delimiter(), 0};
  WriteWrapped(this, d, d, out, request);
}

bool CEqw5NodeQuoted::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return WalkWrapped(this, 1, 1, offset, counter, cursor);
}

void CEqw5NodeQuoted::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* line = firstChild;
  if (!line) {
    width = height = baseHeight = 0;
    return;
  }
  int w = EqwAdvance(EqwFontIndex(editor), Delimiter());
  line->x = w;
  line->y = 0;
  width = line->width + 2 * w;
  height = line->height;
  baseHeight = line->baseHeight;
}

void CEqw5NodeQuoted::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                               const CEqw5Tree::Attributes::Editor& editor) const {
  if (!firstChild) return;
  wchar_t d[2] = {Delimiter(), 0};
  long font = EqwFontIndex(editor);
  EqwDrawText(bitmap, d, ax, ay + baseHeight, font, foreground);
  EqwDrawText(bitmap, d, ax + firstChild->x + firstChild->width, ay + baseHeight, font, foreground);
}

CEqw5NodeContainer::CEqw5NodeContainer(wchar_t open, wchar_t close, CEqw5Node* line) : open(open), close(close) {
  AdoptLine(this, line);
}

CEqw5Node* CEqw5NodeContainer::CloneNode() const { return new CEqw5NodeContainer(open, close, TEqwBare{}); }

void CEqw5NodeContainer::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  wchar_t o[2] = {open, 0}, c[2] = {close, 0};
  WriteWrapped(this, o, c, out, request);
}

bool CEqw5NodeContainer::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return WalkWrapped(this, open ? 1 : 0, close ? 1 : 0, offset, counter, cursor);
}

namespace {
bool IsDrawnOpen(wchar_t c) { return c == L'(' || c == L'{'; }
bool IsDrawnClose(wchar_t c) { return c == L')' || c == L'}'; }
int SideWidth(long font, wchar_t c, bool drawn) {
  if (!c) return 0;
  return drawn ? 5 : EqwAdvance(font, c);
}
}  // namespace

void CEqw5NodeContainer::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  long font = EqwFontIndex(editor);
  CEqw5Node* line = firstChild;
  if (!line) {
    width = height = baseHeight = 0;
    return;
  }
  int left = SideWidth(font, open, IsDrawnOpen(open));
  int right = SideWidth(font, close, IsDrawnClose(close));
  int p = IsDrawnOpen(open) || IsDrawnClose(close) ? 1 : 0;
  line->x = left;
  line->y = p;
  width = left + line->width + right;
  height = line->height + 2 * p;
  baseHeight = line->baseHeight + p;
}

void CEqw5NodeContainer::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                                  const CEqw5Tree::Attributes::Editor& editor) const {
  if (!firstChild) return;
  long font = EqwFontIndex(editor);
  if (open == L'{') {
    EqwLeftBrace(bitmap, ax, ay, height, foreground);
  } else if (open == L'(') {
    EqwLeftParenthesis(bitmap, ax + 1, ay, height, foreground);
  } else if (open) {
    wchar_t o[2] = {open, 0};
    EqwDrawText(bitmap, o, ax, ay + baseHeight, font, foreground);
  }
  if (close == L'}') {
    EqwRightBrace(bitmap, ax + width, ay, height, foreground);
  } else if (close == L')') {
    EqwRightParenthesis(bitmap, ax + width - 4, ay, height, foreground);
  } else if (close) {
    wchar_t c[2] = {close, 0};
    EqwDrawText(bitmap, c, ax + firstChild->x + firstChild->width, ay + baseHeight, font, foreground);
  }
}

CEqw5NodeUnit::CEqw5NodeUnit(CEqw5Node* line) { AdoptLine(this, line); }

void CEqw5NodeUnit::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  WriteWrapped(this, L"_(", L")", out, request);
}

bool CEqw5NodeUnit::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return WalkWrapped(this, 2, 1, offset, counter, cursor);
}

void CEqw5NodeUnit::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* line = firstChild;
  if (!line) {
    width = height = baseHeight = 0;
    return;
  }
  int u = EqwAdvance(EqwFontIndex(editor), L'_');
  if (editor.writable) {
    line->x = u + 5;
    line->y = 1;
    width = line->width + u + 10;
    height = line->height + 2;
    baseHeight = line->baseHeight + 1;
  } else {
    line->x = u;
    line->y = 0;
    width = u + line->width;
    height = line->height;
    baseHeight = line->baseHeight;
  }
}

void CEqw5NodeUnit::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                             const CEqw5Tree::Attributes::Editor& editor) const {
  if (!firstChild) return;
  long font = EqwFontIndex(editor);
  EqwDrawText(bitmap, L"_", ax, ay + baseHeight, font, foreground);
  if (!editor.writable) return;
  int u = EqwAdvance(font, L'_');
  EqwLeftParenthesis(bitmap, ax + u + 1, ay, height, foreground);
  EqwRightParenthesis(bitmap, ax + width - 4, ay, height, foreground);
}
