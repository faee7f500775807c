// The block of an app of columns alone, made by the kit: the grapher part, one formula for each of
// its N analyses, no plot settings of its own and the data set. The kit gives its stored record,
// its fresh block (the statistics window, the colour cycle's first colours for the analyses, the
// columns named by the block's ColumnLetter), the freeing of what it owns and the type record it
// belongs to (Type); a new type has no older layout, so every numbered part is refused. The app
// gives the block's facts (FormulaLetters, ColumnLetter, ExamId, RecordId, Version, Help).
#pragma once

#include <cstdint>

#include "kit/core/formula_home.h"
#include "kit/curve/graphing_kit.h"
#include "kit/data/stat_block.h"
#include "kit/data/stat_data.h"

// The parts of such a block besides its grapher part and formulas.
struct TColumnsParts {
  struct Plot {
    uint32_t unused;
    static constexpr unsigned TypeId = 1;
    static const TPersistedTypeBase *const persisted_type;
  };
  struct Numb {
    TStatDat dat;
    static constexpr unsigned TypeId = 2;
    static const TPersistedTypeBase *const persisted_type;
  };
  // The first colours of the calculator's colour cycle, one per analysis.
  static constexpr uint32_t Colours[] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080};
};

template <class Self, long N, const TApp *Type>
struct TColumnsData : TGraphingData<TColumnsParts::Plot, TFormulaHomeT<1, N>, 0, TColumnsParts::Numb> {
  static_assert(N >= 1 && N <= long(std::size(TColumnsParts::Colours)), "a colour for each analysis");
  using Kit = TGraphingKit<Self>;

  static bool Load(long, const unsigned char *, long, TApp *, int32_t) { return false; }
  static void OnFree(CApp *app) {
    if (auto *d = static_cast<Self *>(app->record.data)) {
      d->symb.FreeFormulas();
      d->numb.dat.Clear();
    }
  }
  static const TApp &AppType() { return *Type; }
  static Self Fresh() {
    Self d = StatWindowDefaults<Self>(TColumnsParts::Colours);
    d.numb.dat.columnLetter = Self::ColumnLetter;
    return d;
  }
  static void Sound(Self &) {}

  static const Self defaults;
  static const TPersistedType<4, 4> record;
  static const TPersistedTypeBase *const persisted_type;
};

template <class Self, long N, const TApp *Type>
const Self TColumnsData<Self, N, Type>::defaults = Self::Fresh();
template <class Self, long N, const TApp *Type>
const TPersistedType<4, 4> TColumnsData<Self, N, Type>::record = StatBlockRecord<Self, TColumnsParts>(
    StatBlockLoadCB<Self, Sound>, TColumnsParts::Plot::persisted_type, TColumnsParts::Numb::persisted_type);
template <class Self, long N, const TApp *Type>
const TPersistedTypeBase *const TColumnsData<Self, N, Type>::persisted_type = &record;
