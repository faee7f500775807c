// The label texts of the 3D view, rendered once into haloed atlases: the axis names and the two
// ends of each range along the box's edges, and the names of the key axes in the smallest font.
// A group renders its texts again only when one of them (or its font) changed.
#pragma once

#include <string>
#include <vector>

#include "apps/threed/billboard.h"
#include "apps/threed/fabric.h"

class CFabric::CLabels {
 public:
  // The texts of one group in one font; their billboards in the group's atlas, in that order.
  class CGroup {
   public:
    void Prep(const std::vector<std::wstring> &texts, unsigned font);
    const CScanConvert::CBillboard &Board(size_t i) const { return boards[i]; }
    size_t Count() const { return boards.size(); }

   private:
    std::vector<std::wstring> shown;
    unsigned shownFont = ~0u;
    CScanConvert::CBillboard::CSource atlas;
    std::vector<CScanConvert::CBillboard> boards;
  };

  // The box's group: the names X, Y, Z, then the lower and upper ends of x, y and z.
  static constexpr size_t kName = 0, kEnds = 3, kBoxTexts = 9;
  CGroup box;
  // The key axes' group: their names X, Y, Z.
  CGroup key;
};
