// Construction, the child lists, sizes with the pushed-size stack, coordinates and hit tests.
#include <cstdlib>

#include "ui/gfx/bitmap.h"

// Keeps bitmaps linked as trees and moves points between their coordinate systems. Construction
// fills the fields and ends in Init, which links a child at the bottom of its parent or gives a
// root its buffer; later moves unlink and relink so that childCount follows the list. PushSize and
// PopSize keep earlier rectangles in sizeStack around a call of the virtual SetSize. The
// coordinate sums and hit tests read these links and rectangles, their Original forms taking the
// oldest stacked rectangle instead of the current one.
const Cbitmap::TDesktopPlan Cbitmap::on_entire_desktop = {0, 0, 320, 240, 0};
const Cbitmap::TDesktopPlan Cbitmap::on_desktop = {0, 0, 320, 219, 0};
const Cbitmap::TDesktopPlan Cbitmap::on_entire_desktop_menu = {0, 219, 320, 21, 0};
const Cbitmap::TDesktopPlan Cbitmap::on_desktop_menu = {0, 219, 265, 21, 0};
const Cbitmap::TDesktopPlan Cbitmap::on_desktop_menu_prompt = {0, 219, 212, 21, 0};
// Starts at column 52 and ends where the prompt ends (52 + 160 = 212); the notice runs on to the
// end of the menu (52 + 213 = 265).
const Cbitmap::TDesktopPlan Cbitmap::on_desktop_menu_posting = {52, 219, 160, 21, 0};
const Cbitmap::TDesktopPlan Cbitmap::on_desktop_menu_notice = {52, 219, 213, 21, 0};

namespace {

// Number of entries on a bitmap's pushed-size stack.
long StackCount(long const* stack) { return stack ? stack[0] : 0; }

// Entry i of a pushed-size stack: x, y, width, height.
long const* StackEntry(long const* stack, long i) { return stack + 1 + 4 * i; }

// The rectangle a bitmap had before its first push, or its current one.
void OriginalRect(Cbitmap const* b, long r[4]) {
  // Entry 0 is the oldest push, so nested pushes do not change the answer.
  if (StackCount(b->sizeStack) > 0) {
    long const* e = StackEntry(b->sizeStack, 0);
    for (int i = 0; i < 4; ++i) r[i] = e[i];
  } else {
    r[0] = b->x;
    r[1] = b->y;
    r[2] = b->width;
    r[3] = b->height;
  }
}

// Right and bottom edges are exclusive: x 10 with width 5 takes columns 10 to 14, and an empty
// rectangle contains nothing.
bool Contains(long const r[4], long px, long py) {
  return px >= r[0] && py >= r[1] && px < r[0] + r[2] && py < r[1] + r[3];
}

}  // namespace

Cbitmap::Cbitmap(Cbitmap* p, long px, long py, long w, long h) {
  x = px;
  y = py;
  width = w;
  height = h;
  pixels = nullptr;
  parent = p;
  firstChild = nullptr;
  nextSibling = nullptr;
  childCount = 0;
  formatFlags = 0;
  sizeStack = nullptr;
  flags = 0;
  Init();
}

Cbitmap::Cbitmap(CPlan const& plan) : Cbitmap(plan.parent, plan.x, plan.y, plan.width, plan.height) {
  flags = plan.flags;
}

void Cbitmap::Init() {
  formatFlags &= ~1u;
  sizeStack = nullptr;
  if (parent) {
    Cbitmap* p = parent;
    parent = nullptr;
    nextSibling = nullptr;
    LinkAtBottom(p);
  } else {
    sizeFrameBuffer();
  }
}

Cbitmap::~Cbitmap() {
  // With the size zeroed first, the SetParent call below takes a child out of its parent's list
  // without allocating a root buffer for it.
  if (width > 0 && height > 0) {
    if (!parent) ResizeFrameBuffer(0, 0);
    width = 0;
    height = 0;
  }
  SetParent(nullptr);
  std::free(sizeStack);
}

bool Cbitmap::SetSize(long w, long h) {
  if (w == width && h == height) return false;
  if (!parent) return ResizeFrameBuffer(w, h);
  width = w;
  height = h;
  return true;
}

void Cbitmap::Hide() { flags |= kHidden; }

void Cbitmap::BackingStorePass(CBackingStore::CParcel const&) {}

void Cbitmap::LinkAtBottom(Cbitmap* p) {
  parent = p;
  nextSibling = p->firstChild;
  p->firstChild = this;
  ++p->childCount;
}

void Cbitmap::Unlink() {
  if (!parent) return;
  Cbitmap** link = &parent->firstChild;
  while (*link && *link != this) link = &(*link)->nextSibling;
  if (*link) {
    *link = nextSibling;
    --parent->childCount;
  }
  nextSibling = nullptr;
}

bool Cbitmap::SetParent(Cbitmap* p) {
  if (p == parent) return true;
  if (!p) {
    // Unlink finds the list through parent, so parent may be cleared only afterwards. The bitmap
    // is then a root and needs its own buffer.
    Unlink();
    parent = nullptr;
    return ResizeFrameBuffer(width, height);
  }
  Unlink();
  LinkAtBottom(p);
  return true;
}

bool Cbitmap::AddChild(Cbitmap* child, long posFromTop) {
  if (!child) return false;
  child->Unlink();
  child->parent = this;
  // Counted after Unlink, so a child moved within the same parent is not counted itself: with 4
  // children and posFromTop 1, childCount is 3 here and the child goes above 2 siblings and below
  // 1. A position past the bottom is cut to the bottom.
  long below = childCount - (posFromTop < 0 ? 0 : posFromTop);
  if (below < 0) below = 0;
  Cbitmap** link = &firstChild;
  for (long i = 0; i < below && *link; ++i) link = &(*link)->nextSibling;
  child->nextSibling = *link;
  *link = child;
  ++childCount;
  return true;
}

bool Cbitmap::RemoveChild(Cbitmap* child, bool noBuffer) {
  if (!child || child->parent != this) return false;
  child->Unlink();
  child->parent = nullptr;
  if (noBuffer) return true;
  return child->ResizeFrameBuffer(child->width, child->height);
}

long Cbitmap::GetChildPos(Cbitmap const* child) const {
  long i = 0;
  for (Cbitmap const* c = firstChild; c; c = c->nextSibling, ++i)
    if (c == child) return i;
  return -1;
}

long Cbitmap::GetChildPosFromTop(Cbitmap const* child) const {
  long i = GetChildPos(child);
  return i < 0 ? -1 : childCount - (i + 1);
}

void Cbitmap::SetChildPos(Cbitmap* child, long posFromTop) {
  if (!child || child->parent != this) return;
  AddChild(child, posFromTop < 0 ? 0 : posFromTop);
}

// Bit i of the result stands for masks[i], and a zero mask ends the list: masks 0x2, 0x10, 0 with
// flags 0x10 give 2. A mask of several bits counts as set when one of them is.
unsigned Cbitmap::PackedFlags(unsigned const* masks) const {
  unsigned bits = 0;
  for (unsigned i = 0; masks && masks[i] && i < 32; ++i)
    if (flags & masks[i]) bits |= 1u << i;
  return bits;
}

void Cbitmap::UnpackFlags(unsigned const* masks, unsigned bits) {
  for (unsigned i = 0; masks && masks[i] && i < 32; ++i) {
    bool set = (bits >> i) & 1;
    // Hiding goes through the virtual Hide so that an override runs; showing only clears the bit.
    if (masks[i] == kHidden) {
      if (set)
        Hide();
      else
        flags &= ~kHidden;
    } else if (set) {
      flags |= masks[i];
    } else {
      flags &= ~masks[i];
    }
  }
}

bool Cbitmap::SetSize(long w, long h, long px, long py) {
  bool changed = SetSize(w, h);
  if (px == x && py == y) return changed;
  x = px;
  y = py;
  return true;
}

bool Cbitmap::SetSize2(long w, long h) {
  if (w == width && h == height) return false;
  if (parent) return SetSize(w, h);
  // Copies row by row, so pixels keep their column and row when the width changes; the realloc in
  // ResizeFrameBuffer keeps only their linear order.
  return ResizeFrameBuffer2(w, h);
}

bool Cbitmap::PushSize(long w, long h, long px, long py) {
  if (!sizeStack) {
    sizeStack = static_cast<long*>(std::malloc(sizeof(long) * (1 + 4 * kSizeStackDepth)));
    if (!sizeStack) return false;
    sizeStack[0] = 0;
  }
  if (sizeStack[0] >= kSizeStackDepth) return false;
  long* e = sizeStack + 1 + 4 * sizeStack[0];
  e[0] = x;
  e[1] = y;
  e[2] = width;
  e[3] = height;
  ++sizeStack[0];
  // The old rectangle must be stored before this call overwrites it. The result reports the size
  // change alone: a push that only moves the bitmap returns false, yet its entry is on the stack.
  bool result = SetSize(w, h);
  x = px;
  y = py;
  return result;
}

bool Cbitmap::PopSize() {
  if (StackCount(sizeStack) < 1) return false;
  long const* e = StackEntry(sizeStack, --sizeStack[0]);
  // Copied before SetSize, because the entry is already released and a push made by an override
  // would overwrite it.
  long px = e[0], py = e[1];
  bool result = SetSize(e[2], e[3]);
  x = px;
  y = py;
  return result;
}

Pix Cbitmap::FBDelta(Cbitmap** root) {
  Pix d{0, 0};
  Cbitmap* b = this;
  // Stops before adding the root's own x and y, since the buffer starts at the root's corner. A
  // bitmap at (10, 5) in a child at (0, 219) of the root gives (10, 224).
  for (; b->parent; b = b->parent) {
    d.x += b->x;
    d.y += b->y;
  }
  if (root) *root = b;
  return d;
}

Pix Cbitmap::FBOriginalDelta(Cbitmap** root) {
  Pix d{0, 0};
  Cbitmap* b = this;
  for (; b->parent; b = b->parent) {
    long r[4];
    OriginalRect(b, r);
    d.x += r[0];
    d.y += r[1];
  }
  if (root) *root = b;
  return d;
}

Cbitmap* Cbitmap::ParentCoordinates(long* px, long* py) {
  Cbitmap* root;
  Pix d = FBDelta(&root);
  *px += d.x;
  *py += d.y;
  return root;
}

TBitmap* TBitmap::ParentCoordinates(long* px, long* py) {
  if (!parent) return this;
  // The downcast relies on a record with a parent being a full Cbitmap; raw buffers and views have
  // a null parent and return above.
  return static_cast<Cbitmap*>(this)->ParentCoordinates(px, py);
}

void Cbitmap::FromParentDomainToMine(long* px, long* py) {
  Pix d = FBDelta(nullptr);
  *px -= d.x;
  *py -= d.y;
}

void Cbitmap::FromParentDomainToMineOriginal(long* px, long* py) {
  Pix d = FBOriginalDelta(nullptr);
  *px -= d.x;
  *py -= d.y;
}

Cbitmap* Cbitmap::GetBitmapAt(long* px, long* py) {
  if (IsHidden() || *px < 0 || *py < 0 || *px >= width || *py >= height) return nullptr;
  Cbitmap* level = this;
  for (;;) {
    Cbitmap* hit = nullptr;
    // The scan goes on after a match because later siblings lie on top, so the last hit wins. The
    // point then moves into that child's coordinates and the search descends.
    for (Cbitmap* c = level->firstChild; c; c = c->nextSibling) {
      long r[4] = {c->x, c->y, c->width, c->height};
      if (!c->IsHidden() && Contains(r, *px, *py)) hit = c;
    }
    if (!hit) return level;
    *px -= hit->x;
    *py -= hit->y;
    level = hit;
  }
}

Cbitmap* Cbitmap::GetBitmapAtOriginal(long* px, long* py) {
  if (IsHidden() || *px < 0 || *py < 0 || *px >= width || *py >= height) return nullptr;
  Cbitmap* level = this;
  for (;;) {
    Cbitmap* hit = nullptr;
    long hitRect[4] = {0, 0, 0, 0};
    for (Cbitmap* c = level->firstChild; c; c = c->nextSibling) {
      long r[4];
      OriginalRect(c, r);
      if (!c->IsHidden() && Contains(r, *px, *py)) {
        hit = c;
        for (int i = 0; i < 4; ++i) hitRect[i] = r[i];
      }
    }
    if (!hit) return level;
    *px -= hitRect[0];
    *py -= hitRect[1];
    level = hit;
  }
}

// Returns the root, with the point in root coordinates, only if nothing hides the point: no
// visible child here, no parent edge, and no visible later sibling at each level up. On null the
// point may already have been moved part of the way up.
Cbitmap* Cbitmap::ClipIntercept(long* px, long* py) {
  if (*px < 0 || *py < 0 || *px >= width || *py >= height) return nullptr;
  for (Cbitmap* c = firstChild; c; c = c->nextSibling) {
    long r[4] = {c->x, c->y, c->width, c->height};
    if (!c->IsHidden() && Contains(r, *px, *py)) return nullptr;
  }
  Cbitmap* level = this;
  while (level->parent) {
    *px += level->x;
    *py += level->y;
    Cbitmap* p = level->parent;
    if (*px < 0 || *py < 0 || *px >= p->width || *py >= p->height) return nullptr;
    for (Cbitmap* s = level->nextSibling; s; s = s->nextSibling) {
      long r[4] = {s->x, s->y, s->width, s->height};
      if (!s->IsHidden() && Contains(r, *px, *py)) return nullptr;
    }
    level = p;
  }
  return level;
}
