/*
 * Draws a group's label texts into one shared atlas and makes a billboard for each, measuring them
 * all first because the atlas is sized before any text is placed.
 */
#include "apps/threed/labels.h"

#include <algorithm>
#include <climits>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/text.h"

void CFabric::CLabels::CGroup::Prep(const std::vector<std::wstring> &texts, unsigned font) {
  if (texts == shown && font == shownFont) return;
  shown = texts;
  shownFont = font;
  // Resetting the boards here leaves one default board per text if a bitmap below cannot be made.
  boards.assign(texts.size(), CScanConvert::CBillboard());
  const CTextOutFlags flags{LONG_MAX, LONG_MAX, kTextDrawOverflow | font, 0x00FFFFFF, 0};
  // The widths of the texts, each with a column of halo either side, and the font's height.
  Cbitmap measurer(nullptr, 0, 0, 1, 1);
  std::vector<CScanConvert::CBillboard::CLayout> layouts(texts.size());
  long total = 0, widest = 0, fontHeight = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const long w = layouts[i].Measure(measurer, flags, texts[i].c_str());
    long h = 0;
    measurer.TextSize(texts[i].c_str(), nullptr, &h, long(font), LONG_MAX, LONG_MAX, 0, 0, 0);
    total += w;
    widest = std::max(widest, w);
    fontHeight = std::max(fontHeight, h);
  }
  if (!atlas.Resize(total + 40, fontHeight + 2)) return;
  // One scratch bitmap serves every text, so it fits the widest: widths 30 and 50 make it 90 wide
  // and the atlas 120.
  Cbitmap scratch(nullptr, 0, 0, widest + 40, fontHeight + 4);
  if (!scratch.pixels) return;
  long x = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    layouts[i].PrepSource(atlas, scratch, x, flags, texts[i].c_str());
    boards[i] = CScanConvert::CBillboard(&atlas, layouts[i].rect);
  }
}
