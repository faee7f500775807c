/*
 * Sizes, draws and copies two kinds of leaf box: one holds a picture with a text, the other leaves
 * its size and drawing to a content object. Each node owns what it shows and deletes it, so a
 * copied node gets a picture or content of its own. Node and content point at each other: the node
 * calls the content for layout and drawing, and the content uses owner to ask for a new layout or
 * to find its box. LayoutNode must run before drawing, since dynamic content is drawn at the
 * stored size.
 */
#include "eqw/nodes/bitmap.h"

#include <climits>

#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

// The values set here are the result for content whose LayoutContent changes nothing, as with
// CTrivialDynamic: a bar 3 wide and one text line high.
CEqw5Tree::ABCDynamic::CLayoutInfo::CLayoutInfo(const Cbitmap& target, long size)
    : font(size), bitmap(&target), width(3), height(EqwLineHeight(size)), baseHeight(EqwTextAscent(size)) {}

void CEqw5Tree::ABCDynamic::RequestLayout() {
  if (owner) owner->Invalidate();
}

void CEqw5Tree::ABCDynamic::GetBounding(long& left, long& top, long& right, long& bottom) const {
  if (!owner) {
    // The inverted box marks "no area": joining it to another box by minimum and maximum leaves
    // the other unchanged. Compare left with right before subtracting, as the difference overflows
    // a long.
    left = top = LONG_MAX;
    right = bottom = LONG_MIN;
    return;
  }
  int ax = 0, ay = 0;
  owner->CalculateAbsolutePosition(ax, ay);
  left = ax;
  top = ay;
  right = left + owner->width;
  bottom = top + owner->height;
}

// ---- Picture ----

CEqw5NodeBitmap::CEqw5NodeBitmap(Cbitmap* image, const wchar_t* alternative) : picture(image) {
  if (alternative) text.Append(alternative);
}

CEqw5NodeBitmap::~CEqw5NodeBitmap() { delete picture; }

CEqw5Node* CEqw5NodeBitmap::CloneNode() const {
  Cbitmap* copy = nullptr;
  if (picture) {
    copy = new Cbitmap(nullptr, 0, 0, picture->width, picture->height);
    if (copy->pixels) {
      // Gives each pixel a defined value before the Blit, so one the Blit leaves out is not left
      // uninitialised.
      for (long i = 0; i < copy->width * copy->height; ++i) copy->pixels[i] = 0xFF000001u;
      copy->Blit(0, 0, picture->width, picture->height, picture, 0, 0, picture->width, picture->height, 0xFF000000u, 1,
                 0);
    }
  }
  return new CEqw5NodeBitmap(copy, text.c_str());
}

void CEqw5NodeBitmap::OutputText(CEditableWString& out, CCursorToPosition*, bool) const {
  out.Append(text.c_str(), text.length);
}

// Never places a cursor, as a picture has no position inside its text. It still counts the length:
// with 5 characters, counter goes from 10 to 15.
bool CEqw5NodeBitmap::CursorInOutputText(unsigned long, unsigned long& counter, CEqw5Tree::CCursor&) {
  counter += static_cast<unsigned long>(text.length);
  return false;
}

namespace {
// A vertical move arriving at a picture goes on in the sibling on the side of the point.
bool PassVertically(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor, bool down) {
  // With a width of 20, px 11 prefers the next sibling and px 10 the previous one; the other side
  // is used when the preferred one is missing.
  CEqw5Node* first = node->width / 2 < px ? node->next : node->previous;
  CEqw5Node* other = first == node->next ? node->previous : node->next;
  CEqw5Node* target = first ? first : other;
  // Siblings share the parent's coordinates, so the point is moved there first and then into the
  // target. For a node at x 30 and px 4 that is 34, or -6 in a target at x 40.
  int lx = px + node->x, ly = py + node->y;
  if (!target) {
    if (!node->parent) return false;
    return down ? node->parent->MoveOutDown(node, lx, ly, cursor) : node->parent->MoveOutUp(node, lx, ly, cursor);
  }
  return down ? target->MoveInDown(lx - target->x, ly - target->y, cursor)
              : target->MoveInUp(lx - target->x, ly - target->y, cursor);
}
}  // namespace

bool CEqw5NodeBitmap::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  return PassVertically(this, px, py, cursor, true);
}

bool CEqw5NodeBitmap::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  return PassVertically(this, px, py, cursor, false);
}

void CEqw5NodeBitmap::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  width = picture ? static_cast<int>(picture->width) : 0;
  height = picture ? static_cast<int>(picture->height) : 0;
  baseHeight = height / 2;
}

void CEqw5NodeBitmap::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned, unsigned,
                               const CEqw5Tree::Attributes::Editor&) const {
  if (!picture) return;
  bitmap->Blit(ax, ay, picture->width, picture->height, picture, 0, 0, picture->width, picture->height, 0xFF000000u, 1,
               0);
}

// ---- Dynamic content ----

CEqw5NodeDynamic::CEqw5NodeDynamic(CEqw5Tree::ABCDynamic* taken) : content(taken ? taken : new CTrivialDynamic) {
  // The constructor guarantees content, so the other methods use it untested. This link also gives
  // a cloned content its new owner.
  content->owner = this;
}

CEqw5NodeDynamic::~CEqw5NodeDynamic() { delete content; }

CEqw5Node* CEqw5NodeDynamic::CloneNode() const { return new CEqw5NodeDynamic(content->CloneContent()); }

void CEqw5NodeDynamic::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  long font = EqwFontIndex(editor);
  CEqw5Tree::ABCDynamic::CLayoutInfo info(*target, font);
  content->LayoutContent(info);
  width = static_cast<int>(info.width);
  height = static_cast<int>(info.height);
  baseHeight = static_cast<int>(info.baseHeight);
}

void CEqw5NodeDynamic::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                                const CEqw5Tree::Attributes::Editor& editor) const {
  // Filled by position, so the order must match the fields of DynamicDrawInfo.
  CEqw5Tree::ABCDynamic::DynamicDrawInfo info{
      ax, ay, width, height, bitmap, baseHeight, EqwFontIndex(editor), foreground, background};
  content->DrawContent(info);
}

void CEqw5NodeDynamic::CTrivialDynamic::DrawContent(const DynamicDrawInfo& info) {
  info.bitmap->Rect(info.x, info.y, info.width, info.height, info.foreground, info.foreground);
}
