// What every graphing app does with its data block TData (a TGraphingData with the statics below):
// find it for an app, make its defaults, load both stored forms and free it. TData provides:
//   static const TData defaults;           the block of a fresh app
//   static const TApp &AppType();          the type's default record (type number and base)
//   static constexpr unsigned RecordId;    the id of the block's struct record
//   static constexpr uint32_t Version;     the record's version
//   static constexpr int32_t RawTag;       the tag of block 0 when it is an older raw image
//   static constexpr uint64_t RawResultsAt; where that image holds the results (the grating and
//                                          the table type follow them)
// and, for the rows and views, FormulaLetters (one letter per formula of a group, after the
// optional FormulaPrefix of up to two letters), Independent (the numeric view's variable), ExamId
// and Help. The older forms are read by Load for the shared window block; an app with a window
// block of its own gives its own Load.
// The struct record is "GutsDatatype<CAT>" with the members "grdata", "symb", "plot" and "numb".
// The older file layout: block 0 the data record (tag RawTag a raw image, else a packed stream), then
// one block per formula of each group, then the numeric view's own list.
#pragma once

#include <cstdlib>
#include <cstring>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_types.h"
#include "kit/curve/graphing_data.h"
#include "kit/curve/numb_limits.h"
#include "kit/core/xfer.h"
#include "decimal/constants.h"

// The help ids of an app's views (TData::Help).
struct TGraphingHelp {
  uint32_t symb, plot, num, plotSetup, numSetup;
};

// The settings of a fresh graphing block: the window -15.9..15.9 x -10.9..10.9 with axes, grid dots,
// grid lines and recenter, zoom factors 2, ticks 1, the image over the window at full opacity, the
// brushes given, results 0 and the table from 0 by 0.1.
// The grapher block and the brushes alone (every other byte 0): the part every graphing app's
// defaults share.
template <class TData>
TData GraphingWindowDefaults(const uint32_t *brushes) {
  TData d;
  memset(static_cast<void *>(&d), 0, sizeof d);
  d.grdata.r.xX = {ZQLit("-15.9"), ZQLit("15.9")};
  d.grdata.r.yY = {ZQLit("-10.9"), ZQLit("10.9")};
  d.grdata.zoom[0] = d.grdata.zoom[1] = ZQ_2;
  d.grdata.tick[0] = d.grdata.tick[1] = ZQ_1;
  d.grdata.flags = GraphAxes | GraphGridDots | GraphGridLines | GraphRecenter;
  d.grdata.bim.ImageExtend[0] = d.grdata.r.xX.lower;
  d.grdata.bim.ImageExtend[1] = d.grdata.r.xX.upper;
  d.grdata.bim.ImageExtend[2] = d.grdata.r.yY.lower;
  d.grdata.bim.ImageExtend[3] = d.grdata.r.yY.upper;
  d.grdata.bim.opacity = ZQLit("100");
  using THome = typename TData::THomeType;
  for (long g = 0; g < THome::Groups; ++g)
    for (long c = 0; c < THome::Brushes; ++c) d.symb.group[g].Brush(c).SetRGB(brushes[g * THome::Brushes + c]);
  return d;
}
template <class TData>
TData GraphingDefaults(const uint32_t *brushes) {
  TData d = GraphingWindowDefaults<TData>(brushes);
  d.plot.EachReal([](zqreal &r) { r = ZQ_0; });
  d.numb.grating = {ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_0, ZQ_0};
  return d;
}

// The struct record of a numeric view's memory: the shared TNumView's, or the app's own.
template <class TNumb>
struct TNumbRecord {
  static constexpr unsigned TypeId = TNumb::TypeId;
  static const TPersistedTypeBase *Type() { return TNumb::persisted_type; }
};
template <>
struct TNumbRecord<TNumView> {
  static constexpr unsigned TypeId = NumViewTypeId;
  static const TPersistedTypeBase *Type() { return NumViewPersistedType; }
};

// The struct record of a window block: the shared TGrapherData's, or the app's own.
template <class TGrapher>
struct TGrapherRecord {
  static constexpr unsigned TypeId = TGrapher::TypeId;
  static const TPersistedTypeBase *Type() { return TGrapher::persisted_type; }
};
template <>
struct TGrapherRecord<TGrapherData> {
  static constexpr unsigned TypeId = GrapherDataTypeId;
  static const TPersistedTypeBase *Type() { return GrapherDataPersistedType; }
};

template <class TData>
struct TGraphingKit {
  using THome = typename TData::THomeType;
  using TResults = typename TData::TResultsType;
  using TNumb = TNumbRecord<typename TData::TNumbType>;
  using TGrapher = TGrapherRecord<typename TData::TGrapherType>;
  static constexpr long Formulas = THome::Groups * THome::Formulas;
  static constexpr long ListBlock = Formulas + 1;

  // The block of an app of the type, loaded first; null for another type or no memory.
  static TData *DataOf(CApp *app) {
    const TApp &type = TData::AppType();
    if (app == nullptr || app->record.type != type.type || app->record.base != type.base) return nullptr;
    if (app->record.data == nullptr) app->load();
    return static_cast<TData *>(app->record.data);
  }
  static TData *Current() { return DataOf(CurrentApp()); }

  static bool Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag) {
    if (index < 0 || index > ListBlock) return false;
    if (size < 0) size = 0;
    if (index == 0) {
      TData *d = Fresh(record);
      if (d == nullptr) return false;
      if (tag == TData::RawTag) {
        ReadRawImage(*d, bytes, uint64_t(size));
        record->version = SystemApps[TData::AppType().type]->version;
      } else {
        XferBytewise x = Xfer::Reader(bytes, uint64_t(size));
        d->grdata.PackUnpack(x, nullptr, 0);
        d->symb.PackUnpack(x, TData::defaults.symb);
        PackReals(x, *d);
      }
      MakeNumbSound(*d);
      return true;
    }
    auto *d = static_cast<TData *>(record->data);
    if (d == nullptr) return false;
    if (index <= Formulas) {
      d->symb.group[(index - 1) / THome::Formulas].Formula((index - 1) % THome::Formulas).Load(bytes, size);
      return true;
    }
    return LoadList(*d, bytes, size);
  }

  // The older form's list block: the numeric view's list of packed reals, false without memory.
  static bool LoadList(TData &d, const unsigned char *bytes, long size) {
    FreeList(d);
    const uint64_t n = size > 0 ? uint64_t(size) / 8 : 0;
    if (n > 0) {
      d.numb.table.data = static_cast<uint64_t *>(malloc(n * 8));
      if (d.numb.table.data == nullptr) return false;
      memcpy(d.numb.table.data, bytes, n * 8);
      d.numb.table.count = n;
    }
    DropMalformedList(d);
    return true;
  }

  // The numeric view's gratings brought within their limits (the fresh block's value for one out
  // of them) and its list's malformed reals dropped; a block whose numeric settings hold no
  // grating is left as it is.
  static void MakeNumbSound(TData &d) {
    if constexpr (OneGrating) {
      MakeGratingSound(d.numb.grating, TData::defaults.numb.grating);
    } else if constexpr (XYGratings) {
      MakeGratingSound(d.numb.x, TData::defaults.numb.x);
      MakeGratingSound(d.numb.y, TData::defaults.numb.y);
    }
    DropMalformedList(d);
  }

  // A block of the defaults in place of the record's block, which is freed; null without memory
  // (the record keeps its block then).
  static TData *Fresh(TApp *record) {
    auto *d = static_cast<TData *>(malloc(sizeof(TData)));
    if (d == nullptr) return nullptr;
    memcpy(static_cast<void *>(d), &TData::defaults, sizeof(TData));
    if (record->data != nullptr) {
      Free(*static_cast<TData *>(record->data));
      free(record->data);
    }
    record->data = d;
    return d;
  }

  // At the end of a struct record's read, the default texts become formulas, and a block with
  // limits of its own (TData::MakeSound) is brought within them, as are the numeric view's
  // gratings and list.
  static long LoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                     TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
    if (int(stage) != 5 || object.object == nullptr) return 0;
    auto *d = static_cast<TData *>(object.object);
    d->symb.ReapDefaults();
    if constexpr (requires { d->MakeSound(); }) d->MakeSound();
    MakeNumbSound(*d);
    return 0;
  }

  static void OnFree(CApp *app) {
    if (auto *d = static_cast<TData *>(app->record.data)) Free(*d);
  }

  // The struct record of the block, built on first use.
  static const TPersistedTypeBase *Record() {
    constexpr uint32_t Last = PersistCountLast;
    static const TPersistedType<4, 4> record = {
        {TData::RecordId, sizeof(TData), TData::Version | TData::Version << 16, 0, &TData::defaults,
         L"GutsDatatype<CAT>", nullptr, LoadCB, 4, 4},
        {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TData, grdata), TGrapher::TypeId), 1,
                       L"grdata"),
         PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TData, symb), FormulaHomeTypeId), 1,
                       L"symb"),
         PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(TData, plot), TResults::TypeId), 1,
                       L"plot"),
         PersistMember(PersistKey(PersistStruct, PersistInline, 4, offsetof(TData, numb), TNumb::TypeId), 1 | Last,
                       L"numb")},
        {TGrapher::Type(), THome::PersistedType(), TResults::persisted_type, TNumb::Type()}};
    return &record;
  }

 private:
  // The numeric settings' shape: one grating with a list of values, or an x and a y grating with a
  // list of (x, y) pairs.
  static constexpr bool OneGrating = requires(TData & d) { d.numb.grating; };
  static constexpr bool XYGratings = requires(TData & d) {
    d.numb.x;
    d.numb.y;
  };
  static void DropMalformedList(TData &d) {
    if constexpr (OneGrating || XYGratings) DropMalformedRows(d.numb.table, XYGratings ? 2 : 1);
  }
  static void FreeList(TData &d) {
    free(d.numb.table.data);
    d.numb.table.data = nullptr;
    d.numb.table.count = 0;
  }
  static void Free(TData &d) {
    d.symb.FreeFormulas();
    FreeList(d);
  }

  // The results, then the grating, as the packed stream holds them; then the table type. An app
  // with numeric settings of its own reads them itself (TData::PackNumb).
  static void PackReals(XferBytewise &x, TData &d) {
    d.plot.EachReal([&](zqreal &r) { Xfer::Real(x, &r); });
    if constexpr (requires { TData::PackNumb(x, d); }) {
      TData::PackNumb(x, d);
    } else {
      PackUnpackFiveReals(&d.numb.grating.start, x, 0);
      Xfer::Word(x, &d.numb.table.type);
    }
  }

  // An older raw image: the grapher reals and flags at their offsets, the checked word at 132, the
  // brushes from 140, the results from RawResultsAt, the grating and the table type after them (or
  // what TData::ReadRawNumb reads from there). A
  // field the block does not hold keeps its default.
  static void ReadRawImage(TData &d, const unsigned char *bytes, uint64_t size) {
    XferBytewise raw = {nullptr, XferBytewise::kRaw, 0};
    d.grdata.PackUnpack(raw, bytes, size);
    uint32_t checked = 0;
    if (RawAt(bytes, size, 132, &checked, 4))
      for (long g = 0; g < THome::Groups; ++g)
        d.symb.group[g].flags = (d.symb.group[g].flags & ~FormulaChecked) | (checked >> g & 1);
    for (long g = 0; g < THome::Groups; ++g)
      for (long c = 0; c < THome::Brushes; ++c) {
        uint32_t rgb;
        if (RawAt(bytes, size, uint64_t(140 + 4 * (g * THome::Brushes + c)), &rgb, 4))
          memcpy(&d.symb.group[g].Brush(c), &rgb, 4);
      }
    uint64_t at = TData::RawResultsAt;
    d.plot.EachReal([&](zqreal &r) { RawRealAt(bytes, size, (at += 16) - 16, &r); });
    if constexpr (requires { TData::ReadRawNumb(d, bytes, size, at); }) {
      TData::ReadRawNumb(d, bytes, size, at);
    } else {
      PackUnpackFiveReals(&d.numb.grating.start, raw, uint16_t(at), bytes, size);
      RawAt(bytes, size, at + sizeof(TGrating), &d.numb.table.type, 4);
    }
  }
};
