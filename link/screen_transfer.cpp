/*
 * Turns a 32-bit framebuffer into a screen answer packet: the picture is reduced to 15-bit pixels,
 * written as a PNG and put behind a header with a checksum. TScreenEncoder::Answer leads the way
 * through ScreenImageOf, ScreenPng and WritePng, and palette modes pass through QuantizeToPalette,
 * a median cut over 12-bit colours. The encoder remembers the previous picture between calls, so
 * that modes with rectangles can send only the part that changed. Calls on one encoder therefore
 * depend on their order and must not overlap.
 */
#include "link/screen_transfer.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "io/checksums.h"
#include "io/link_packet.h"

namespace {

// Each row starts with the mode number and its scale. Numbers missing from the table, such as 14
// or 18, make ScreenModeOf return null, a case that Answer handles separately.
constexpr TScreenMode kScreenModes[] = {
    {4, 1, false, true},  {5, 1, true, true},  {6, 2, false, true},   {7, 2, true, true},
    {8, 1, false, false}, {9, 1, true, false}, {10, 2, false, false}, {11, 2, true, false},
    {12, 3, false, true}, {13, 3, true, true}, {16, 3, false, false}, {17, 3, true, false},
    {20, 4, false, true}, {21, 4, true, true}, {22, 4, false, false}, {23, 4, true, false},
};

// Bit 15 lies above the three 5-bit channels, so no opaque pixel can equal this value. Colour12
// ignores the bit, and in palette pictures a transparent pixel counts as black.
constexpr uint16_t kTransparentPixel = 0x8000;
constexpr uint32_t kOpaqueLimit = 0x80;  // an alpha byte above it is transparent
constexpr long kWholeEveryNth = 32;
// Stands in the place field instead of a corner when the packet carries the whole picture.
constexpr uint32_t kWholeImage = 0xFFFFFFFF;
constexpr size_t kCrcOffset = 6, kModeOffset = 8, kPlaceOffset = 9, kPngOffset = 13;
constexpr uint32_t kCountAbovePng = kPngOffset - kPacketHeadBytes;
constexpr long kColours12 = 4096;
// Counting stops here for each colour, so a very large plain area weighs no more than 65535 pixels
// in the split and in the averages.
constexpr long kHistogramCap = 65535;
// Ranges of up to this many elements are left to the selection sort at the end of Qsort.
constexpr long kSmallRange = 8;

// ---- Colour reduction ---------------------------------------------------------------------------

long Nibble(uint16_t colour, long channel) { return (colour >> (8 - 4 * channel)) & 0xF; }

int ByRed(const void *a, const void *b) {
  return int(Nibble(*static_cast<const uint16_t *>(a), 0) - Nibble(*static_cast<const uint16_t *>(b), 0));
}
int ByGreen(const void *a, const void *b) {
  return int(Nibble(*static_cast<const uint16_t *>(a), 1) - Nibble(*static_cast<const uint16_t *>(b), 1));
}
int ByBlue(const void *a, const void *b) {
  return int(Nibble(*static_cast<const uint16_t *>(a), 2) - Nibble(*static_cast<const uint16_t *>(b), 2));
}
int (*const kByChannel[])(const void *, const void *) = {ByRed, ByGreen, ByBlue};

// The 12-bit colour of a 15-bit pixel: the top four bits of each channel.
uint16_t Colour12(uint16_t pixel) {
  // Drops the lowest bit of each 5-bit channel: 0x7E00, with red 31, green 16 and blue 0, becomes
  // 0xF80.
  return uint16_t(((pixel >> 11) & 0xF) << 8 | ((pixel >> 6) & 0xF) << 4 | ((pixel >> 1) & 0xF));
}

void Swap(uint8_t *a, uint8_t *b, size_t size) {
  for (size_t i = 0; i < size; ++i) std::swap(a[i], b[i]);
}

// ---- PNG output ---------------------------------------------------------------------------------

void PngAppend(png_structp png, png_bytep data, png_size_t n) {
  // The io pointer is the vector that WritePng passed to png_set_write_fn. Bytes are only
  // appended, so the vector has to be empty at the start, which ScreenPng sees to.
  auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void PngFlush(png_structp) {}

// Writes rows of rowBytes each (one byte a pixel for palette pictures, packed by the encoder).
bool WritePng(std::vector<uint8_t> &png, long width, long height, int depth, int colourType, const png_color *palette,
              const uint8_t *rows, size_t rowBytes) {
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&writer, nullptr);
    return false;
  }
  // An error in a later libpng call jumps back to this point, where both structures are freed.
  // Bytes written until then stay in the vector, so its content counts only when the result is
  // true.
  if (setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    return false;
  }
  png_set_write_fn(writer, &png, PngAppend, PngFlush);
  png_set_IHDR(writer, info, png_uint_32(width), png_uint_32(height), depth, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A PNG palette holds at most one entry per index value of its depth.
  if (palette != nullptr) png_set_PLTE(writer, info, palette, std::min(1 << depth, int(kScreenPaletteEntries)));
  png_write_info(writer, info);
  // The rows hold one byte a pixel even at depths 1, 2 and 4; with packing set, libpng joins them
  // into the smaller samples itself.
  if (colourType == PNG_COLOR_TYPE_PALETTE && depth < 8) png_set_packing(writer);
  for (long y = 0; y < height; ++y) png_write_row(writer, rows + size_t(y) * rowBytes);
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return true;
}

}  // namespace

const TScreenMode *ScreenModeOf(long mode) {
  for (const TScreenMode &m : kScreenModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

uint16_t ScreenPixel(uint32_t argb) {
  if ((argb >> 24) > kOpaqueLimit) return kTransparentPixel;
  // Keeps the top five bits of each channel, red highest: 0x00FF8000 gives 31, 16 and 0, which is
  // 0x7E00. An alpha byte of 0 counts as opaque here.
  return uint16_t(((argb >> 19) & 0x1F) << 10 | ((argb >> 11) & 0x1F) << 5 | ((argb >> 3) & 0x1F));
}

void ScreenImageOf(const uint32_t *framebuffer, long width, long height, long scale, TScreenImage &out) {
  if (scale < 1) scale = 1;
  // Rounds down, so a remainder at the right or lower edge is dropped: 320 at scale 3 gives 106
  // columns. A null framebuffer or a size of zero or less gives an empty picture, and the loops
  // below never read.
  out.width = framebuffer != nullptr && width > 0 ? width / scale : 0;
  out.height = framebuffer != nullptr && height > 0 ? height / scale : 0;
  out.pixels.resize(size_t(out.width * out.height));
  for (long y = 0; y < out.height; ++y)
    for (long x = 0; x < out.width; ++x)
      out.pixels[size_t(y * out.width + x)] = ScreenPixel(framebuffer[size_t(scale * y * width + scale * x)]);
}

// Finds the channel with the widest range among the box's colours, the one worth cutting. On a tie
// the earlier channel stays, in the order red, green, blue. The box must not be empty.
long TCube::LongDim(const uint16_t *colours) const {
  long low[3] = {15, 15, 15}, high[3] = {0, 0, 0};
  for (long i = first; i < first + count; ++i)
    for (long channel = 0; channel < 3; ++channel) {
      low[channel] = std::min(low[channel], Nibble(colours[i], channel));
      high[channel] = std::max(high[channel], Nibble(colours[i], channel));
    }
  long widest = 0;
  for (long channel = 1; channel < 3; ++channel)
    if (high[channel] - low[channel] > high[widest] - low[widest]) widest = channel;
  return widest;
}

// Sorts in place, and equal elements may change their order. Large ranges are split around a
// pivot, and what remains at 8 elements or fewer is finished by selection.
void Qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *)) {
  auto *bytes = static_cast<uint8_t *>(base);
  while (count > size_t(kSmallRange)) {
    // The middle element is the pivot, moved to the front; the scans from both ends meet.
    Swap(bytes, bytes + (count / 2) * size, size);
    size_t low = 1, high = count - 1;
    for (;;) {
      while (low <= high && compare(bytes + low * size, bytes) <= 0) ++low;
      while (high >= low && compare(bytes + high * size, bytes) >= 0) --high;
      if (low >= high) break;
      Swap(bytes + low * size, bytes + high * size, size);
    }
    // The scans have crossed, so high is the last element not above the pivot. The swap puts the
    // pivot in its final place, and neither side has to include it again.
    Swap(bytes, bytes + high * size, size);
    // The smaller side first by recursion, the larger one by the loop.
    const size_t left = high, right = count - high - 1;
    // Since only the smaller side recurses, each level at least halves the count, and the depth
    // stays logarithmic even for badly split input.
    if (left < right) {
      Qsort(bytes, left, size, compare);
      bytes += (high + 1) * size;
      count = right;
    } else {
      Qsort(bytes + (high + 1) * size, right, size, compare);
      count = left;
    }
  }
  for (; count > 1; --count) {
    size_t largest = 0;
    for (size_t i = 1; i < count; ++i)
      if (compare(bytes + i * size, bytes + largest * size) > 0) largest = i;
    Swap(bytes + largest * size, bytes + (count - 1) * size, size);
  }
}

// Each box is a range of the colours vector. Boxes are split until the palette is full or none has
// two colours left; then each box becomes one entry and its colours map to it. The result is the
// bit depth the indices need.
long QuantizeToPalette(const TScreenImage &image, uint32_t palette[kScreenPaletteEntries],
                       std::vector<uint8_t> &indexed) {
  std::vector<long> histogram(kColours12, 0);
  for (uint16_t pixel : image.pixels) {
    long &n = histogram[Colour12(pixel)];
    if (n < kHistogramCap) ++n;
  }
  std::vector<uint16_t> colours;
  long total = 0;
  for (long c = 0; c < kColours12; ++c)
    if (histogram[size_t(c)] > 0) {
      colours.push_back(uint16_t(c));
      total += histogram[size_t(c)];
    }
  std::vector<TCube> boxes;
  if (!colours.empty()) boxes.push_back({0, long(colours.size()), total, 0});
  while (boxes.size() < size_t(kScreenPaletteEntries)) {
    TCube *split = nullptr;
    // Takes the box that was split least often, the first one on a tie, so that the cuts spread
    // evenly. A box with one colour cannot be divided.
    for (TCube &box : boxes)
      if (box.count > 1 && (split == nullptr || box.depth < split->depth)) split = &box;
    if (split == nullptr) break;
    Qsort(colours.data() + split->first, size_t(split->count), sizeof(uint16_t),
          kByChannel[split->LongDim(colours.data())]);
    // Colours move to the first part until it holds half the pixels, but one always stays for the
    // rest. Counts 5, 1, 1, 1 stop after the first colour, as 2 * 5 is not below 8, leaving three
    // colours with 3 pixels.
    long kept = 0, sum = 0;
    while (kept < split->count - 1 && 2 * sum < split->pixels) sum += histogram[colours[size_t(split->first + kept++)]];
    const TCube rest{split->first + kept, split->count - kept, split->pixels - sum, split->depth + 1};
    split->count = kept;
    split->pixels = sum;
    ++split->depth;
    // This may move the boxes and leave split dangling, so the old box is updated before it and
    // split is looked up anew in each round.
    boxes.push_back(rest);
  }
  std::vector<uint8_t> indexOf(kColours12, 0);
  std::fill(palette, palette + kScreenPaletteEntries, 0u);
  for (size_t j = 0; j < boxes.size(); ++j) {
    long weight = 0, channel[3] = {0, 0, 0};
    for (long i = boxes[j].first; i < boxes[j].first + boxes[j].count; ++i) {
      const uint16_t c = colours[size_t(i)];
      indexOf[c] = uint8_t(j);
      weight += histogram[c];
      for (long k = 0; k < 3; ++k) channel[k] += Nibble(c, k) * histogram[c];
    }
    uint32_t entry = 0;
    for (long k = 0; k < 3; ++k) {
      // The average weighted by pixels, cut to a whole nibble and scaled by 16: a sum of 47 over 4
      // pixels gives 11 and then 176. The highest nibble would give only 240, so it is raised to
      // 255 to reach full brightness.
      uint32_t v = weight > 0 ? uint32_t(channel[k] / weight * 16) : 0;
      if (v == 240) v = 255;
      entry = entry << 8 | v;
    }
    palette[j] = entry;
  }
  indexed.resize(image.pixels.size());
  for (size_t i = 0; i < image.pixels.size(); ++i) indexed[i] = indexOf[Colour12(image.pixels[i])];
  // The smallest PNG depth that can index all boxes: three boxes need 2 bits, five need 4. Entries
  // without a box stay zero.
  return boxes.size() <= 2 ? 1 : boxes.size() <= 4 ? 2 : 4;
}

bool ScreenPng(const TScreenImage &image, bool palette, std::vector<uint8_t> &png) {
  png.clear();
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() < size_t(image.width * image.height)) return false;
  if (palette) {
    uint32_t colours[kScreenPaletteEntries];
    std::vector<uint8_t> indexed;
    const long depth = QuantizeToPalette(image, colours, indexed);
    png_color entries[kScreenPaletteEntries];
    for (long j = 0; j < kScreenPaletteEntries; ++j)
      entries[j] = {png_byte(colours[j]), png_byte(colours[j] >> 8), png_byte(colours[j] >> 16)};
    return WritePng(png, image.width, image.height, int(depth), PNG_COLOR_TYPE_PALETTE, entries, indexed.data(),
                    size_t(image.width));
  }
  // Each pixel low byte first: a reader of the big-endian samples sees the bytes swapped.
  std::vector<uint8_t> rows(image.pixels.size() * 2);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    rows[2 * i] = uint8_t(image.pixels[i]);
    rows[2 * i + 1] = uint8_t(image.pixels[i] >> 8);
  }
  return WritePng(png, image.width, image.height, 16, PNG_COLOR_TYPE_GRAY, nullptr, rows.data(),
                  size_t(image.width) * 2);
}

bool TScreenEncoder::Answer(long mode, uint8_t version, const uint32_t *framebuffer, long width, long height,
                            long sentBefore, std::vector<uint8_t> &packet) {
  const TScreenMode *facts = ScreenModeOf(mode);
  // A mode without a table entry sends the picture taken last once more, whole and without a
  // palette. Only when there is none yet is one taken, at scale 1.
  if (facts != nullptr || current.width == 0)
    ScreenImageOf(framebuffer, width, height, facts ? facts->scale : 1, current);
  uint32_t place = kWholeImage;
  TScreenImage sent;
  // A rectangle needs a previous picture of the same size. When sentBefore is 0, 32, 64 and so on
  // the whole picture goes out, so a receiver that missed a part catches up.
  if (facts != nullptr && facts->rectangles && sentBefore % kWholeEveryNth != 0 && current.width == previous.width &&
      current.height == previous.height && current.width > 0 && current.height > 0) {
    long top = -1, bottom = -1, left = current.width, right = -1;
    for (long y = 0; y < current.height; ++y)
      for (long x = 0; x < current.width; ++x) {
        const size_t i = size_t(y * current.width + x);
        if (current.pixels[i] == previous.pixels[i]) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    // Nothing changed, but a PNG cannot be empty, so the single pixel at the upper left corner is
    // sent.
    if (top < 0) top = bottom = left = right = 0;
    sent.width = right - left + 1;
    sent.height = bottom - top + 1;
    sent.pixels.resize(size_t(sent.width * sent.height));
    for (long y = 0; y < sent.height; ++y)
      for (long x = 0; x < sent.width; ++x) {
        const size_t from = size_t((top + y) * current.width + left + x);
        // Updating the rectangle is enough, since outside it the two pictures are already equal.
        previous.pixels[from] = current.pixels[from];
        sent.pixels[size_t(y * sent.width + x)] = current.pixels[from];
      }
    // The column is in the low half and the row in the high half. Changes at (10, 5) and (12, 9)
    // give a picture of 3 by 5 pixels and the place 10 + 65536 * 5 = 327690.
    place = uint32_t(left) + 65536u * uint32_t(top);
  } else {
    previous = current;
    sent = current;
  }
  std::vector<uint8_t> png;
  if (!ScreenPng(sent, facts != nullptr && facts->palette, png)) return false;
  packet.assign(kPngOffset, 0);
  packet.insert(packet.end(), png.begin(), png.end());
  packet[0] = kPacketScreen;
  packet[1] = version;
  // The count in the header is big-endian, while the place below is little-endian; a reader has to
  // treat the two fields differently.
  WriteBigEndian32(packet.data() + 2, uint32_t(png.size()) + kCountAbovePng);
  packet[kModeOffset] = uint8_t(mode);
  WriteLittleEndian32(packet.data() + kPlaceOffset, place);
  // Covers the mode, the place and the PNG up to the end, so all of these must be written first.
  // The type, version, count and the checksum itself lie before this range.
  const uint16_t crc = crc16(packet.data() + kModeOffset, packet.size() - kModeOffset);
  packet[kCrcOffset] = uint8_t(crc >> 8);
  packet[kCrcOffset + 1] = uint8_t(crc);
  return true;
}
