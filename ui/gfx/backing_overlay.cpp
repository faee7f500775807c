// The overlay: saving, drawing and putting back the pixels under a small texture.
#include "ui/gfx/backing_overlay.h"

#include <cstring>

namespace {

constexpr long kSkipTransparent = 1;

bool SameMap(CXTCMap const& a, CXTCMap const& b) { return std::memcmp(a.colors, b.colors, sizeof a.colors) == 0; }

}  // namespace

COverlay::COverlay(Cbitmap& target, Pix const& size)
    : drawTarget(target),
      saveArea(new Cbitmap(nullptr, 0, 0, size.x, size.y)),
      position{0, 0},
      texture(nullptr),
      map{} {}

COverlay::~COverlay() {
  if (texture && IsHonest()) PutBack();
  delete saveArea;
}

void COverlay::PutBack() {
  drawTarget.Blit(position.x, position.y, texture->width, texture->height, saveArea, 0, 0, texture->width,
                  texture->height, kTransparent, kSkipTransparent, 0);
}

void COverlay::Stamp() {
  saveArea->Blit(0, 0, texture->width, texture->height, &drawTarget, position.x, position.y, texture->width,
                 texture->height, kTransparent, kSkipTransparent, 0);
  drawTarget.XTCBlit(position, texture, map);
}

void COverlay::ShowAt(Pix const& at, TTexture const& t, CXTCMap const& m) {
  if (texture == &t && position.x == at.x && position.y == at.y && SameMap(map, m)) return;
  bool honest = IsHonest();
  if (texture && honest) PutBack();
  position = at;
  texture = &t;
  map = m;
  if (honest) Stamp();
}

TTexture const* COverlay::Unshow(bool restore) {
  TTexture const* shown = texture;
  if (restore && texture && IsHonest()) PutBack();
  texture = nullptr;
  return shown;
}

void COverlay::Restamp(CXTCMap const& m) {
  if (!texture) return;
  map = m;
  if (IsHonest()) drawTarget.XTCBlit(position, texture, map);
}

void COverlay::BeHonest() {
  if (!IsHonest() && texture) Stamp();
  saveArea->flags |= kHonest;
}

void COverlay::BeDishonest() {
  if (IsHonest() && texture) PutBack();
  saveArea->flags &= ~kHonest;
}
