// The older app file's blocks: a 208-byte header (windows, switches, record counts, view states),
// then the instruction records and the Num records, each ending with its definition as a CAS
// archive. Every count and offset comes from outside and is checked, in 64 bits, against the
// bytes the block holds, and every archive is checked before the engine reads it.
#include <cstdlib>
#include <cstring>

#include "apps/geometry/geometry_data.h"
#include "cas/app_cas.h"
#include "cas/value/archive_check.h"

namespace {

constexpr long HeaderSize = 208;
constexpr long WindowsAt = 16, FlagsAt = 128, InstructionCountAt = 136, NumCountAt = 144, MouseAt = 152, ViewsAt = 184;
constexpr uint8_t LegacyFlagBits = 0x3F;

// An instruction record: name, colour, bits, font, animation bits, range, dpi, text offset, trace.
constexpr long NameChars = 32, NameAt = 0, ColorAt = 128, Bits1At = 132, FontAt = 133, Bits2LowAt = 134,
               Bits2HighAt = 135, RangeAt = 136, DpiAt = 160, TextAt = 168, TraceCountAt = 184, TraceAt = 188;
constexpr uint64_t TracePointSize = 32;
static_assert(sizeof(TGeometry::CGeoData::TTrace) == TracePointSize, "a trace point as the file holds it");

// A Num record: name, bits and font, x, colour, definition.
constexpr long NumNameChars = 16, NumBitsAt = 64, NumXAt = 72, NumColorAt = 96, NumDefAt = 100;

template <typename T>
T Read(const unsigned char *p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A name of 32-bit characters, ended at its first zero and at 31 characters.
void ReadName(const unsigned char *p, long chars, wchar_t *name) {
  long i = 0;
  for (; i < chars && i < GeoNameLength; ++i) {
    const uint32_t c = Read<uint32_t>(p + 4 * i);
    if (c == 0) break;
    name[i] = wchar_t(c);
  }
  name[i] = 0;
}

// The definition archived at offset `at` of the block: true, the value and the offset past it.
// The archive is checked before the engine reads it; one that is not well formed, or that holds
// the engine's undefined value, ends the block.
bool RestoreDefinition(const unsigned char *block, long length, uint64_t at, TGeoValue &def, long &end) {
  if (at >= uint64_t(length)) return false;
  unsigned long used = 0;
  if (!CasArchiveRestoreChecked(block + at, static_cast<unsigned long>(uint64_t(length) - at), def.reset(), &used) ||
      CasIsUndefined(def.get()))
    return false;
  end = long(at + used);
  return true;
}

}  // namespace

TGeometry::CGeoData *TGeometry::CGeoData::Inflate(const unsigned char *block, long length, long &offset,
                                                  TGeometry *app) {
  if (block == nullptr || offset < 0 || length < offset || length - offset < TraceAt) return nullptr;
  const unsigned char *r = block + offset;
  const uint64_t traceCount = Read<uint32_t>(r + TraceCountAt);
  const uint64_t traceBytes = traceCount * TracePointSize;
  if (traceBytes > uint64_t(length - offset - TraceAt)) return nullptr;
  TGeoValue def;
  long end = 0;
  if (!RestoreDefinition(block, length, uint64_t(offset) + TraceAt + traceBytes, def, end)) return nullptr;
  auto *g = new CGeoData(def.get(), nullptr, app);
  ReadName(r + NameAt, NameChars, g->name);
  g->color = Read<uint32_t>(r + ColorAt);
  g->BitField1 = r[Bits1At];
  g->font1 = r[FontAt];
  g->BitField2 = uint16_t((g->BitField2 & 0xF080) | (r[Bits2LowAt] & 0x7F) | ((r[Bits2HighAt] & 0x0F) << 8));
  for (long i = 0; i < 3; ++i) g->AnimationStart[i] = Read<double>(r + RangeAt + 8 * i);
  g->dpi = Read<double>(r + DpiAt);
  g->textX = Read<double>(r + TextAt);
  g->textY = Read<double>(r + TextAt + 8);
  g->Trace.resize(size_t(traceCount));
  if (traceCount > 0) std::memcpy(g->Trace.data(), r + TraceAt, size_t(traceBytes));
  offset = end;
  return g;
}

TGeometry::CNumData *TGeometry::CNumData::Inflate(const unsigned char *block, long length, long &offset) {
  if (block == nullptr || offset < 0 || length < offset || length - offset < NumDefAt) return nullptr;
  const unsigned char *r = block + offset;
  TGeoValue def;
  long end = 0;
  if (!RestoreDefinition(block, length, uint64_t(offset) + NumDefAt, def, end)) return nullptr;
  auto *n = new CNumData(def.get());
  ReadName(r, NumNameChars, n->name);
  const uint16_t bits = Read<uint16_t>(r + NumBitsAt);
  n->BitField1 = uint8_t(bits & 3);
  n->font = uint8_t(bits >> 8);
  for (long i = 0; i < 3; ++i) n->x[i] = Read<double>(r + NumXAt + 8 * i);
  n->color = Read<uint32_t>(r + NumColorAt);
  offset = end;
  return n;
}

bool TGeometry::LoadStage(long stage, const unsigned char *block, long length) {
  if (stage == 0) {
    free(legacyHeader);
    legacyHeader = nullptr;
    legacyHeaderSize = 0;
    if (block == nullptr || length <= 0) return true;
    legacyHeader = static_cast<unsigned char *>(malloc(size_t(length)));
    if (legacyHeader == nullptr) return false;
    std::memcpy(legacyHeader, block, size_t(length));
    legacyHeaderSize = length;
    return true;
  }
  return Load(stage - 1, block, length);
}

bool TGeometry::Load(long part, const unsigned char *block, long length) {
  // Blocks after the Num entries are accepted and ignored (the header is gone by then).
  if (part >= 2) return true;
  if (legacyHeaderSize != HeaderSize) return false;
  const unsigned char *h = legacyHeader;
  if (part == 0) {
    for (long d = 0; d < 2; ++d) {
      double w[7];
      std::memcpy(w, h + WindowsAt + 56 * d, sizeof w);
      TDims &dim = dims[d];
      dim.window_xmin[0] = w[0];
      dim.window_xmin[1] = w[1];
      dim.zoom = w[2];
      dim.x_tick[0] = w[3];
      dim.x_tick[1] = w[4];
      dim.CartToPix[0] = w[5];
      dim.CartToPix[1] = w[6];
    }
    flagsForPersistence = (flagsForPersistence & ~uint32_t(LegacyFlagBits)) | (h[FlagsAt] & LegacyFlagBits);
    std::memcpy(Mouserx, h + MouseAt, sizeof Mouserx);
    int32_t *views[6] = {&NumViewData.scroll,  &NumViewData.row,  &NumViewData.column,
                         &SymbViewData.scroll, &SymbViewData.row, &SymbViewData.column};
    for (long i = 0; i < 6; ++i) *views[i] = Read<int32_t>(h + ViewsAt + 4 * i);
    const uint64_t announced = Read<uint64_t>(h + InstructionCountAt);
    long offset = 0;
    for (uint64_t i = 0; i < announced; ++i) {
      CGeoData *g = CGeoData::Inflate(block, length, offset, this);
      if (g == nullptr) break;
      InstructionAddAtPos(g, Count());
    }
    return true;
  }
  if (part == 1) {
    const uint64_t announced = Read<uint64_t>(h + NumCountAt);
    long offset = 0;
    for (uint64_t i = 0; i < announced; ++i) {
      CNumData *n = CNumData::Inflate(block, length, offset);
      if (n == nullptr || !NumDataAdd(n)) break;
    }
    // Nothing is evaluated while the file loads: the entries stay undefined until the app opens.
    free(legacyHeader);
    legacyHeader = nullptr;
    legacyHeaderSize = 0;
  }
  return true;
}
