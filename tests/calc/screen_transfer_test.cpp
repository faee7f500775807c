// The screen answers: pictures scaled and reduced to 15-bit pixels, PNG files of grey samples or
// of at most 16 colours read back by the system's PNG library, changed rectangles, and the
// sender's messages, each holding its own bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "link/screen_transfer.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/screen_count.h"
#include "tests/support/fake_link.h"
#include "tests/support/png_reader.h"
#include "ui/windows/screen_copy.h"

namespace {

// Feeds made-up 320 by 240 screens to the encoder and checks the answers down to their bytes: a
// 13-byte head, then a PNG that is decoded again and compared at chosen pixels. The Answer helper
// does the calling and decoding. An encoder remembers the picture it made last, so calls on the
// same encoder depend on their order, which the rectangle and unlisted-mode tests rely on. The
// palette tests call the colour reduction directly. The sender tests go through the shared screen
// copy instead: a frame is presented there, then taken as an image or posted as a message to a
// fake link's end point.
constexpr long kWidth = 320, kHeight = 240;

std::vector<uint32_t> Screen(uint32_t argb) { return std::vector<uint32_t>(size_t(kWidth * kHeight), argb); }

struct TAnswer {
  std::vector<uint8_t> bytes;
  testpng::TDecoded png;
  // Bytes 9 to 12 of the head, lowest first: column + 65536 * row of the picture's top left
  // corner, or 0xFFFFFFFF for a whole image. The answer must hold at least 13 bytes.
  uint32_t Place() const { return ReadLittleEndian32(bytes.data() + 9); }
};

// Asks for version 2 each time. sentBefore is the number of screens sent earlier, which helps
// decide between a whole image and a changed rectangle.
TAnswer Answer(TScreenEncoder &encoder, long mode, const std::vector<uint32_t> &screen, long sentBefore = 0) {
  TAnswer a;
  EXPECT_TRUE(encoder.Answer(mode, 2, screen.data(), kWidth, kHeight, sentBefore, a.bytes));
  // EXPECT_TRUE does not stop the helper, so a short answer has to leave here: size() - 13 is
  // unsigned and would wrap to a huge length.
  if (a.bytes.size() < 13) return a;
  a.png = testpng::Decode(a.bytes.data() + 13, a.bytes.size() - 13);
  return a;
}

TEST(ScreenAnswer, AWholeWhiteScreenInMode8) {
  TScreenEncoder encoder;
  const TAnswer a = Answer(encoder, 8, Screen(0x00FFFFFF));
  ASSERT_TRUE(a.png.ok);
  EXPECT_EQ(a.bytes[0], kPacketScreen);
  EXPECT_EQ(a.bytes[1], 2) << "the version asked for";
  // The length leaves out the packet head but counts what follows it: 2 bytes of CRC, 1 of mode
  // and 4 of place, hence 7 more than the PNG.
  EXPECT_EQ(ReadBigEndian32(a.bytes.data() + 2), a.bytes.size() - kPacketHeadBytes) << "PNG size + 7";
  // The CRC covers the mode, the place and the PNG, so it can only be computed once those bytes
  // are final.
  const uint16_t crc = crc16(a.bytes.data() + 8, a.bytes.size() - 8);
  EXPECT_EQ(a.bytes[6], crc >> 8) << "the CRC is stored big-endian";
  EXPECT_EQ(a.bytes[7], crc & 0xFF);
  EXPECT_EQ(a.bytes[8], 8);
  EXPECT_EQ(a.Place(), 0xFFFFFFFFu) << "a whole image";
  EXPECT_EQ(a.png.width, 320u);
  EXPECT_EQ(a.png.height, 240u);
  EXPECT_EQ(a.png.colourType, PNG_COLOR_TYPE_GRAY);
  EXPECT_EQ(a.png.bitDepth, 16);
  EXPECT_TRUE(std::all_of(a.png.samples.begin(), a.png.samples.end(), [](uint32_t s) { return s == 0xFF7F; }))
      << "0x7FFF with its bytes swapped";
}

TEST(ScreenAnswer, PixelsBecomeFifteenBitSamplesWithTheirBytesSwapped) {
  struct TCase {
    uint32_t argb;
    uint32_t sample;
  };
  // Each channel keeps its top five bits, red highest, and the sample then has its two bytes
  // exchanged. For 0x00080808 each channel gives 1, so 1 << 10 | 1 << 5 | 1 = 0x0421, read back as
  // 0x2104. The last two cases fix the alpha limit: 0x81 is already transparent, 0x80 is not.
  const TCase cases[] = {
      {0x00FF0000, 0x007C},                        // pure red is 0x7C00
      {0x0000FF00, 0xE003},                        // green 0x03E0
      {0x000000FF, 0x1F00},                        // blue 0x001F
      {0x00080808, 0x2104},                        // one step of each channel: 0x0421
      {0xFF00FF00, 0x0080},                        // transparent: 0x8000 whatever its colour
      {0x81FFFFFF, 0x0080}, {0x80FF0000, 0x007C},  // alpha 0x80 keeps its colour
  };
  for (const TCase &c : cases) {
    TScreenEncoder encoder;
    const TAnswer a = Answer(encoder, 8, Screen(c.argb));
    ASSERT_TRUE(a.png.ok);
    // The screen has one colour throughout, so the position is arbitrary.
    EXPECT_EQ(a.png.At(17, 33), c.sample) << std::hex << c.argb;
  }
}

TEST(ScreenAnswer, ScalesTakeEveryNthPixel) {
  // Blue carries the column and red the row, each modulo 32 and placed in the five bits that
  // survive the reduction. Neighbouring pixels therefore always differ, and a sample taken one
  // column or row off is noticed.
  std::vector<uint32_t> screen(size_t(kWidth * kHeight));
  for (long y = 0; y < kHeight; ++y)
    for (long x = 0; x < kWidth; ++x) screen[size_t(y * kWidth + x)] = uint32_t(x % 32) << 3 | uint32_t(y % 32) << 19;
  struct TCase {
    long mode;
    unsigned width, height, scale;
  };
  // Sizes are rounded down: 320 / 3 gives 106 columns, the last one read from input column 315,
  // and the two columns left over are dropped.
  for (const TCase &c : {TCase{10, 160, 120, 2}, TCase{16, 106, 80, 3}, TCase{22, 80, 60, 4}}) {
    TScreenEncoder encoder;
    const TAnswer a = Answer(encoder, c.mode, screen);
    ASSERT_TRUE(a.png.ok);
    EXPECT_EQ(a.png.width, c.width);
    EXPECT_EQ(a.png.height, c.height);
    for (unsigned x : {0u, 5u, c.width - 1})
      for (unsigned y : {0u, 7u, c.height - 1}) {
        // Output (5, 7) in mode 16 comes from input (15, 21): 21 << 10 | 15 = 0x540F, expected as
        // 0x0F54. ScreenPixel supplies the expected colour, so this test is about positions; the
        // colour values themselves are pinned by the test above.
        const uint16_t pixel = ScreenPixel(screen[size_t(c.scale * y * kWidth + c.scale * x)]);
        EXPECT_EQ(a.png.At(x, y), uint32_t(pixel >> 8 | (pixel & 0xFF) << 8)) << c.mode << " at " << x << "," << y;
      }
  }
}

TEST(ScreenAnswer, PaletteModesGiveIndexedPicturesWithRedAndBlueSwapped) {
  TScreenEncoder encoder;
  std::vector<uint32_t> screen = Screen(0x00FFFFFF);
  // Mode 7 halves the picture, so the red line must lie on an even row to survive: row 50 becomes
  // row 25, and its 100 columns become 50.
  for (long x = 0; x < 100; ++x) screen[size_t(50 * kWidth + x)] = 0x00FF0000;
  const TAnswer a = Answer(encoder, 7, screen);
  ASSERT_TRUE(a.png.ok);
  EXPECT_EQ(a.png.width, 160u);
  EXPECT_EQ(a.png.height, 120u);
  EXPECT_EQ(a.png.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(a.png.bitDepth, 1) << "two colours";
  ASSERT_EQ(a.png.palette.size(), 2u) << "as many entries as 1 bit has values";
  EXPECT_EQ(a.png.ColourAt(10, 25), 0x0000FFu) << "pure red in the blue place";
  EXPECT_EQ(a.png.ColourAt(10, 26), 0xFFFFFFu) << "240 is written as 255";
  // Five colours need 4 bits: 16 entries, those not used black.
  for (long x = 0; x < 3; ++x) screen[size_t(60 * kWidth + x)] = 0x000000FF + uint32_t(x) * 0x00400000;
  // Mode 9 keeps the full size, so the three neighbouring pixels just set all count: with white
  // and red they make five colours. PNG has no 3-bit depth, so the next one is 4.
  const TAnswer five = Answer(encoder, 9, screen);
  ASSERT_TRUE(five.png.ok);
  EXPECT_EQ(five.png.bitDepth, 4);
  ASSERT_EQ(five.png.palette.size(), 16u);
  for (size_t j = 5; j < 16; ++j)
    EXPECT_EQ(five.png.palette[j].red + five.png.palette[j].green + five.png.palette[j].blue, 0);
  EXPECT_EQ(five.png.ColourAt(0, 60), 0xFF0000u) << "blue in the red place";
  EXPECT_EQ(five.png.ColourAt(0, 50), 0x0000FFu);
}

// One encoder is used throughout, and each answer is compared with the picture of the answer
// before it. The order of the calls and of the changes to the screen is therefore part of the
// test.
TEST(ScreenAnswer, ChangedRectanglesBetweenWholeImages) {
  TScreenEncoder encoder;
  std::vector<uint32_t> screen = Screen(0x00FFFFFF);
  EXPECT_EQ(Answer(encoder, 4, screen, 1).Place(), 0xFFFFFFFFu) << "nothing before: whole";
  TAnswer same = Answer(encoder, 4, screen, 1);
  // PNG has no empty pictures, so an unchanged screen is answered by a single pixel at place 0.
  EXPECT_EQ(same.Place(), 0u);
  EXPECT_EQ(same.png.width, 1u);
  EXPECT_EQ(same.png.height, 1u);

  screen[size_t(20 * kWidth + 10)] = 0x00FF0000;
  TAnswer one = Answer(encoder, 4, screen, 2);
  EXPECT_EQ(one.Place(), 10u + 65536u * 20u);
  ASSERT_EQ(one.png.width * one.png.height, 1u);
  EXPECT_EQ(one.png.At(0, 0), 0x007Cu);

  // Two changes far apart give one rectangle around both. The red pixel at (10, 20) went out with
  // the answer before and no longer counts as a change, so the box starts at row 22, not 20.
  screen[size_t(30 * kWidth + 5)] = 0x00000000;
  screen[size_t(22 * kWidth + 40)] = 0x00000000;
  TAnswer box = Answer(encoder, 4, screen, 3);
  EXPECT_EQ(box.Place(), 5u + 65536u * 22u);
  EXPECT_EQ(box.png.width, 36u) << "columns 5 to 40";
  EXPECT_EQ(box.png.height, 9u) << "rows 22 to 30";
  EXPECT_EQ(box.png.At(0, 8), 0u);
  EXPECT_EQ(box.png.At(35, 0), 0u);
  // Pixels inside the box that did not change are sent too, with their own colour.
  EXPECT_EQ(box.png.At(1, 1), 0xFF7Fu);

  EXPECT_EQ(Answer(encoder, 4, screen, 32).Place(), 0xFFFFFFFFu) << "every 32nd is whole";
  // A count of 5 would allow a rectangle, so here the mode alone, and in the next line the changed
  // size alone, makes the image whole.
  EXPECT_EQ(Answer(encoder, 8, screen, 5).Place(), 0xFFFFFFFFu) << "mode 8 is always whole";
  EXPECT_EQ(Answer(encoder, 6, screen, 5).Place(), 0xFFFFFFFFu) << "another size than the image before";
}

TEST(ScreenAnswer, AnUnlistedModeSendsTheLastPictureAgainWhole) {
  TScreenEncoder encoder;
  Answer(encoder, 10, Screen(0x00FF0000));
  // The blue screen handed in is not looked at: the encoder encodes its remembered red picture, so
  // both calls must go to the same encoder.
  const TAnswer again = Answer(encoder, 99, Screen(0x000000FF));
  ASSERT_TRUE(again.png.ok);
  EXPECT_EQ(again.bytes[8], 99) << "the mode is echoed";
  EXPECT_EQ(again.Place(), 0xFFFFFFFFu);
  EXPECT_EQ(again.png.width, 160u) << "the picture of the call before";
  EXPECT_EQ(again.png.colourType, PNG_COLOR_TYPE_GRAY);
  EXPECT_EQ(again.png.At(3, 3), 0x007Cu);
}

TEST(ScreenPalette, SixteenColoursAreKeptExactlyAndMoreAreReduced) {
  TScreenImage image;
  image.width = 64;
  image.height = 4;
  // Sixteen 12-bit colours, 16 pixels each, of unequal spread over the channels.
  for (long i = 0; i < 256; ++i) {
    const long c = i % 16;
    // Each colour uses the upper four bits of its three five-bit channels. For c = 6 red is 10,
    // green 3 and blue 9, giving the pixel 0x50D2 and the palette entry 0xA03090.
    image.pixels.push_back(uint16_t((c & 3) * 5 << 11 | (c >> 2) * 3 << 6 | (15 - c) << 1));
  }
  uint32_t palette[16];
  std::vector<uint8_t> indexed;
  // The result is the bit depth for the PNG, not the number of colours. The index list has one
  // byte per pixel whatever the depth.
  EXPECT_EQ(QuantizeToPalette(image, palette, indexed), 4);
  ASSERT_EQ(indexed.size(), 256u);
  for (long i = 0; i < 256; ++i) {
    const uint16_t p = image.pixels[size_t(i)];
    // Turns an 8-bit palette channel back into its four-bit value: 160 gives 10, and 15 is stored
    // as 255 instead of 240.
    const auto place = [](uint32_t v) { return v == 255 ? 15u : v / 16; };
    const uint32_t entry = palette[indexed[size_t(i)]];
    // Red is in the upper byte here: the palette is still in plain red, green, blue order, and the
    // exchange seen in the PNG files is not part of the reduction.
    EXPECT_EQ(place(entry >> 16), uint32_t(p >> 11 & 15)) << i;
    EXPECT_EQ(place(entry >> 8 & 0xFF), uint32_t(p >> 6 & 15)) << i;
    EXPECT_EQ(place(entry & 0xFF), uint32_t(p >> 1 & 15)) << i;
  }
  // 4096 colours come down to 16 boxes; every pixel's entry lies near its colour.
  TScreenImage all;
  all.width = 64;
  all.height = 64;
  for (long c = 0; c < 4096; ++c) all.pixels.push_back(uint16_t((c >> 8) << 11 | (c >> 4 & 15) << 6 | (c & 15) << 1));
  // The index list still holds 256 entries from the picture before and must be replaced by 4096
  // new ones.
  EXPECT_EQ(QuantizeToPalette(all, palette, indexed), 4);
  EXPECT_EQ(std::set<uint8_t>(indexed.begin(), indexed.end()).size(), 16u);
  for (long c = 0; c < 4096; ++c) {
    const uint32_t entry = palette[indexed[size_t(c)]];
    // Compares red only, on the four-bit scale of 0 to 15.
    EXPECT_LE(std::abs(long(entry >> 16 & 0xFF) / 16 - (c >> 8)), 8) << c;
  }
  TScreenImage three;
  three.width = 3;
  three.height = 1;
  three.pixels = {0x7C00, 0x03E0, 0x001F};
  EXPECT_EQ(QuantizeToPalette(three, palette, indexed), 2);
  EXPECT_EQ(std::set<uint8_t>(indexed.begin(), indexed.end()).size(), 3u);
}

TEST(ScreenPalette, QsortOrdersByTheChosenChannel) {
  std::vector<uint16_t> colours;
  for (long i = 0; i < 500; ++i) colours.push_back(uint16_t((i * 37) % 4096));
  // Includes an empty and a one-element array. For 0 the data pointer may be null, so nothing may
  // be read through it.
  for (long n : {0L, 1L, 5L, 8L, 9L, 500L}) {
    std::vector<uint16_t> part(colours.begin(), colours.begin() + n);
    std::vector<uint16_t> sorted = part;
    // Only the middle four bits are compared, so many of the 500 different values tie. The order
    // among ties is left open, which is why the contents are compared below after a full sort of
    // both lists.
    Qsort(part.data(), part.size(), sizeof(uint16_t), [](const void *a, const void *b) {
      return int((*static_cast<const uint16_t *>(a) >> 4 & 15) - (*static_cast<const uint16_t *>(b) >> 4 & 15));
    });
    EXPECT_TRUE(std::is_sorted(part.begin(), part.end(), [](uint16_t a, uint16_t b) {
      return (a >> 4 & 15) < (b >> 4 & 15);
    })) << n;
    std::sort(sorted.begin(), sorted.end());
    std::sort(part.begin(), part.end());
    EXPECT_EQ(part, sorted) << "the same colours";
  }
  TCube box{0, 2, 2, 0};
  const uint16_t wideGreen[] = {0x010, 0x1F1};
  // Red and blue span 1 here and green spans 14, from 1 to 15, so channel 1 is the longest.
  EXPECT_EQ(box.LongDim(wideGreen), 1);
  const uint16_t tie[] = {0x000, 0x333};
  EXPECT_EQ(box.LongDim(tie), 0) << "ties prefer red";
}

// The picture of the presented screen, for callers that encode it themselves.
TEST(ScreenSender, ThePresentedScreenIsTakenAtAScale) {
  // The copy is shared by the whole process, so a frame left by another test would make the first
  // expectation fail.
  SharedScreenCopy().Clear();
  TScreenImage image;
  EXPECT_FALSE(ScreenImageOfPresented(1, image)) << "before the first frame";
  std::vector<uint32_t> screen = Screen(0x00FF0000);
  screen[size_t(4 * kWidth + 6)] = 0x000000FF;
  SharedScreenCopy().Present(screen.data(), kWidth, kHeight);
  ASSERT_TRUE(ScreenImageOfPresented(2, image));
  EXPECT_EQ(image.width, 160);
  EXPECT_EQ(image.height, 120);
  // The image holds plain 15-bit pixels; the exchange of bytes belongs to the PNG step. At scale 2
  // input (6, 4) lands on (3, 2).
  EXPECT_EQ(image.pixels[size_t(2 * 160 + 3)], 0x001F) << "input pixel (6, 4)";
  EXPECT_EQ(image.pixels[0], 0x7C00);
  std::vector<uint8_t> png;
  ASSERT_TRUE(ScreenPng(image, true, png));
  EXPECT_EQ(testpng::Decode(png.data(), png.size()).ColourAt(3, 2), 0xFF0000u) << "blue in the red place";
  SharedScreenCopy().Clear();
}

// Each answer posted is a message of its own bytes: a second answer made before the first one was
// written leaves the first as it was.
TEST(ScreenSender, EachAnswerOwnsItsBytes) {
  CFakeLink link{kTcpLinkKind, true};
  IOManager().AddObject(&link);
  CIOEndPoint *endPoint = IOManager().GetEndPoint(&link, 0);
  SharedScreenCopy().Clear();
  std::vector<uint32_t> red = Screen(0x00FF0000), blue = Screen(0x000000FF);
  SharedScreenCopy().Present(red.data(), kWidth, kHeight);
  // With true the answer is in the send queue when the call returns. The last argument is the
  // version, found again in byte 1.
  SendScreen(8, true, endPoint->id, 3);
  TIOMessage *first = endPoint->TakeFront();
  ASSERT_NE(first, nullptr);
  // Copied before the second answer is made, to have something to compare the message with
  // afterwards.
  const std::vector<uint8_t> firstBytes(first->data, first->data + first->size);
  EXPECT_TRUE(first->flags & kIOMessageNoProgress);
  SharedScreenCopy().Present(blue.data(), kWidth, kHeight);
  SendScreen(8, true, endPoint->id, 3);
  // A message taken from the front still counts until FinishFront, so both are in the queue here.
  EXPECT_EQ(endPoint->SendQueueCount(), 2);
  EXPECT_EQ(std::vector<uint8_t>(first->data, first->data + first->size), firstBytes);
  const testpng::TDecoded png = testpng::Decode(first->data + 13, size_t(first->size - 13));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.At(0, 0), 0x007Cu) << "still the red screen";
  // Posting and taking a screen do not count it; the count moves in FinishFront.
  EXPECT_EQ(Difpngcount(), 0);
  endPoint->FinishFront(first);
  EXPECT_EQ(Difpngcount(), 1) << "a screen written whole is counted";
  TIOMessage *second = endPoint->TakeFront();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->data[1], 3);
  EXPECT_EQ(testpng::Decode(second->data + 13, size_t(second->size - 13)).At(0, 0), 0x1F00u);
  endPoint->FinishFront(second);
  // Asked through the sender's thread, the answer comes the same way.
  SendScreen(10, false, endPoint->id, 1);
  for (int i = 0; i < 500 && endPoint->SendQueueCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  TIOMessage *third = endPoint->TakeFront();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(testpng::Decode(third->data + 13, size_t(third->size - 13)).width, 160u);
  endPoint->FinishFront(third);
  // The sender's thread must be done before the test ends, because the link is a local object and
  // goes away with it.
  for (int i = 0; i < 500 && ScreenSendBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  IOManager().MoveToSuspendedIfNeeded2(&link);
  SharedScreenCopy().Clear();
}

}  // namespace
