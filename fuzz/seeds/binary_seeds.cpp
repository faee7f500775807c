// Seed corpora of the fuzz targets that read binary files, written with the project's own writers:
// memory images of the trees that the parse seeds parse to, struct files of the struct target's
// structure, and program files with PNG icons.
//
// Usage: binary_seeds <seed folder>  (the text seeds are already in <seed folder>/parse)
#include <minizip/zip.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "apps/finance/finance_app.h"
#include "link/exam_packet.h"
#include "link/multi_command.h"
#include "link/poll.h"
#include "kit/core/app_record.h"
#include "kit/core/program.h"
#include "kit/core/xfer.h"
#include "apps/geometry/geometry_data.h"
#include "apps/geometry/geometry_persist.h"
#include "apps/implicit/implicit_app.h"
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat2_app.h"
#include "apps/explorer/explorer_app.h"
#include "apps/solvers/linsolve_app.h"
#include "apps/solvers/trisolve_app.h"
#include "apps/inference/inference_app.h"
#include "apps/streamer/streamer_app.h"
#include "apps/threed/app/threed_app.h"
#include "apps/explorers/linear/lin_app.h"
#include "apps/explorers/quadratic/quad_app.h"
#include "apps/explorers/trig/trig_app.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_app.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "tests/support/poll_blob.h"
#include "builtins/program_windows.h"
#include "cas/app_cas.h"
#include "cas/cas.h"
#include "cas/caseval.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/matrix.h"
#include "decimal/convert.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/help_text_model.h"
#include "io/calc_info_record.h"
#include "io/checksums.h"
#include "io/large_file.h"
#include "runtime/filestore_file.h"
#include "io/link_packet.h"
#include "fuzz/support/link_session_keys.h"
#include "io/tcp_beacon.h"
#include "io/wireless_dongle.h"
#include "io/wireless_frames.h"
#include "tests/support/struct_sample.h"
#include "objects/persist/image.h"
#include "objects/core/object.h"
#include "objects/persist/persist.h"
#include "objects/language/scanreal.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void WriteSeed(const fs::path &folder, const Bytes &bytes) {
  fs::create_directories(folder);
  const size_t hash = std::hash<std::string>{}(std::string(bytes.begin(), bytes.end()));
  char name[32];
  std::snprintf(name, sizeof name, "%016zx", hash);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ReadFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The image of every tree that a statements-grammar parse seed parses to.
void ImageSeeds(const fs::path &root) {
  for (const auto &entry : fs::directory_iterator(root / "parse")) {
    const Bytes seed = ReadFile(entry.path());
    if (seed.empty() || seed[0] != '0') continue;
    const std::wstring text = fuzz::Utf8Text(seed.data() + 1, seed.size() - 1);
    TZQObj *tree = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, false);
    if (!tree->IsError()) WriteSeed(root / "image", fuzz::Image(tree));
    tree->Delete();
  }
}

zqreal Real(const wchar_t *text) {
  zqreal r{};
  ScanRealLiteral(text, &r, nullptr, true, nullptr);
  return r;
}

wchar_t *Text(const wchar_t *s) {
  wchar_t *t = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(s) + 1)));
  wcscpy(t, s);
  return t;
}

template <typename T>
T *Array(std::initializer_list<T> items) {
  T *a = static_cast<T *>(malloc(sizeof(T) * items.size()));
  std::copy(items.begin(), items.end(), a);
  return a;
}

TZQObj *Parsed(const wchar_t *text) {
  TZQObj *obj = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
  obj->IncRef();
  return obj;
}

Bytes StructFile(structsample::All *all) {
  CPersistenceMemoryStream stream;
  structsample::Context context = {-77};
  SaveStruct(stream, &structsample::AllWithoutCasDesc, all, &context);
  return Bytes(stream.Bytes(), stream.Bytes() + stream.Length());
}

void StructSeeds(const fs::path &root) {
  using namespace structsample;
  All *all = static_cast<All *>(calloc(1, sizeof(All)));
  all->block[4] = 16;
  WriteSeed(root / "struct", StructFile(all));
  all->s8 = -100;
  all->u8[0] = 1, all->u8[1] = 200, all->u8[2] = 255;
  all->s16 = -30000;
  all->u16 = 60000;
  all->s32 = -2000000000;
  all->u32 = 4000000000u;
  all->s64 = -9000000000000000000;
  all->u64 = 18000000000000000000ull;
  const zqreal forPacked = Real(L"6.02214076E23");
  all->packed = fPack(&forPacked);
  all->dbl = -0.1;
  all->real = Real(L"-1.23456789012345E-200");
  all->realPacked = Real(L"3.14159265359");
  all->colours[0] = 0xFF000000, all->colours[1] = 0x00FF0000;
  const unsigned char block[12] = {9, 8, 7, 6, 12, 0, 0, 0, 5, 4, 3, 2};
  memcpy(all->block, block, sizeof block);
  wcscpy(all->inlineText, L"inline");
  all->pointerText = Text(L"pointer text");
  all->countedText = Text(L"counted");
  all->countedTextLength = 7;
  all->texts = Array<wchar_t *>({Text(L"one"), Text(L""), Text(L"three")});
  all->textCount = 3;
  all->fixedInts = Array<int32_t>({-1, 0, 1});
  all->doubles = Array<double>({1.5, -2.25});
  all->doubleCount = 2;
  all->object = Parsed(L"12.5");
  all->objects = Array<TZQObj *>({Parsed(L"\"str\""), Parsed(L"{1,[[2,3]],(4,5),X+1,5_m}")});
  all->objectCount = 2;
  all->inner[0].a = 1;
  wcscpy(all->inner[0].name, L"first");
  all->inner[1].a = 2;
  all->innerCounted = static_cast<Inner *>(calloc(3, sizeof(Inner)));
  for (int i = 0; i < 3; ++i) all->innerCounted[i].a = 10 + i;
  all->innerCount = 3;
  all->innerPointers = Array<Inner *>({static_cast<Inner *>(calloc(1, sizeof(Inner)))});
  all->innerPointerCount = 1;
  all->innerFixed = static_cast<Inner *>(calloc(1, sizeof(Inner)));
  wcscpy(all->innerFixed->name, L"fixed");
  WriteSeed(root / "struct", StructFile(all));
  Dispose(all);
}

Bytes Png(uint32_t width, uint32_t height, uint32_t format, uint32_t seed) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  Bytes pixels(PNG_IMAGE_SIZE(image));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(seed * 31 + i * 7);
  png_alloc_size_t bytes = 0;
  png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, nullptr);
  Bytes png(bytes);
  png_image_write_to_memory(&image, png.data(), &bytes, 0, pixels.data(), 0, nullptr);
  png.resize(bytes);
  return png;
}

void ProgramFileSeeds(const fs::path &root) {
  const std::string source = "EXPORT F(X)\nBEGIN\n  RETURN X+1;\nEND;";
  const struct {
    uint32_t width, height, format;
  } icons[] = {{1, 1, PNG_FORMAT_RGBA}, {3, 2, PNG_FORMAT_RGBA}, {16, 16, PNG_FORMAT_RGB},    {8, 4, PNG_FORMAT_GRAY},
               {5, 5, PNG_FORMAT_GA},   {2, 9, PNG_FORMAT_BGRA}, {32, 1, PNG_FORMAT_LINEAR_Y}};
  uint32_t seed = 1;
  for (const auto &icon : icons) {
    Bytes file(source.begin(), source.end());
    file.push_back(0);
    const Bytes png = Png(icon.width, icon.height, icon.format, seed++);
    file.insert(file.end(), png.begin(), png.end());
    WriteSeed(root / "progfile", file);
  }
}

// Plain-text copies of the help_text target's model, whole and selected.
void HelpTextSeeds(const fs::path &root) {
  for (const bool selected : {false, true}) {
    auto file = fuzz::HelpTextModel();
    CZQListBinaryBlob out;
    if (!BuildPlainText(*file, nullptr, selected, nullptr, out)) continue;
    Bytes seed{uint8_t(selected ? 1 : 0)};
    seed.insert(seed.end(), out.Bytes(), out.Bytes() + out.Size());
    WriteSeed(root / "help_text", seed);
  }
}

// Program files as the program's writer makes them: a source, exported variables with values,
// functions, a resource and the debugged names; one whose source entry has no text.
void ProgramRecordSeeds(const fs::path &root) {
  const wchar_t *sources[] = {L"EXPORT ab:=5;\nEXPORT f(x)\nBEGIN\n RETURN x;\nEND;", L"EXPORT s:=\"a\U0001F600b\";",
                              nullptr};
  for (const wchar_t *text : sources) {
    CProgram program(static_cast<const unsigned char *>(nullptr), 0);
    TProgramRecord &r = program.record;
    r.sources = static_cast<TProgramSource *>(calloc(1, sizeof(TProgramSource)));
    r.sourceCount = 1;
    if (text != nullptr) r.sources[0].text = wcsdup(text);
    r.vars = static_cast<TProgramVar *>(calloc(2, sizeof(TProgramVar)));
    r.varCount = 2;
    wcscpy(r.vars[0].name, L"ab");
    r.vars[0].flags = ProgramVarExported;
    r.vars[0].value = TZQObj::NewReal(5);
    r.vars[0].value->IncRef();
    wcscpy(r.vars[1].name, L"s");
    r.vars[1].value = TZQObj::NewString(L"a\U0001F600b", 3);
    r.vars[1].value->IncRef();
    r.funcs = static_cast<TProgramFuncEntry *>(calloc(1, sizeof(TProgramFuncEntry)));
    r.funcCount = 1;
    wcscpy(r.funcs[0].name, L"f");
    r.funcs[0].flags = ProgramEntryExported;
    r.resources = static_cast<TProgramBlob *>(calloc(1, sizeof(TProgramBlob)));
    r.resourceCount = 1;
    wcscpy(r.resources[0].name, L"icon");
    r.resources[0].bytes = static_cast<unsigned char *>(malloc(3));
    memcpy(r.resources[0].bytes, "abc", 3);
    r.resources[0].size = 3;
    r.debugged = static_cast<wchar_t **>(calloc(1, sizeof(wchar_t *)));
    r.debugged[0] = wcsdup(L"ab");
    r.debuggedCount = 1;
    wcscpy(r.bookmarks[0].name, L"top");
    CPersistenceMemoryStream out;
    SaveStruct(out, &ProgramFileType, &r, nullptr);
    WriteSeed(root / "program_record", Bytes(out.Bytes(), out.Bytes() + out.Length()));
  }
}

// Backup archives as the backup writer makes them (entries deflated, names in UTF-8): files at
// the store's root and in a folder, a folder entry, the exam state, and a stored entry.
void BackupSeeds(const fs::path &root) {
  const fs::path temporary = root / "backup.zip.part";
  const struct {
    const char *name;
    std::string contents;
    int method;
  } entries[] = {{"L1.zqlist", std::string(40, '\1'), Z_DEFLATED},
                 {"Keep.zqprgm", "EXPORT F(X)\nBEGIN\n RETURN X;\nEND;", Z_DEFLATED},
                 {"Notes/Keep.zqnote", "kept", Z_DEFLATED},
                 {"Apps/", "", 0},
                 {"testmode.zqsettings", "exam", Z_DEFLATED},
                 {"calc.zqsettings", std::string(64, 'c'), 0}};
  for (size_t n = 1; n <= std::size(entries); ++n) {
    zipFile zip = zipOpen64(temporary.string().c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return;
    for (size_t i = 0; i < n; ++i) {
      zip_fileinfo info{};
      zipOpenNewFileInZip64(zip, entries[i].name, &info, nullptr, 0, nullptr, 0, nullptr, entries[i].method,
                            Z_DEFAULT_COMPRESSION, 0);
      zipWriteInFileInZip(zip, entries[i].contents.data(), unsigned(entries[i].contents.size()));
      zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    WriteSeed(root / "backup", ReadFile(temporary));
    fs::remove(temporary);
  }
}

// Picture strings: the header byte (0 PNG), then a PNG file.
void PictureSeeds(const fs::path &root) {
  const uint32_t sizes[][2] = {{1, 1}, {7, 3}, {16, 16}};
  uint32_t seed = 1;
  for (const auto &size : sizes) {
    Bytes file{0};
    const Bytes png = Png(size[0], size[1], PNG_FORMAT_RGBA, seed++);
    file.insert(file.end(), png.begin(), png.end());
    WriteSeed(root / "picture", file);
  }
}

// Picture headers: PNG files as written, and a JPEG head of an APP0 segment and a frame header.
void ImageHeaderSeeds(const fs::path &root) {
  WriteSeed(root / "image_header", Png(7, 3, PNG_FORMAT_RGBA, 1));
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00, 0x01, 0x01, 0x00,
                      0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0xDC, 0x01,
                      0x40, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
  WriteSeed(root / "image_header", jpeg);
}

// Window tokens: the token of the first window a fresh table opens, as the target's first window.
void WindowTokenSeeds(const fs::path &root) {
  const TUserWindowHandle handle = UserWindowOpen({nullptr, nullptr, nullptr});
  TZQObj *token = UserWindowToken(handle);
  if (!token->IsError()) {
    const auto *bytes = reinterpret_cast<const uint8_t *>(token->String()->Text());
    WriteSeed(root / "window_token", Bytes(bytes, bytes + token->String()->length * sizeof(wchar_t)));
  }
  token->Delete();
  UserWindowClose(handle);
}

// The Solve app's older layout (selector byte 1, the tag, blocks of a 32-bit size): a raw image
// with a window, the current variable X, the focused field and the page, then an equation block
// and the marks; and a packed record of the full length with marks in block 11.
void SolveBlockSeeds(const fs::path &root) {
  const auto block = [](Bytes &out, const Bytes &bytes) {
    const uint32_t n = uint32_t(bytes.size());
    const auto *size = reinterpret_cast<const uint8_t *>(&n);
    out.insert(out.end(), size, size + 4);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  Bytes raw(600, 0);
  const zqreal xmin = ZQLit("-5"), xmax = ZQLit("5");
  std::memcpy(raw.data(), &xmin, sizeof xmin);
  std::memcpy(raw.data() + 16, &xmax, sizeof xmax);
  const uint32_t x = 'X';
  std::memcpy(raw.data() + 260, &x, 4);
  raw[392] = 1;
  raw[393] = 0;
  Bytes rawFile = {1, 32};
  block(rawFile, raw);
  for (int g = 0; g < 10; ++g) block(rawFile, {});
  block(rawFile, {});
  block(rawFile, {1, 1});
  WriteSeed(root / "solve_block", rawFile);
  Bytes packedFile = {1, 0};
  block(packedFile, Bytes(13 * 8 + 4 + 4 + 10 * 5 + 264 + 2, 0));
  for (int g = 0; g < 10; ++g) block(packedFile, {});
  block(packedFile, {1, 0, 1});
  WriteSeed(root / "solve_block", packedFile);
}

// The older layout of the apps over a parameter (and of the Sequence app, its N range): form byte 1, the record tag,
// then the data record as one block of a 32-bit size, a raw image of the window and the parameter's range at their
// offsets, or a packed stream of the window's reals.
void OlderGraphingSeeds(const fs::path &root) {
  const struct {
    const char *target;
    uint8_t rawTag;
    size_t rangeAt, size;
  } apps[] = {{"parametric", 23, 344, 476}, {"polar", 22, 264, 396}, {"sequence", 28, 432, 612}};
  const zqreal window[] = {ZQLit("-2"), ZQLit("8"), ZQLit("-1"), ZQLit("5")};
  const zqreal range[] = {ZQLit("0"), ZQLit("6.28318530718"), ZQLit("0.1")};
  for (const auto &app : apps) {
    Bytes image(app.size, 0);
    for (size_t i = 0; i < 4; ++i) memcpy(image.data() + 16 * i, &window[i], sizeof(zqreal));
    for (size_t i = 0; i < 3; ++i) memcpy(image.data() + app.rangeAt + 16 * i, &range[i], sizeof(zqreal));
    Bytes packed;
    for (const zqreal &r : window) {
      zqreal v = r;
      const uint64_t word = fPack(&v);
      for (int b = 0; b < 8; ++b) packed.push_back(uint8_t(word >> (8 * b)));
    }
    for (const auto &[tag, record] : {std::pair<uint8_t, const Bytes *>{app.rawTag, &image}, {0, &packed}}) {
      Bytes file{1, tag};
      const uint32_t n = uint32_t(record->size());
      for (int b = 0; b < 4; ++b) file.push_back(uint8_t(n >> (8 * b)));
      file.insert(file.end(), record->begin(), record->end());
      WriteSeed(root / app.target, file);
    }
  }
}

// The Implicit app's stored data behind its form byte: struct records (form 0) with two gratings
// and a pair list, once within their limits and once with a step of 0, a zoom factor below 1 and an
// unzoom step below 0; and the older layout (form 1, the tag, blocks of a 32-bit size): a raw image
// of the window, the x grating at 264, the table type at 344, the y grating at 368 and the mode
// word at 448, the ten formula blocks empty and the pair list as the last block; and a packed
// stream of the window's reals.
void ImplicitDataSeeds(const fs::path &root) {
  ImplicitAppInstall();
  const auto packed = [](zqreal v) { return fPack(&v); };
  uint64_t pairs[4] = {packed(ZQLit("1")), packed(ZQLit("2")), packed(ZQLit("-3")), packed(ZQLit("0.5"))};
  for (bool outside : {false, true}) {
    TImplicitData d;
    std::memcpy(static_cast<void *>(&d), &TImplicitData::defaults, sizeof d);
    d.symb.group[0].flags |= FormulaChecked;
    d.numb.x = {ZQLit("-3"), outside ? ZQ_0 : ZQLit("0.5"), outside ? ZQLit("0.5") : ZQ_2, ZQ_NaN, ZQ_NaN};
    d.numb.y = {ZQLit("1"), ZQLit("0.25"), ZQLit("4"), ZQ_0, outside ? ZQLit("-1") : ZQLit("0.1")};
    d.numb.table = {1, {}, pairs, 4};
    d.numb.mode = 0x600;
    TApp record = AppImplicit;
    record.data = &d;
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(AppImplicit.base, false), &record, nullptr);
    Bytes file{0};
    file.insert(file.end(), out.Bytes(), out.Bytes() + out.Length());
    WriteSeed(root / "implicit_data", file);
  }
  const auto block = [](Bytes &out, const void *bytes, size_t n) {
    for (int b = 0; b < 4; ++b) out.push_back(uint8_t(uint32_t(n) >> (8 * b)));
    out.insert(out.end(), static_cast<const uint8_t *>(bytes), static_cast<const uint8_t *>(bytes) + n);
  };
  Bytes image(456, 0);
  const auto put = [&](size_t at, const zqreal &v) { std::memcpy(image.data() + at, &v, sizeof v); };
  const zqreal window[] = {ZQLit("-4"), ZQLit("4"), ZQLit("-3"), ZQLit("3")};
  for (size_t i = 0; i < 4; ++i) put(16 * i, window[i]);
  const zqreal x[] = {ZQLit("-2"), ZQLit("0.5"), ZQ_2, ZQLit("-2"), ZQ_1};
  const zqreal y[] = {ZQ_0, ZQLit("0.2"), ZQLit("3"), ZQ_0, ZQLit("0.4")};
  for (size_t i = 0; i < 5; ++i) {
    put(264 + 16 * i, x[i]);
    put(368 + 16 * i, y[i]);
  }
  const uint32_t type = 1, mode = 0x402;
  std::memcpy(image.data() + 344, &type, 4);
  std::memcpy(image.data() + 448, &mode, 4);
  Bytes file{1, uint8_t(TImplicitData::RawTag)};
  block(file, image.data(), image.size());
  for (long f = 0; f < TImplicitData::Kit::Formulas; ++f) block(file, nullptr, 0);
  block(file, pairs, sizeof pairs);
  WriteSeed(root / "implicit_data", file);
  Bytes stream;
  for (const zqreal &r : window) {
    const uint64_t word = packed(r);
    for (int b = 0; b < 8; ++b) stream.push_back(uint8_t(word >> (8 * b)));
  }
  Bytes packedFile{1, 0};
  block(packedFile, stream.data(), stream.size());
  WriteSeed(root / "implicit_data", packedFile);
}

// The Geometry app's older layout (selector byte 1, blocks of a 32-bit size): a header announcing
// two instructions and one Num entry, a point and a segment of it with two trace points, and a
// Num entry, their definitions archived by the CAS.
void GeometrySeeds(const fs::path &root) {
  const auto block = [](Bytes &out, const Bytes &bytes) {
    const uint32_t n = uint32_t(bytes.size());
    const auto *size = reinterpret_cast<const uint8_t *>(&n);
    out.insert(out.end(), size, size + 4);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  const auto archive = [](Bytes &out, const wchar_t *text) {
    TGeoValue v;
    if (CasParseString(EngineCasParser, text, v.reset(), 1000) != nullptr) return;
    CasArchiveSave(
        v.get(),
        [](const void *data, unsigned long size, unsigned long count, void *stream) {
          auto *o = static_cast<Bytes *>(stream);
          o->insert(o->end(), static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + size * count);
          return count;
        },
        &out);
  };
  const auto put = [](Bytes &b, size_t at, const void *v, size_t n) { std::memcpy(b.data() + at, v, n); };
  Bytes header(208, 0);
  const double windows[14] = {-16, -11, 2, 1, 1, 10, 0.1, -16, -11, 2, 1, 1, 10, 0.1};
  put(header, 16, windows, sizeof windows);
  header[128] = 0x0D;
  const uint64_t counts[2] = {2, 1};
  put(header, 136, counts, sizeof counts);
  Bytes instructions;
  const wchar_t *defs[2] = {L"point(1,2)", L"segment(GA,point(3,4))"};
  for (int i = 0; i < 2; ++i) {
    Bytes r(188 + 64, 0);
    const uint32_t name[2] = {'G', uint32_t('A' + i)};
    put(r, 0, name, sizeof name);
    r[132] = 0x11;
    const uint32_t traces = 2;
    put(r, 184, &traces, 4);
    archive(r, defs[i]);
    instructions.insert(instructions.end(), r.begin(), r.end());
  }
  Bytes num(100, 0);
  archive(num, L"distance(GA,point(0,0))");
  Bytes file = {1};
  block(file, header);
  block(file, instructions);
  block(file, num);
  WriteSeed(root / "geometry", file);

  // The struct record (selector byte 2) of a point, a segment on it and a Num entry.
  TOwnedGeometry app;
  for (int i = 0; i < 2; ++i) {
    TGeoValue def;
    if (CasParseString(EngineCasParser, defs[i], def.reset(), 1000) != nullptr) continue;
    const wchar_t name[3] = {L'G', wchar_t(L'A' + i), 0};
    auto *g = new TGeometry::CGeoData(def.get(), name, &app);
    g->Trace.push_back({1, 2, {0, 0}});
    app.InstructionAddAtPos(g, i);
  }
  TGeoValue distance;
  if (CasParseString(EngineCasParser, L"distance(GA,point(0,0))", distance.reset(), 1000) == nullptr)
    app.NumDataAdd(new TGeometry::CNumData(distance.get()));
  CPersistenceMemoryStream saved;
  if (SaveStruct(saved, GeometryPersistedType, &app, nullptr) == 0) {
    Bytes record = {2};
    record.insert(record.end(), saved.Bytes(), saved.Bytes() + saved.Length());
    WriteSeed(root / "geometry", record);
  }
}

// CAS archives as the engine writes them: parsed definitions of a construction and evaluated
// values of every kind the checked reader takes (big integers, long reals, fractions, complex
// and modular numbers, strings, sets, matrices, function values).
void CasArchiveSeeds(const fs::path &root) {
  const auto write = [](const void *data, unsigned long size, unsigned long count, void *stream) {
    auto *o = static_cast<Bytes *>(stream);
    o->insert(o->end(), static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + size * count);
    return count;
  };
  const char *parsed[] = {"point(1,2)", "segment(GA,GB)", "element(0,1,0.5)", "circle(GA,GB-GA)", "locus(GA,GB)",
                          "x=1..2",     "[[1,2],[3,4]]",  "\"text\"",         "'element'",        "2.5*GA+1e300"};
  const char *evaluated[] = {"2^100",        "-2^100",       "3/4+i",    "1.5+2.5*i",
                             "evalf(pi,30)", "makemod(3,5)", "set[1,2]", "point(1,2)"};
  for (int pass = 0; pass < 2; ++pass) {
    for (const char *text : pass == 0 ? std::vector<const char *>(std::begin(parsed), std::end(parsed))
                                      : std::vector<const char *>(std::begin(evaluated), std::end(evaluated))) {
      TCasValue v{};
      const bool made = pass == 0 ? CasParseText(text, &v) : CasEvaluate(text, &v);
      Bytes out;
      if (made && CasArchiveSave(&v, write, &out)) WriteSeed(root / "cas_archive", out);
      CasValueRelease(&v);
    }
  }
}

// Link streams: a mode byte (short forms, piece size), then plain, compressed, short-form and
// sealed packets as the link's own writers make them.
Bytes LinkPacket(uint8_t type, uint8_t version, const Bytes &payload, bool compress) {
  TMultiBytePacket *packet = TMultiBytePacket::GetMemoryFor(type, uint32_t(payload.size()), 0, nullptr, version);
  if (!payload.empty()) std::memcpy(packet->Bytes() + kPacketHeadBytes, payload.data(), payload.size());
  if (compress) packet->Compress();
  Bytes bytes(packet->Bytes(), packet->Bytes() + packet->TotalSize());
  TMultiBytePacket::Free(packet);
  return bytes;
}

Bytes SealedPacket(uint8_t flags, const Bytes &body) {
  Bytes bytes = {kPacketSealed, flags, 0, 0, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), body.begin(), body.end());
  WriteBigEndian32(bytes.data() + 2, uint32_t(bytes.size() - kPacketHeadBytes));
  reinterpret_cast<TIOPacket *>(bytes.data())->Seal();
  return bytes;
}

void LinkPacketSeeds(const fs::path &root) {
  const fs::path folder = root / "link_packet";
  Bytes file = {2, 4, 0, 'L', 0, '1', 0};
  for (int i = 0; i < 300; ++i) file.push_back(uint8_t(i % 5));
  Bytes large = {1};
  large.resize(2000, 0x33);
  Bytes ack(kAcknowledgementBytes);
  TIOPacket::MakeAcknowledgement(42, ack.data());
  Bytes compressedBody = LinkPacket(kPacketChat, 3, Bytes(600, 'a'), true);
  compressedBody.erase(compressedBody.begin(), compressedBody.begin() + 6);
  compressedBody.erase(compressedBody.begin(), compressedBody.begin() + 4);
  compressedBody.insert(compressedBody.begin(), 5, 0);
  const std::vector<std::pair<uint8_t, std::vector<Bytes>>> streams = {
      {0, {LinkPacket(kPacketFile, 3, file, false), LinkPacket(kPacketFile, 3, file, true)}},
      {1, {{0xFA, 0xFC, 0x05, 0xFF}, LinkPacket(kPacketVersion, 1, {0, 0, 0, 1, 3}, false)}},
      {2, {SealedPacket(0, {0, 0, 0, 9, 0, 0, 0, 1, 2, 3}), ack, SealedPacket(kSealedCompressed, compressedBody)}},
      {7, {LinkPacket(kPacketLargeFile, 3, large, true), {kPacketFile, 3, 0x80, 0, 0, 0, 1, 2}, {0xFF}}},
      {0x0E, {LinkPacket(kPacketSetClock, 2, {0, 0, 0, 0, 17, 11, 15, 12, 30, 45}, false), {0x10, 0xFF}}},
  };
  for (const auto &[mode, packets] : streams) {
    Bytes seed = {mode};
    for (const Bytes &p : packets) seed.insert(seed.end(), p.begin(), p.end());
    WriteSeed(folder, seed);
  }
}

// The secured link: each pairing frame (the answerer's hello and its commitment), the genuine proofs among them, and
// streams of packets sealed under the fixed pairing (a chat, a ping, a keep-alive, one sent twice, one with a byte
// changed, a plain packet among them).
void LinkSessionSeeds(const fs::path &root) {
  const fs::path folder = root / "link_session";
  CLinkSession opener, answerer;
  fuzz::FixedSessions(opener, answerer);
  uint8_t proof[kPairProofBytes];
  Bytes hello(kPairHelloBytes);
  fuzz::FixedOwn(false).Hello().Write(hello.data());
  uint8_t commitment[kPairCommitBytes];
  PairCommitment(fuzz::FixedOwn(false).Hello(), commitment);
  const auto frame = [](uint8_t kind, const uint8_t *body, size_t length) {
    Bytes seed = {0};
    const std::vector<uint8_t> bytes = MakePairFrame(kind, body, length);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
  };
  WriteSeed(folder, frame(kPairHelloKind, hello.data(), hello.size()));
  WriteSeed(folder, frame(kPairCommitKind, commitment, sizeof commitment));
  opener.Confirmation(proof);
  WriteSeed(folder, frame(kPairConfirmKind, proof, sizeof proof));
  opener.Consent(proof);
  WriteSeed(folder, frame(kPairConsentKind, proof, sizeof proof));
  const Bytes chat = LinkPacket(kPacketChat, 1, Bytes(40, 'h'), false);
  const Bytes ping = {kPacketPing};
  std::vector<uint8_t> a, b, c, d;
  opener.Seal(chat.data(), chat.size(), a);
  opener.Seal(ping.data(), ping.size(), b);
  opener.Seal(nullptr, 0, c);
  opener.Seal(chat.data(), chat.size(), d);
  std::vector<uint8_t> changed = d;
  changed[30] ^= 1;
  for (uint8_t mode : {uint8_t(1), uint8_t(0x0D)}) {
    Bytes seed = {mode};
    for (const Bytes *p : std::initializer_list<const Bytes *>{&a, &b, &c, &a, &changed, &chat, &d})
      seed.insert(seed.end(), p->begin(), p->end());
    WriteSeed(folder, seed);
  }
}

// The two-variable statistics app: its struct record with two columns, a user fit and a named
// further column (form byte 2); its older layout (form byte 3, the version): a packed block 0
// announcing one further column, the twenty formula blocks, a named fixed column and the further
// column; and a raw image (version 45) with its fit words set and a column of values.
template <class TBlock>
void Statistics2VarSeeds(const fs::path &root, const Bytes &values, TBlock block) {
  Statistics2VarAppInstall();
  {
    TStat2Data d;
    std::memcpy(static_cast<void *>(&d), &TStat2Data::defaults, sizeof d);
    for (auto &g : d.symb.group)
      for (TFormula &f : g.formulas) f.DropText();
    d.numb.dat.data[0].SetValues(reinterpret_cast<const uint64_t *>(values.data()), 3);
    d.numb.dat.data[1].SetValues(reinterpret_cast<const uint64_t *>(values.data()), 3);
    d.numb.dat.data[1].SetName(L"WEIGHT");
    d.numb.dat.AddColumn();
    d.numb.dat.extraData[0].SetValues(reinterpret_cast<const uint64_t *>(values.data()), 2);
    d.plot.fit[0]._fitType = 12;
    d.plot.fit[0].flags1 = 3;
    d.plot.fit[1]._fitType = 9;
    d.symb.group[2].extra.markType = 5;
    TApp record = AppStatistics2Var;
    record.data = &d;
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(AppStatistics2Var.base, false), &record, nullptr);
    Bytes file = {2};
    file.insert(file.end(), out.Bytes(), out.Bytes() + out.Length());
    WriteSeed(root / "statistics", file);
    d.numb.dat.Clear();
  }
  Bytes part(4096);
  XferBytewise x{part.data(), XferBytewise::kWrite, part.size()};
  TStat2Data d;
  std::memcpy(static_cast<void *>(&d), &TStat2Data::defaults, sizeof d);
  d.grdata.PackUnpack(x, nullptr, 0);
  uint32_t word = 3;
  Xfer::Word(x, &word);
  for (auto &g : d.symb.group) {
    x.ShuffleBlock(4, &g.brushes[0]);
    uint8_t same = 1;
    x.ShuffleBlock(1, &same);
    x.ShuffleBlock(4, &g.extra.markBrush);
    Xfer::Word(x, &g.extra.markType);
  }
  for (uint16_t k = 0; k < 5; ++k) {
    uint16_t has = 1, user = 0, type = uint16_t(k * 2);
    x.ShuffleBlock(2, &has);
    x.ShuffleBlock(2, &user);
    x.ShuffleBlock(2, &type);
  }
  word = 1;
  Xfer::Word(x, &word);
  uint8_t stats[2 + 1 + 25 * 8] = {};
  x.ShuffleBlock(sizeof stats, stats);
  part.resize(part.size() - size_t(x.remaining));
  Bytes file = {3, 96};
  block(file, part);
  for (int k = 0; k < 20; ++k) block(file, {});
  Bytes named = {'A', 0, 'B', 0, 0, 0};
  named.insert(named.end(), values.begin(), values.end());
  block(file, named);
  for (int k = 1; k < 10; ++k) block(file, {});
  block(file, named);
  WriteSeed(root / "statistics", file);
  Bytes raw = {3, 45};
  Bytes image(1928, 0);
  image[360] = 0x1D;  // S1: a fit (bit 0) of type 7
  block(raw, image);
  for (int k = 0; k < 15; ++k) block(raw, {});
  block(raw, values);
  WriteSeed(root / "statistics", raw);
}

// The one-variable statistics app: its struct record with a named column of three values and a
// further column (form byte 0), and its older layout (form byte 1, the version): a packed block 0
// announcing one further column, the ten formula blocks, a named fixed column and the further
// column; and a raw image (version 47) with a column of values only.
void StatisticsSeeds(const fs::path &root) {
  const auto block = [](Bytes &out, const Bytes &bytes) {
    const uint32_t n = uint32_t(bytes.size());
    const auto *size = reinterpret_cast<const uint8_t *>(&n);
    out.insert(out.end(), size, size + 4);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  Bytes values;
  for (const zqreal &v : {ZQLit("1"), ZQLit("2.5"), ZQLit("-3")}) {
    const uint64_t p = fPack(&v);
    values.insert(values.end(), reinterpret_cast<const uint8_t *>(&p), reinterpret_cast<const uint8_t *>(&p) + 8);
  }
  Statistics1VarAppInstall();
  {
    TStat1Data d;
    std::memcpy(static_cast<void *>(&d), &TStat1Data::defaults, sizeof d);
    for (auto &g : d.symb.group)
      for (TFormula &f : g.formulas) f.DropText();
    d.numb.dat.data[0].SetValues(reinterpret_cast<const uint64_t *>(values.data()), 3);
    d.numb.dat.data[0].SetName(L"AGES");
    d.numb.dat.AddColumn();
    d.numb.dat.extraData[0].SetValues(reinterpret_cast<const uint64_t *>(values.data()), 1);
    d.plot.fit[1]._fitType = 8;
    TApp record = AppStatistics1Var;
    record.data = &d;
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(AppStatistics1Var.base, false), &record, nullptr);
    Bytes file = {0};
    file.insert(file.end(), out.Bytes(), out.Bytes() + out.Length());
    WriteSeed(root / "statistics", file);
    d.numb.dat.Clear();
  }
  Bytes part(4096);
  XferBytewise x{part.data(), XferBytewise::kWrite, part.size()};
  TStat1Data d;
  std::memcpy(static_cast<void *>(&d), &TStat1Data::defaults, sizeof d);
  d.grdata.PackUnpack(x, nullptr, 0);
  uint32_t word = 1;
  Xfer::Word(x, &word);
  for (auto &g : d.symb.group) {
    x.ShuffleBlock(4, &g.brushes[0]);
    uint8_t same = 1;
    x.ShuffleBlock(1, &same);
  }
  for (uint8_t k = 0; k < 5; ++k) {
    uint8_t type = k, option = 1;
    x.ShuffleBlock(1, &type);
    x.ShuffleBlock(1, &option);
  }
  zqreal r = ZQLit("1");
  for (int k = 0; k < 3; ++k) Xfer::Real(x, &r);
  word = 1;
  Xfer::Word(x, &word);
  uint8_t stats[2 + 1 + 13 * 8] = {};
  x.ShuffleBlock(sizeof stats, stats);
  part.resize(part.size() - size_t(x.remaining));
  Bytes file = {1, 96};
  block(file, part);
  for (int k = 0; k < 10; ++k) block(file, {});
  Bytes named = {'A', 0, 'B', 0, 0, 0};
  named.insert(named.end(), values.begin(), values.end());
  block(file, named);
  for (int k = 1; k < 10; ++k) block(file, {});
  block(file, named);
  WriteSeed(root / "statistics", file);
  Bytes raw = {1, 47};
  block(raw, Bytes(1560, 0));
  for (int k = 0; k < 10; ++k) block(raw, {});
  block(raw, values);
  WriteSeed(root / "statistics", raw);
  Statistics2VarSeeds(root, values, block);
}

// The Inference app: its struct record with two columns, a named one, a 2 x 2 observed matrix and a
// chi-square selector (form byte 0); its older layout (form byte 1, the version): a packed block 0
// announcing one further column, the formula block, a named column, the further column and the
// three matrix images (a list among them); and a raw image (version 16).
void InferenceSeeds(const fs::path &root) {
  const auto block = [](Bytes &out, const Bytes &bytes) {
    const uint32_t n = uint32_t(bytes.size());
    const auto *size = reinterpret_cast<const uint8_t *>(&n);
    out.insert(out.end(), size, size + 4);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  Bytes values;
  for (const zqreal &v : {ZQLit("20"), ZQLit("30"), ZQLit("50")}) {
    const uint64_t p = fPack(&v);
    values.insert(values.end(), reinterpret_cast<const uint8_t *>(&p), reinterpret_cast<const uint8_t *>(&p) + 8);
  }
  // A 2 x 2 real matrix of 10, 20, 30, 40 (count 0).
  const auto table = [] {
    TZQMatrice *m = MatNew(2, 2, 2, 0, false);
    for (long i = 0; i < 4; ++i) {
      zqreal e;
      fi32ToZQ(int32_t(10 * (i + 1)), &e);
      m->Words()[i] = fPack(&e);
    }
    return TZQObj::FromMatrix(m);
  };
  const auto image = [](TZQObj *o) {
    long size = 0;
    void *buffer = nullptr;
    SaveToMem(o, &size, &buffer);
    Bytes bytes(static_cast<uint8_t *>(buffer), static_cast<uint8_t *>(buffer) + size);
    free(buffer);
    if (o->refCount == 0) o->Delete();
    return bytes;
  };
  InferenceAppInstall();
  {
    TInferData d;
    std::memcpy(static_cast<void *>(&d), &TInferData::defaults, sizeof d);
    d.symb.group[0].formula.DropText();
    d.numb.dat.data[0].SetValues(reinterpret_cast<const uint64_t *>(values.data()), 3);
    d.numb.dat.data[4].SetValues(reinterpret_cast<const uint64_t *>(values.data()), 2);
    d.numb.dat.data[4].SetName(L"AGES");
    d.numb.flags = 2u << 2;
    d.numb.mat[0] = table();
    d.numb.mat[0]->IncRef();
    TApp record = AppInference;
    record.data = &d;
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(AppInference.base, false), &record, nullptr);
    Bytes file = {0};
    file.insert(file.end(), out.Bytes(), out.Bytes() + out.Length());
    WriteSeed(root / "inference", file);
    d.Free();
  }
  Bytes part(4096);
  XferBytewise x{part.data(), XferBytewise::kWrite, part.size()};
  TInferData d;
  std::memcpy(static_cast<void *>(&d), &TInferData::defaults, sizeof d);
  d.grdata.PackUnpack(x, nullptr, 0);
  d.symb.group[0].PackUnpack(x, TInferData::defaults.symb.group[0]);
  zqreal r = ZQLit("2");
  for (int k = 0; k < 3; ++k) Xfer::Real(x, &r);
  uint32_t word = 1;
  Xfer::Word(x, &word);
  Xfer::Word(x, &word);
  word = 4u << 2;
  Xfer::Word(x, &word);
  part.resize(part.size() - size_t(x.remaining));
  Bytes file = {1, 96};
  block(file, part);
  block(file, {});
  Bytes named = {'A', 0, 'B', 0, 0, 0};
  named.insert(named.end(), values.begin(), values.end());
  block(file, named);
  for (int k = 1; k < 10; ++k) block(file, {});
  block(file, named);
  block(file, image(table()));
  block(file, image(TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(2))));
  block(file, Bytes{1, 2, 3});
  WriteSeed(root / "inference", file);
  Bytes raw = {1, 16};
  block(raw, Bytes(1352, 0));
  block(raw, {});
  block(raw, values);
  WriteSeed(root / "inference", raw);
}

// The Finance app's stored data: its struct record (selector byte 0) with worksheet inputs, results
// and two flows, and the older layout (selector byte 1, the format byte, blocks of a 32-bit size)
// as a format-14 image of the window and the formula group and as a packed stream of the window.
void FinanceSeeds(const fs::path &root) {
  FinanceAppInstall();
  TFinanceData d;
  std::memcpy(static_cast<void *>(&d), &TFinanceData::defaults, sizeof d);
  d.symb.group[0].formula.DropText();
  d.numb.flags = 4 | 2u << 4;
  d.numb.NbPmt = ZQLit("360");
  d.numb.GSize = ZQLit("6");
  d.numb.CashFlow.IRR = ZQLit("13.0662386292");
  const zqreal flows[] = {ZQLit("-100"), ZQ_1, ZQLit("60"), ZQ_2};
  uint64_t packed[4];
  for (size_t i = 0; i < 4; ++i) packed[i] = fPack(&flows[i]);
  d.numb.CashFlow.flows = packed;
  d.numb.CashFlow.count = 4;
  TApp record = AppFinance;
  record.data = &d;
  CPersistenceMemoryStream out;
  SaveStruct(out, AppRecordType(AppFinance.base, false), &record, nullptr);
  Bytes file{0};
  file.insert(file.end(), out.Bytes(), out.Bytes() + out.Length());
  WriteSeed(root / "finance", file);

  const auto block = [](Bytes &to, const Bytes &bytes) {
    const uint32_t n = uint32_t(bytes.size());
    for (int b = 0; b < 4; ++b) to.push_back(uint8_t(n >> (8 * b)));
    to.insert(to.end(), bytes.begin(), bytes.end());
  };
  Bytes image(144, 0);
  const zqreal xmin = ZQLit("-3");
  std::memcpy(image.data(), &xmin, sizeof xmin);
  image[128] = 0x0D;
  image[132] = 1;
  image[142] = 0xFF;
  Bytes raw = {1, 14};
  block(raw, image);
  block(raw, {});
  WriteSeed(root / "finance", raw);
  Bytes stream;
  for (const zqreal &r : {ZQLit("-2"), ZQLit("8"), ZQLit("-1"), ZQLit("5")}) {
    const uint64_t word = fPack(&r);
    for (int b = 0; b < 8; ++b) stream.push_back(uint8_t(word >> (8 * b)));
  }
  Bytes older = {1, 0};
  block(older, stream);
  WriteSeed(root / "finance", older);
}

// The 3D app's struct record: a checked group with a colour and settings of its own, and the same
// record with the grid, checker, box scale and style out of their limits.
void ThreeDSeeds(const fs::path &root) {
  ThreeDAppInstall();
  for (bool outside : {false, true}) {
    TThreeDData d;
    std::memcpy(static_cast<void *>(&d), &TThreeDData::defaults, sizeof d);
    d.symb.group[0].flags |= FormulaChecked;
    d.symb.group[0].Brush(1).SetRGB(0x123456);
    d.plot.grid = outside ? TVector2<uint32_t>{5000, 0} : TVector2<uint32_t>{20, 30};
    d.plot.coloring = {outside ? 7u : 1u, {outside ? 0u : 3u, 4}};
    d.plot.tilt.scale = outside ? ZQLit("3") : ZQLit("1.5");
    TApp record = AppThreeD;
    record.data = &d;
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(AppThreeD.base, false), &record, nullptr);
    WriteSeed(root / "threed", Bytes(out.Bytes(), out.Bytes() + out.Length()));
  }
}

// The Data Streamer's struct record: the default target, a target app of its own name, and one
// whose name runs past the longest a block keeps.
void StreamerSeeds(const fs::path &root) {
  DataStreamerAppInstall();
  for (const std::wstring &name : {std::wstring(), std::wstring(L"My Stats"), std::wstring(300, L'Z')}) {
    DataStreamer::TDataStreamer d = DataStreamer::TDataStreamer::defaults;
    d.statAppName = {const_cast<wchar_t *>(name.data()), int32_t(name.size()), int32_t(name.size())};
    if (name.empty()) d.statAppName = {nullptr, 0, 0};
    TApp record = AppDataStreamer;
    record.data = &d;
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(AppDataStreamer.base, false), &record, nullptr);
    WriteSeed(root / "streamer_data", Bytes(out.Bytes(), out.Bytes() + out.Length()));
  }
}

// The solvers' and the Explorer's struct records behind their form byte: a 2 x 2 and a 3 x 3
// system, a record of another shape, a right triangle with two sides, the Explorer's sinusoidal
// family, and the Explorer's packed block cut after the window.
void ExplorerRecordSeeds(const fs::path &root) {
  LinearSolverAppInstall();
  TriangleSolverAppInstall();
  auto write = [&root](uint8_t form, const TApp &type, void *data) {
    TApp record = type;
    record.data = data;
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(type.base, false), &record, nullptr);
    Bytes bytes{form};
    bytes.insert(bytes.end(), out.Bytes(), out.Bytes() + out.Length());
    WriteSeed(root / "explorer_records", bytes);
  };
  for (long shape = 0; shape < 3; ++shape) {
    linsolve::TLinearSolver block = linsolve::TLinearSolver::defaults;
    const zqreal one = ZQ_1;
    block.words[0] = block.words[5] = fPack(&one);
    if (shape == 1) block.Narrow();
    if (shape == 2) block.head.rows = 5;
    write(0, AppLinearSolver, &block);
  }
  trisolveapp::TTriangleSolver triangle = trisolveapp::TTriangleSolver::defaults;
  triangle.values[trisolveapp::SideA] = ZQ_3;
  triangle.values[trisolveapp::SideB] = ZQ_4;
  triangle.flags = trisolveapp::RightTriangleFlag;
  write(1, AppTriangleSolver, &triangle);
  // The Explorer's record with a family of its own and its packed block cut after the window.
  ExplorerAppInstall();
  TExplorerData explorer;
  std::memcpy(static_cast<void *>(&explorer), &TExplorerData::defaults, sizeof explorer);
  explorer.symb.group[0].formula.text = nullptr;
  explorer.plot.method = 5;
  write(2, AppExplorer, &explorer);
  Bytes packed{3};
  for (const zqreal &v : {ZQLit("-1"), ZQLit("2"), ZQLit("-3"), ZQLit("4")}) {
    const uint64_t w = fPack(&v);
    const auto *p = reinterpret_cast<const uint8_t *>(&w);
    packed.insert(packed.end(), p, p + 8);
  }
  WriteSeed(root / "explorer_records", packed);
}

// The classroom explorers' records behind their form byte: each app's defaults, a sound record of
// its own and one with every field outside its range.
void ClassroomExplorerSeeds(const fs::path &root) {
  quadexpapp::QuadExplorerInstall();
  linexpapp::LinExplorerInstall();
  trigex::TrigExplorerInstall();
  auto write = [&](uint8_t form, const TApp &app, const void *block) {
    TApp record = app;
    record.data = const_cast<void *>(block);
    CPersistenceMemoryStream out;
    SaveStruct(out, AppRecordType(app.base, false), &record, nullptr);
    Bytes bytes{form};
    bytes.insert(bytes.end(), out.Bytes(), out.Bytes() + out.Length());
    WriteSeed(root / "classroom_explorer", bytes);
  };
  const quadexpapp::TQuadExplorer quadSound = {{-20, 35, -65}, 1, 2 * 256 + 1, {5, -40, 70}, 2, {1, 0, 0, 1}};
  const quadexpapp::TQuadExplorer quadWild = {{7, 900, -71}, 9, 2, {-400, -51, 5000}, 7, {5, 0, 200, 1}};
  write(0, quadexpapp::AppQuadExplorer, &quadexpapp::TQuadExplorer::defaults);
  write(0, quadexpapp::AppQuadExplorer, &quadSound);
  write(0, quadexpapp::AppQuadExplorer, &quadWild);
  const linexpapp::TLinExplorer linSound = {{-20, 35}, 0, 3 * 256 + 1, {5, -40}, 2, 0, 1, {0, 0}};
  const linexpapp::TLinExplorer linWild = {{7, 900}, 9, 2, {-400, -51}, 7, 5, 200, {0, 0}};
  write(1, linexpapp::AppLinExplorer, &linexpapp::TLinExplorer::defaults);
  write(1, linexpapp::AppLinExplorer, &linSound);
  write(1, linexpapp::AppLinExplorer, &linWild);
  const trigex::TTrigExplorer trigSound = {{-20, 35, -90, 15}, 2, 2 * 256 + 1, {5, 40, 45, -30}, 2, {0, 1, 1, 0}, 1};
  const trigex::TTrigExplorer trigWild = {{-99, 0, 5000, 31}, 7, 2, {31, 51, -5000, -31}, 7, {3, 9, 1, 0}, 0};
  write(2, trigex::AppTrigExplorer, &trigex::TTrigExplorer::defaults);
  write(2, trigex::AppTrigExplorer, &trigSound);
  write(2, trigex::AppTrigExplorer, &trigWild);
}

// Sensor-box frames as the box sends them: hello, a status with probe 0 in port 0, the setup and
// start answers, value frames; then a frame of 66 bytes whose byte 65 claims 255 groups, a short
// status and a frame of nothing but its head.
void SensorFrameSeeds(const fs::path &root) {
  auto frame = [](uint8_t type, size_t length) {
    Bytes f(length, 0);
    f[0] = 0xBC;
    f[1] = 0x9E;
    f[2] = uint8_t(length - 1);
    f[3] = type;
    return f;
  };
  Bytes status = frame(4, 53);
  status[6] = 133;
  Bytes setup = status;
  setup[3] = 250;
  Bytes values = frame(9, 62);
  for (size_t k = 4; k + 1 < values.size(); k += 2) {
    values[k] = 0x08;
    values[k + 1] = 0x50;
  }
  Bytes wide = frame(9, 66);
  wide[65] = 255;
  const std::vector<Bytes> run = {frame(8, 5), status, setup, frame(1, 4), values, values, frame(18, 4), values};
  for (uint8_t settings : {uint8_t(1), uint8_t(3), uint8_t(9), uint8_t(0)}) {
    Bytes seed = {settings};
    for (const Bytes &f : run) {
      seed.push_back(uint8_t(f.size()));
      seed.insert(seed.end(), f.begin(), f.end());
    }
    WriteSeed(root / "sensor_frames", seed);
  }
  Bytes odd = {1};
  for (const Bytes &f : {status, setup, frame(1, 4), wide, Bytes(status.begin(), status.begin() + 8), frame(9, 4)}) {
    odd.push_back(uint8_t(f.size()));
    odd.insert(odd.end(), f.begin(), f.end());
  }
  WriteSeed(root / "sensor_frames", odd);
}

// Beacons as the network link writes them: a full name and host name, an empty one, and one cut
// a byte short.
// Reports of a calculator plugged in by USB (target hid_reports): a mode byte and a size byte, then
// 64-byte reports: numbered data with a wrong number and a restart (mode 0); a first report and
// its continuation, one out of sequence, acknowledgements with and without a resend (mode 1);
// grants and data (mode 2); and the requests a host sends to the calculator's side.
void HidReportSeeds(const fs::path &root) {
  const auto report = [](Bytes r) {
    r.resize(64, 0);
    return r;
  };
  const auto acknowledgement = [&report](uint8_t flag, uint8_t next, uint32_t held, uint32_t transfer) {
    Bytes r = {0xFE, flag, next, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    WriteLittleEndian32(r.data() + 4, held);
    WriteLittleEndian32(r.data() + 8, transfer);
    return report(r);
  };
  const Bytes packet = LinkPacket(kPacketChat, 1, Bytes(150, 'c'), false);
  const auto numbered = [&](uint8_t first, size_t from, size_t count) {
    Bytes r = {first};
    r.insert(r.end(), packet.begin() + long(from), packet.begin() + long(std::min(packet.size(), from + count)));
    return report(r);
  };
  Bytes head = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  WriteLittleEndian32(head.data() + 1, 1);
  WriteLittleEndian32(head.data() + 5, uint32_t(packet.size()));
  head.insert(head.end(), packet.begin(), packet.begin() + 55);
  const std::vector<std::pair<Bytes, std::vector<Bytes>>> seeds = {
      {{0, 2}, {numbered(0, 0, 63), numbered(1, 63, 63), numbered(2, 126, 63), numbered(9, 0, 63), numbered(0, 0, 63)}},
      {{1, 1},
       {report(head), numbered(2, 55, 63), numbered(7, 0, 63), numbered(3, 118, 63), acknowledgement(1, 0, 55, 1),
        acknowledgement(0, 2, 55, 1), acknowledgement(1, 0, 103, 1)}},
      {{2, 3},
       {acknowledgement(0, 1, 0, 0), report(head), acknowledgement(0, 2, 100, 1), report({0xFF, 0, 0, 0, 0, 0, 0, 0})}},
      {{4, 1},
       {report({0, kPacketInformation}), report({0xFF, 0xEC}), report(head), numbered(2, 55, 63),
        numbered(3, 118, 63)}},
  };
  for (const auto &[start, reports] : seeds) {
    Bytes seed = start;
    for (const Bytes &r : reports) seed.insert(seed.end(), r.begin(), r.end());
    WriteSeed(root / "hid_reports", seed);
  }
}

void BeaconSeeds(const fs::path &root) {
  TTcpBeacon full;
  for (size_t i = 0; i + 1 < kBeaconNameUnits; ++i) full.name[i] = wchar_t(L'A' + i % 26);
  for (size_t i = 0; i + 1 < kBeaconHostBytes; ++i) full.host[i] = char('a' + i % 26);
  full.port = 38900;
  full.peerId = 0x0123456789ABCDEFull;
  Bytes bytes(kBeaconBytes);
  WriteBeacon(full, bytes.data());
  WriteSeed(root / "beacon", bytes);
  WriteBeacon(TTcpBeacon{}, bytes.data());
  WriteSeed(root / "beacon", bytes);
  bytes.pop_back();
  WriteSeed(root / "beacon", bytes);
}

// Information records as a calculator answers with them: a named one with its identification,
// one whose name and identification fill their fields (high bytes among them), an empty one,
// and one a byte short.
void CalcInfoSeeds(const fs::path &root) {
  TCalcInfoFields named;
  named.protocol = 3;
  for (size_t i = 0; i < 7; ++i) named.name[i] = uint16_t(L"Bench 7"[i]);
  named.version = 0x3110150201700001ull;
  named.build = 13011;
  std::memcpy(named.identification, "0123456789ABCDE", 15);
  TCalcInfoFields full = named;
  for (long i = 0; i < TCalcInfoLayout::kNameUnits; ++i) full.name[i] = uint16_t(0x4E2D + i);
  for (long i = 0; i < TCalcInfoLayout::kIdentificationBytes; ++i) {
    full.text[i] = uint8_t('a' + i);
    full.identification[i] = uint8_t(0xC0 + i);
  }
  Bytes bytes(kCalcInfoBytes);
  for (const TCalcInfoFields &fields : {named, full, TCalcInfoFields{}}) {
    WriteCalcInfo(fields, bytes.data());
    WriteSeed(root / "calc_info", bytes);
  }
  bytes.pop_back();
  WriteSeed(root / "calc_info", bytes);
}

// A status of the wireless link's calculator side, as this side receives it.
Bytes RFStatus(uint64_t burst, uint64_t count, uint8_t byte6 = 0) {
  Bytes f(kRFFrameBytes, 0);
  f[0] = 5;
  f[1] = kRFStatusType;
  f[3] = uint8_t(burst >> 16);
  f[4] = uint8_t(burst >> 8);
  f[5] = uint8_t(burst);
  f[6] = byte6;
  f[7] = uint8_t(count >> 16);
  f[8] = uint8_t(count >> 8);
  f[9] = uint8_t(count);
  f[2] = crc8(f.data() + 3, size_t(kRFFrameBytes - 3));
  return f;
}

// The frames a link sends of a file packet of that size to a calculator that receives them all,
// as the calculator receives them (source, number).
std::vector<Bytes> RFFramesOfPacket(long size) {
  CIOManager manager;
  CIOObject sender, receiver;
  TRFLink out, in;
  out.endPoint = manager.GetEndPoint(&sender, 0);
  in.endPoint = manager.GetEndPoint(&receiver, 0);
  ResetRFLink(out, 5);
  ResetRFLink(in, 0);
  Bytes packet(size_t(size), 0x33);
  packet[0] = kPacketFile;
  packet[1] = 3;
  WriteBigEndian32(packet.data() + 2, uint32_t(size - long(kPacketHeadBytes)));
  out.endPoint->PostMessage(TIOMessage::Copy(packet.data(), size));
  std::vector<Bytes> frames;
  uint32_t now = 1000;
  for (int round = 0; round < 64 && out.endPoint->SendQueueCount() > 0; ++round, now += 50) {
    Bytes f = RFStatus(in.expectedBurst, in.framesReceived);
    int r = LinkStep(out, f.data(), kRFFrameBytes, now);
    while (r == kRFSendAndAgain) {
      Bytes received = f;
      received[0] = 5;
      received[1] = f[0];
      frames.push_back(received);
      LinkStep(in, received.data(), kRFFrameBytes, now);
      r = LinkStep(out, f.data(), 0, now);
    }
  }
  ResetRFLink(out, 5);
  ResetRFLink(in, 0);
  return frames;
}

// Link sessions: statuses that draw a 1000-byte message out (acknowledged, one frame asked
// again), a burst received in order, one received out of order and damaged, and polls while idle.
void WirelessFrameSeeds(const fs::path &root) {
  auto record = [](Bytes &seed, const Bytes &frame, uint8_t ms = 5) {
    seed.push_back(ms);
    seed.insert(seed.end(), frame.begin(), frame.end());
  };
  Bytes sending = {0xE8, 0x03};
  Bytes ack(kRFFrameBytes, 0), resend(kRFFrameBytes, 0);
  ack[0] = resend[0] = kRFAcknowledgement;
  resend[1] = kRFResendBit | 2;
  for (const Bytes &f : {RFStatus(0, 0), ack, resend, RFStatus(0, 7), RFStatus(0, 14), RFStatus(1, 0), RFStatus(2, 0)})
    record(sending, f);
  sending.push_back(0x80 | 40);
  WriteSeed(root / "wireless_frames", sending);
  const std::vector<Bytes> frames = RFFramesOfPacket(300);
  Bytes inOrder = {0, 0};
  for (const Bytes &f : frames) record(inOrder, f);
  record(inOrder, RFStatus(0, 0, 0x12));
  WriteSeed(root / "wireless_frames", inOrder);
  Bytes shuffled = {60, 0};
  for (size_t k : {0, 2, 3, 1, 4}) record(shuffled, frames[k % frames.size()]);
  Bytes damaged = frames.back();
  damaged[30] ^= 0x10;
  record(shuffled, damaged);
  WriteSeed(root / "wireless_frames", shuffled);
  Bytes idle = {0, 0};
  Bytes poll(kRFFrameBytes, 0);
  poll[0] = kRFPoll;
  for (const Bytes &f : {RFStatus(0, 0), poll, RFStatus(0, 0), poll}) record(idle, f, 10);
  WriteSeed(root / "wireless_frames", idle);
}

// Dongle sessions: the configuration, a hop, the chosen network's beacon on an 8 ms slot, the
// acceptance and link statuses; the same with a wrong echo; a reset by the dongle; and silence.
void DongleControlSeeds(const fs::path &root) {
  auto frame = [](std::initializer_list<uint8_t> head) {
    Bytes f(kRFFrameBytes, 0);
    std::copy(head.begin(), head.end(), f.begin());
    return f;
  };
  auto beacon = [&frame](const char *name, uint8_t joinId) {
    Bytes f = frame({3, 0x88, joinId});
    for (size_t i = 0; name[i] != 0; ++i) f[4 + 2 * i] = uint8_t(name[i]);
    return f;
  };
  auto record = [](Bytes &seed, const Bytes &f, uint8_t ms = 0) {
    seed.push_back(ms);
    seed.insert(seed.end(), f.begin(), f.end());
  };
  Bytes identity = frame({0x85, 0, 'D', 'o', 'n', 'g', 'l', 'e'});
  Bytes connection(kRFFrameBytes);
  RFConnectionPacket(9, connection.data());
  Bytes accept = connection;
  accept[0] = 4;
  accept[1] = 0x89;
  Bytes start = {7, 'R', 'o', 'o', 'm', ' ', '1', '2', 0x80};
  for (const Bytes &f : {identity, frame({0x81, 0, 0}), frame({0x82, 0, 0}), beacon("Hall", 3), frame({0x81, 0, 10}),
                         frame({0x82, 0, 10})})
    record(start, f);
  Bytes joined = start;
  for (const Bytes &f : {beacon("Room 12", 9), frame({0x82, 0, 9}), accept, frame({0x89, 0}), RFStatus(0, 0, 0x01),
                         frame({kRFAcknowledgement, 0}), RFStatus(1, 0), RFStatus(1, 0), frame({9, 0x8A})})
    record(joined, f, 8);
  WriteSeed(root / "dongle_control", joined);
  Bytes wrongEcho = start;
  accept[20] ^= 1;
  for (const Bytes &f : {beacon("Room 12", 9), frame({0x82, 0, 9}), accept}) record(wrongEcho, f, 8);
  WriteSeed(root / "dongle_control", wrongEcho);
  Bytes reset = start;
  record(reset, frame({0x85, 0, 'R'}));
  reset.push_back(0x80 | 30);
  WriteSeed(root / "dongle_control", reset);
  Bytes silent = {0};
  for (int i = 0; i < 40; ++i) silent.push_back(0x80 | 20);
  WriteSeed(root / "dongle_control", silent);
}

// The Spreadsheet app's sheet: its struct record (form byte 0) with cells, a name, formats and
// header sizes, records out of order and one at row 60000; and the older raw chunks (form byte 1)
// with a capacity above the count, a 16-bit name and the unset colour 0x8000; and a whole older file
// (form byte 3) of version 3 with its short main record.
void SpreadsheetSeeds(const fs::path &root) {
  using spreadsheet::TSpreadsheet;
  TSpreadsheet s = TSpreadsheet::defaults;
  const uint16_t positions[][2] = {{1, 1}, {2, 1}, {60000, 3}, {1, 2}};
  s.Cells.count = long(std::size(positions));
  s.Cells.cells = static_cast<TSpreadsheet::TCell *>(malloc(sizeof(TSpreadsheet::TCell) * std::size(positions)));
  for (size_t i = 0; i < std::size(positions); ++i) {
    s.Cells.cells[i] = TSpreadsheet::EmptyCell;
    s.Cells.cells[i].Row[0] = positions[i][0];
    s.Cells.cells[i].Row[1] = positions[i][1];
    s.Cells.cells[i].content = Parsed(i == 1 ? L"A1*2" : L"5");
  }
  std::wcscpy(s.Cells.cells[0].Name, L"Total");
  s.Cells.cells[0].font = 3;
  s.Cells.cells[0].Background[0] = 0x00FF00;
  s.get(0, 2, &s)->size = 90;
  CPersistenceMemoryStream out;
  SaveStruct(out, spreadsheet::SheetRecord, &s, nullptr);
  Bytes structFile = {0};
  structFile.insert(structFile.end(), out.Bytes(), out.Bytes() + out.Length());
  WriteSeed(root / "spreadsheet", structFile);
  s.OnFree();

  const auto block = [](Bytes &file, const Bytes &bytes) {
    const uint32_t n = uint32_t(bytes.size());
    const auto *size = reinterpret_cast<const uint8_t *>(&n);
    file.insert(file.end(), size, size + 4);
    file.insert(file.end(), bytes.begin(), bytes.end());
  };
  const auto put16 = [](Bytes &b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  Bytes main(spreadsheet::LegacyMainSize, 0);
  for (int k = 0; k < 4; ++k) main[4 * k] = 1;
  main[72] = 2;
  main[76] = 1;
  put16(main, 96, 2);  // two cells
  put16(main, 98, 3);  // room for three
  Bytes cells(3 * spreadsheet::LegacyCellSize, 0);
  const wchar_t *name = L"Tot";
  for (int i = 0; i < 3; ++i) {
    put16(cells, 36 * i + 4, uint16_t(i + 1));
    put16(cells, 36 * i + 6, 1);
    put16(cells, 36 * i + 8, 0xFFFF);
    cells[36 * i + 28] = cells[36 * i + 29] = cells[36 * i + 30] = 0xFF;
    put16(cells, 36 * i + 32, 0x8000);
    put16(cells, 36 * i + 34, 0x7C00);
  }
  for (int c = 0; c < 3; ++c) put16(cells, 10 + 2 * c, uint16_t(name[c]));
  Bytes legacy = {1};
  block(legacy, main);
  block(legacy, {});
  block(legacy, {});
  block(legacy, {});
  block(legacy, cells);
  for (const wchar_t *text : {L"7", L"{1,2}"}) {
    TZQObj *o = Parsed(text);
    long n = 0;
    void *image = nullptr;
    SaveToMem(o, &n, &image);
    block(legacy, Bytes(static_cast<uint8_t *>(image), static_cast<uint8_t *>(image) + n));
    free(image);
    TZQObj::Release(o);
  }
  WriteSeed(root / "spreadsheet", legacy);

  Bytes older = {3};
  for (uint32_t w : {uint32_t(spreadsheet::AppType), 3u, 0u, 0u, 4u, 0u}) {
    const auto *p = reinterpret_cast<const uint8_t *>(&w);
    older.insert(older.end(), p, p + 4);
  }
  main.resize(spreadsheet::ShortMainSize);
  block(older, main);
  block(older, {});
  block(older, {});
  block(older, {});
  block(older, cells);
  WriteSeed(root / "spreadsheet", older);
}

// Named objects as the calculator sends them: lists and matrices under their slot names, plain
// and compressed, and requests for them, a note, a program and a home variable, a deletion, a
// name and a system command; mode byte 1 (count and CRC made right) and 0.
// Clipboard blocks pasted into a table editor (road byte 1): a block of cell texts and spreadsheet
// blocks of values, formulas and formats, as the copies write them.
void TablePasteSeeds(const fs::path &root) {
  const auto road = [](const TClipboard *block) {
    Bytes b = {1};
    if (block != nullptr)
      b.insert(b.end(), reinterpret_cast<const uint8_t *>(block),
               reinterpret_cast<const uint8_t *>(block) + block->size);
    return b;
  };
  TClipboard *cells = TClipboard2DItems::New(
      2, L'{', L'}',
      [](long c, long r, void *, bool &owned) -> const wchar_t * {
        owned = false;
        static const wchar_t *texts[2][2] = {{L"1", L"2"}, {L"3", L"x+1"}};
        return c < 2 ? texts[r][c] : nullptr;
      },
      nullptr, true);
  WriteSeed(root / "table_paste", road(cells));
  free(cells);
  using spreadsheet::TSheetBlockEntry;
  std::vector<TSheetBlockEntry> entries(3);
  const wchar_t *contents[] = {L"5", L"A1*2", nullptr};
  const wchar_t *values[] = {L"5", L"10", L"\"t\""};
  for (long i = 0; i < 3; ++i) {
    entries[i].record = spreadsheet::TSpreadsheet::EmptyCell;
    entries[i].record.Row[0] = uint16_t(1 + i % 2);
    entries[i].record.Row[1] = uint16_t(1 + i / 2);
    if (contents[i] != nullptr) entries[i].content = zqObj::Adopt(Parsed(contents[i]));
    entries[i].value = zqObj::Adopt(Parsed(values[i]));
  }
  entries[2].record.Background[1] = 0xFF0000;
  std::wcscpy(entries[0].record.Name, L"Top");
  for (uint8_t mode : {0, 1, 2}) {
    TClipboard *block = spreadsheet::EncodeSheetEntries(L"{{5,10},{\"t\"}}", {2, 2, 1, 1, 0, 0}, entries);
    block->pasteType = mode;
    WriteSeed(root / "table_paste", road(block));
    free(block);
  }
}

void LinkDispatchSeeds(const fs::path &root) {
  const struct {
    const wchar_t *name, *value;
    uint8_t type;
  } objects[] = {{L"L1", L"{1,2,3}", 3}, {L"M2", L"[[1,2],[3,4]]", 4}, {L"L0", L"{}", 3}};
  for (const auto &o : objects) {
    TZQObj *tree = TZQObj::Parse(o.value, nullptr, nullptr, nullptr, nullptr, false, false);
    const Bytes image = fuzz::Image(tree);
    tree->Delete();
    Bytes payload = {o.type, 4, 0, 0, uint8_t(o.name[0]), 0, uint8_t(o.name[1]), 0};
    payload.insert(payload.end(), image.begin(), image.end());
    for (int repeat = 0; repeat < 2; ++repeat) {
      Bytes packet = LinkPacket(kPacketFile, 3, payload, false);
      packet.insert(packet.begin(), 1);
      WriteSeed(root / "link_dispatch", packet);
      payload.insert(payload.end(), 200, 0);  // long enough to compress: refused for the stray bytes
    }
    Bytes request = {1, kPacketRequestFile, 1, 0, 0, 0, 8, o.type, 4, 0, 0, uint8_t(o.name[0]),
                     0, uint8_t(o.name[1]), 0};
    WriteSeed(root / "link_dispatch", request);
  }
  // A note, a program (their texts in 16-bit units with a terminator) and a home variable.
  auto units = [](const wchar_t *text) {
    Bytes bytes;
    for (const wchar_t *c = text; *c != 0; ++c) bytes.insert(bytes.end(), {uint8_t(*c), 0});
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
  };
  TZQObj *real = TZQObj::Parse(L"12.5", nullptr, nullptr, nullptr, nullptr, false, false);
  const Bytes realImage = fuzz::Image(real);
  real->Delete();
  // App data: an 80-byte record, no note, a program source, a further file (named "a.txt" or
  // outside the folder).
  auto appData = [&units](const wchar_t *file) {
    Bytes d;
    const auto big = [&d](uint32_t v) {
      d.insert(d.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    };
    big(80);
    d.insert(d.end(), 80, 0);
    big(0);
    const Bytes source = units(L"EXPORT A()\nBEGIN\nEND;");
    big(uint32_t(source.size()));
    d.insert(d.end(), source.begin(), source.end());
    const Bytes name = units(file);
    big(uint32_t(name.size() + 3));
    d.insert(d.end(), name.begin(), name.end());
    d.insert(d.end(), {'1', ',', '2'});
    return d;
  };
  const struct {
    uint8_t type;
    const wchar_t *name;
    Bytes data;
  } named[] = {{5, L"Note1", units(L"Some text")},
               {6, L"Twice", units(L"EXPORT Twice(x)\nBEGIN\n RETURN 2*x;\nEND;")},
               {16, L"Width", realImage},
               {2, L"Trip", appData(L"a.txt")},
               {2, L"Trip", appData(L"../x")},
               {18, L"Trip.speed", realImage},
               {19, L"Trip.route.txt", units(L"north")},
               {19, L"Trip.Trip.zqapp", units(L"over the record")}};
  for (const auto &o : named) {
    Bytes name = units(o.name);
    name.resize(name.size() - 2);
    Bytes payload = {o.type, uint8_t(name.size()), 0, 0};
    payload.insert(payload.end(), name.begin(), name.end());
    payload.insert(payload.end(), o.data.begin(), o.data.end());
    Bytes packet = LinkPacket(kPacketFile, 3, payload, false);
    packet.insert(packet.begin(), 1);
    WriteSeed(root / "link_dispatch", packet);
  }
  // A deletion of L1, a new name and a system command of an unknown number.
  for (const uint8_t type : {kPacketDelete, kPacketCalculatorName, kPacketSystemCommand}) {
    Bytes payload = {3, 4, 0, 0, 'L', 0, '1', 0};
    if (type == kPacketSystemCommand) payload.push_back(9);
    Bytes packet = LinkPacket(type, 3, payload, false);
    packet.insert(packet.begin(), 1);
    WriteSeed(root / "link_dispatch", packet);
  }
  Bytes compressed = LinkPacket(kPacketFile, 3, Bytes(300, 0), true);
  compressed.insert(compressed.begin(), 0);
  WriteSeed(root / "link_dispatch", compressed);
}

// Large-file conversations: a header, its chunks (plain and compressed) and the replies, each
// behind its 16-bit length; one header alone with a subfolder and one of blank chunks.
void LargeFileSeeds(const fs::path &root) {
  Bytes file(2500);
  for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(i * 7);
  std::fill(file.begin() + 1000, file.begin() + 2000, 0xFF);
  const fs::path path = fs::temp_directory_path() / "large_file_seed.bin";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
  const std::string narrow = path.string();
  const std::wstring wide(narrow.begin(), narrow.end());
  FILE *handle = nullptr;
  if (!OpenFile(wide.c_str(), &handle, false, false)) return;
  const Bytes header = MakeLargeFileHeader(handle, L"", L"seed.bin", L"Seed", 1000, 3, 0x18);
  const Bytes nested = MakeLargeFileHeader(handle, L"a/b", L"seed.bin", L"", 500, 3, 0);
  Fclose(handle);
  fs::remove(path);
  const auto framed = [](Bytes &out, const Bytes &packet) {
    out.insert(out.end(), {uint8_t(packet.size()), uint8_t(packet.size() >> 8)});
    out.insert(out.end(), packet.begin(), packet.end());
  };
  for (bool compressed : {false, true}) {
    Bytes seed = {0};
    framed(seed, header);
    for (uint16_t index : {0, 2}) {
      Bytes payload = {kLargeFileChunk, 0x18, uint8_t(index), 0, 0xE8, 0x03, 0, 0, header[14], header[15], 0, 0};
      const size_t from = size_t(index) * 1000;
      payload.insert(payload.end(), file.begin() + long(from),
                     file.begin() + long(std::min<size_t>(from + 1000, file.size())));
      framed(seed, LinkPacket(kPacketLargeFile, 3, payload, compressed));
    }
    uint8_t reply[kLargeFileReplyBytes];
    MakeLargeFileReply(reply, 3, kLargeFileSendChunk, ReadLittleEndian16(header.data() + 14), 1, 2);
    framed(seed, Bytes(reply, reply + sizeof reply));
    WriteSeed(root / "large_file", seed);
  }
  Bytes alone = {3};
  framed(alone, nested);
  WriteSeed(root / "large_file", alone);
}

// The classroom's packets: command buffers, a poll (as received and as stored), an exam
// configuration and a chat message, each behind its mode byte.
void ClassroomSeeds(const fs::path &root) {
  const fs::path folder = root / "classroom_link";
  const Bytes buffers[] = {
      {0, 30, 30},
      {0, kMultiText, 3, 0, 'a', 'b', 'c', 30},
      {0, kMultiSystem, 0, 6, 0, 0, 0, 0, 0, 100, 0, 50, 0},
      {0, kMultiReset, 4, kMultiQuery, 2, 1, 2, 3, 4, 0, 0, 0, 0, kMultiQuery, 4, 1, 2, 3, 4, 0, 0, 0, 0},
      {0, kMultiAppSwitch, 1, kMultiAppReset, kMultiSystem, 0, 1, 0, 0, 0, 11},
  };
  for (const Bytes &b : buffers) WriteSeed(folder, b);
  TPollItemShape intro{kPollText, {L"Pick"}, nullptr, nullptr, 1};
  TPollItemShape colours{kPollDropDown, {L"red", L"green"}, L"Colour"};
  TPollItemShape single{kPollSingleChoice, {L"yes", L"no"}};
  TPollItemShape many{kPollMultipleChoice, {L"a", L"b", L"c"}};
  TPollItemShape field{kPollField, {}, L"Name", nullptr, 0, 3};
  TPollItemShape pair{kPollTwoFields, {}, L"x", L"y", 0, 1};
  const Bytes blob = PollBlob(0x10, L"Quiz", kPollShowAtOnce, {{intro, colours}, {many, field}, {single, pair}});
  Bytes packet = PollPacket(blob);
  packet.insert(packet.begin(), 1);
  WriteSeed(folder, packet);
  Bytes stored = blob;
  stored.insert(stored.begin(), 2);
  WriteSeed(folder, stored);
  Bytes withdrawal = PollPacket(Bytes(4, 0));
  withdrawal.insert(withdrawal.begin(), 1);
  WriteSeed(folder, withdrawal);
  TPTTPacket exam{};
  exam.type = kPacketExamConfiguration;
  exam.version = 1;
  WriteBigEndian32(exam.count, kPTTCount);
  exam.examFlag = 1;
  exam.seconds[0] = 60;
  exam.programmerId[0] = 5;
  exam.exitPassword[0] = '1';
  const uint8_t clock[6] = {26, 3, 10, 10, 0, 0};
  std::memcpy(exam.clock, clock, sizeof clock);
  Bytes examSeed(1 + sizeof exam, 3);
  std::memcpy(examSeed.data() + 1, &exam, sizeof exam);
  WriteSeed(folder, examSeed);
  WriteSeed(folder, {4, kPacketChat, 1, 0, 0, 0, 6, 'h', 0, 'i', 0, 0, 0});
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  ImageSeeds(root);
  ClassroomExplorerSeeds(root);
  StructSeeds(root);
  ProgramFileSeeds(root);
  ProgramRecordSeeds(root);
  BackupSeeds(root);
  PictureSeeds(root);
  ImageHeaderSeeds(root);
  WindowTokenSeeds(root);
  SolveBlockSeeds(root);
  OlderGraphingSeeds(root);
  ImplicitDataSeeds(root);
  GeometrySeeds(root);
  CasArchiveSeeds(root);
  LinkPacketSeeds(root);
  LinkSessionSeeds(root);
  BeaconSeeds(root);
  CalcInfoSeeds(root);
  HidReportSeeds(root);
  WirelessFrameSeeds(root);
  DongleControlSeeds(root);
  SensorFrameSeeds(root);
  StatisticsSeeds(root);
  InferenceSeeds(root);
  ThreeDSeeds(root);
  StreamerSeeds(root);
  ExplorerRecordSeeds(root);
  FinanceSeeds(root);
  SpreadsheetSeeds(root);
  TablePasteSeeds(root);
  LinkDispatchSeeds(root);
  HelpTextSeeds(root);
  LargeFileSeeds(root);
  ClassroomSeeds(root);
  return 0;
}
