// Draws the built-in plot background pictures from their readable source
// (resources/backgrounds/backgrounds.txt, whose head describes the format) and writes each as a
// baseline JPEG file into the output folder.
//
// Usage: gen_backgrounds <source.txt> <output folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// jpeglib.h needs the standard declarations before it.
#include <jpeglib.h>

namespace {

// Pixels are stored row by row from the top, width times height of them. In a picture 10 wide, the
// point (3, 2) is element 2 * 10 + 3 = 23.
struct TPicture {
  std::string name;
  int width = 0, height = 0;
  std::vector<unsigned> pixels;  // 0xRRGGBB

  // Points outside the picture are dropped, which lets Paint draw shapes that overhang an edge
  // without clipping them itself.
  void Set(int x, int y, unsigned colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
  }
};

// Blends each colour channel on its own and rounds it. Mix(0x000000, 0xFF8040, 0.5) gives
// 0x804020. t must stay within 0 to 1, since a channel beyond 255 would spill into its neighbour.
unsigned Mix(unsigned a, unsigned b, double t) {
  unsigned out = 0;
  for (int shift : {16, 8, 0}) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= unsigned(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

unsigned Colour(std::istringstream &in) {
  std::string text;
  in >> text;
  // The text is read as hexadecimal. A missing colour makes stoul throw instead of passing as
  // black.
  return unsigned(std::stoul(text, nullptr, 16));
}

[[noreturn]] void Fail(const std::string &why) {
  std::cerr << "gen_backgrounds: " << why << '\n';
  std::exit(1);
}

// Paints one command over the picture.
void Paint(TPicture &p, const std::string &command, std::istringstream &in) {
  if (command == "sky" || command == "side") {
    const unsigned from = Colour(in), to = Colour(in);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        // Dividing by the size less one makes the last row or column reach the second colour
        // exactly: with 5 rows, row 2 gets 2 / 4 = 0.5. The max avoids a division by zero in a
        // picture one pixel high or wide.
        const double t =
            command == "sky" ? double(y) / std::max(1, p.height - 1) : double(x) / std::max(1, p.width - 1);
        p.Set(x, y, Mix(from, to, t));
      }
  } else if (command == "rect") {
    int x0, y0, w, h;
    in >> x0 >> y0 >> w >> h;
    const unsigned c = Colour(in);
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) p.Set(x, y, c);
  } else if (command == "disc" || command == "ring" || command == "arc") {
    int cx, cy, r, thickness = 0;
    in >> cx >> cy >> r;
    if (command != "disc") in >> thickness;
    const unsigned c = Colour(in);
    for (int y = cy - r - thickness; y <= cy + r + thickness; ++y)
      for (int x = cx - r - thickness; x <= cx + r + thickness; ++x) {
        const double d = std::hypot(x - cx, y - cy);
        // A ring lies astride its radius: r = 10 with thickness 4 covers the distances 8 to 12.
        const bool inside = command == "disc" ? d <= r : std::fabs(d - r) <= thickness / 2.0;
        // Rows count downwards, so y <= cy keeps the upper half of the ring for an arc.
        if (inside && (command != "arc" || y <= cy)) p.Set(x, y, c);
      }
  } else if (command == "stripes" || command == "bands") {
    int period, size;
    in >> period >> size;
    const unsigned c = Colour(in);
    // Checked before the loop, because a remainder by zero is undefined. With period 8 and size 3,
    // stripes paint columns 0 to 2, 8 to 10 and so on; the rest keeps what was painted before.
    if (period <= 0) Fail("a period must be positive");
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if ((command == "stripes" ? x : y) % period < size) p.Set(x, y, c);
  } else if (command == "checker") {
    int size;
    in >> size;
    const unsigned c = Colour(in);
    if (size <= 0) Fail("a square must have a size");
    // Squares whose column and row numbers add up to an even number are painted. With size 10, (5,
    // 5) is painted and (15, 5) is left as it was.
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if ((x / size + y / size) % 2 == 0) p.Set(x, y, c);
  } else if (command == "spiral") {
    int cx, cy, turns, thickness;
    in >> cx >> cy >> turns >> thickness;
    const unsigned c = Colour(in);
    // The spiral ends at the edge nearest to its centre: in a 100 by 60 picture centred on (50,
    // 30), reach is 30.
    const double reach = std::min({cx, cy, p.width - cx, p.height - cy}) * 1.0;
    const double steps = 4000.0 * turns;
    for (int i = 0; i < int(steps); ++i) {
      // Angle and radius grow evenly together. With 3 turns there are 12000 steps, and step 6000
      // lies at half the reach after one and a half turns.
      const double t = i / steps, angle = t * turns * 2 * M_PI, radius = t * reach;
      const int x = int(std::lround(cx + radius * std::cos(angle))),
                y = int(std::lround(cy + radius * std::sin(angle)));
      for (int dy = -thickness / 2; dy <= thickness / 2; ++dy)
        for (int dx = -thickness / 2; dx <= thickness / 2; ++dx) p.Set(x + dx, y + dy, c);
    }
  } else {
    Fail("unknown command " + command);
  }
}

void WriteJpeg(const TPicture &p, const std::string &path) {
  FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Fail("cannot write " + path);
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error handler must be set before jpeg_create_compress, which already reports through it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(p.width);
  info.image_height = JDIMENSION(p.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first, and the quality
  // afterwards because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(size_t(p.width) * 3);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const unsigned c = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
      row[size_t(x) * 3] = (c >> 16) & 0xFF;
      row[size_t(x) * 3 + 1] = (c >> 8) & 0xFF;
      row[size_t(x) * 3 + 2] = c & 0xFF;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // fclose flushes the last buffered bytes, so a full disk may show up only here.
  if (std::fclose(file) != 0) Fail("cannot finish " + path);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) Fail("usage: gen_backgrounds <source.txt> <output folder>");
  std::ifstream source(argv[1]);
  if (!source) Fail(std::string("cannot read ") + argv[1]);
  const std::string folder = argv[2];
  std::vector<TPicture> pictures;
  std::string line;
  while (std::getline(source, line)) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command) || command[0] == '#') continue;
    if (command == "picture") {
      TPicture p;
      in >> p.name >> p.width >> p.height;
      // A size that is missing or not a number leaves 0 in its field, so this test catches
      // unreadable lines as well.
      if (p.name.empty() || p.width <= 0 || p.height <= 0) Fail("a picture needs a name and a size: " + line);
      p.pixels.assign(size_t(p.width) * size_t(p.height), 0);
      pictures.push_back(std::move(p));
    } else {
      if (pictures.empty()) Fail("a command before the first picture: " + line);
      // Commands paint in source order onto the latest picture, so later ones cover earlier ones.
      Paint(pictures.back(), command, in);
    }
  }
  // Files are written only after the whole source has been read, so a bad line leaves no new
  // pictures behind. The name is used as it stands and must bring its own extension.
  for (const TPicture &p : pictures) WriteJpeg(p, folder + "/" + p.name);
  return 0;
}
