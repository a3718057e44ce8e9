// The game's PNG reader: every pixel layout a tool may write, a sprite's
// rectangle read alone, and damaged files.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "platform/png/PngFile.h"

namespace {

using platform::PngArea;
using platform::PngPixels;

// A picture whose every pixel tells where it is: red x, green y, blue and
// alpha from both (alpha never 0 so the colour survives a palette).
uint32_t Expected(int x, int y, bool alpha) {
  // Alpha runs from 0x40 to 0xFF. Pixel (10, 3) gives alpha 0x40 + 13 = 0x4D, red 90, green 21 and
  // blue 16, so 0x4D5A1510.
  uint32_t a = alpha ? 0x40u + uint32_t((x + y) % 0xC0) : 0xFFu;
  return a << 24 | uint32_t(x * 9 % 256) << 16 | uint32_t(y * 7 % 256) << 8 | uint32_t((x + 2 * y) % 256);
}

// Writes with libpng's classic interface so any layout can be made.
struct Writer {
  // The test cases fill these fields by position, so their order matters.
  int type = PNG_COLOR_TYPE_RGBA;
  int depth = 8;
  bool interlaced = false;
  bool trns = false;  // a palette with transparency

  // Returns the finished file as bytes in memory. The palette must be set before png_write_info,
  // which writes the chunks that precede the pixels.
  std::string Write(int w, int h) const {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
          static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, depth, type, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (type == PNG_COLOR_TYPE_PALETTE) {
      for (int i = 0; i < 256; ++i) {
        // The palette has all 256 entries, so any index byte is valid. Transparency travels in a
        // separate table, and without it the same colours must read back opaque.
        uint32_t c = Colour(i);
        palette.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
        alphas.push_back(png_byte(c >> 24));
      }
      png_set_PLTE(png, info, palette.data(), 256);
      if (trns) png_set_tRNS(png, info, alphas.data(), 256, nullptr);
    }
    png_write_info(png, info);
    const int channels = type == PNG_COLOR_TYPE_RGBA         ? 4
                         : type == PNG_COLOR_TYPE_RGB        ? 3
                         : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                             : 1;
    const int bytes = depth == 16 ? 2 : 1;
    std::vector<png_byte> image(size_t(w) * h * channels * bytes);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t c = Expected(x, y, true);
        png_byte v[4] = {png_byte(c >> 16), png_byte(c >> 8), png_byte(c), png_byte(c >> 24)};
        // The second channel of this layout is alpha, so it replaces the green put there above.
        if (type == PNG_COLOR_TYPE_GRAY_ALPHA) v[1] = png_byte(c >> 24);
        // The index counts pixels across the whole picture and wraps at 256. Want repeats this
        // formula, so the two must change together.
        if (type == PNG_COLOR_TYPE_PALETTE) v[0] = png_byte((x + y * w) % 256);
        png_byte* px = &image[(size_t(y) * w + x) * channels * bytes];
        // Doubling the byte makes 0x5A into 0x5A5A, which is 90 * 257. It comes back as 0x5A
        // whether a reader drops the low byte or scales, and byte order makes no difference.
        for (int k = 0; k < channels; ++k)
          for (int b = 0; b < bytes; ++b) px[k * bytes + b] = v[k];  // 16-bit: v * 257
      }
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = &image[size_t(y) * w * channels * bytes];
    // png_write_image takes all rows at once and runs the passes that an interlaced picture needs.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
  }

  // Red equals the index, so no two entries are alike. Entry 100 has alpha 0x80 + 50 = 0xB2, red
  // 0x64, green 0x9B and blue 7.
  static uint32_t Colour(int i) {
    return uint32_t(0x80 + i / 2) << 24 | uint32_t(i) << 16 | uint32_t(255 - i) << 8 | 7;
  }

  // What the reader must give for pixel (x, y) of a w-wide picture.
  uint32_t Want(int x, int y, int w) const {
    uint32_t c = Expected(x, y, true);
    uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF, a = c >> 24;
    // Grey layouts store the red value, so pixel (10, 3) must read as 0xFF5A5A5A, or 0x4D5A5A5A
    // with alpha. In a palette picture 37 wide the same pixel has index 3 * 37 + 10 = 121.
    switch (type) {
      case PNG_COLOR_TYPE_RGB: return 0xFF000000u | (c & 0xFFFFFF);
      case PNG_COLOR_TYPE_GRAY: return 0xFF000000u | r << 16 | r << 8 | r;
      case PNG_COLOR_TYPE_GRAY_ALPHA: return a << 24 | r << 16 | r << 8 | r;
      case PNG_COLOR_TYPE_PALETTE: {
        uint32_t p = Colour((x + y * w) % 256);
        return trns ? p : (p | 0xFF000000u);
      }
      default: return a << 24 | r << 16 | g << 8 | b;
    }
  }
};

TEST(PngFile, EveryLayoutReadsToTheSameArgbWholeAndByRectangle) {
  struct Case {
    const char* what;
    Writer w;
  } cases[] = {
      {"rgba", {PNG_COLOR_TYPE_RGBA, 8}},
      {"rgb", {PNG_COLOR_TYPE_RGB, 8}},
      {"grey", {PNG_COLOR_TYPE_GRAY, 8}},
      {"grey alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}},
      {"palette", {PNG_COLOR_TYPE_PALETTE, 8}},
      {"palette with transparency", {PNG_COLOR_TYPE_PALETTE, 8, false, true}},
      {"16-bit rgba", {PNG_COLOR_TYPE_RGBA, 16}},
      {"interlaced rgba", {PNG_COLOR_TYPE_RGBA, 8, true}},
      {"interlaced palette", {PNG_COLOR_TYPE_PALETTE, 8, true, true}},
  };
  // Neither side is a multiple of 8, so interlacing meets incomplete blocks, and the 851 pixels
  // reach every palette index.
  constexpr int kW = 37, kH = 23;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = c.w.Write(kW, kH);
    // An empty rectangle asks for the whole picture. The third reaches past the right and bottom
    // edges and is clipped to 30, 20, 7, 3; the last starts outside and becomes 0, 0, 4, 4.
    for (PngArea want : {PngArea{}, PngArea{5, 3, 11, 7}, PngArea{30, 20, 50, 50}, PngArea{-4, -2, 8, 6}}) {
      PngPixels px;
      std::string error;
      ASSERT_TRUE(platform::ReadPng(file, want, px, error)) << error;
      // These stay the size of the whole picture even when only a rectangle is read.
      EXPECT_EQ(px.width, kW);
      EXPECT_EQ(px.height, kH);
      // Clipped to the picture.
      PngArea a = want.empty() ? PngArea{0, 0, kW, kH} : want;
      int x0 = std::max(0, a.x), y0 = std::max(0, a.y);
      int x1 = std::min(kW, a.x + a.w), y1 = std::min(kH, a.y + a.h);
      ASSERT_EQ(px.area.x, x0);
      ASSERT_EQ(px.area.y, y0);
      ASSERT_EQ(px.area.w, x1 - x0);
      ASSERT_EQ(px.area.h, y1 - y0);
      ASSERT_EQ(px.argb.size(), size_t(px.area.w) * px.area.h);
      // Counting the mismatches gives one failure per read instead of one per pixel. Want needs
      // picture coordinates, hence the x0 and y0 offsets.
      int wrong = 0;
      for (int y = 0; y < px.area.h; ++y)
        for (int x = 0; x < px.area.w; ++x) wrong += px.argb[size_t(y) * px.area.w + x] != c.w.Want(x0 + x, y0 + y, kW);
      EXPECT_EQ(wrong, 0) << "of " << px.argb.size() << " pixels";
    }
  }
}

TEST(PngFile, DamagedFilesAndRectanglesOutsideFailWithAReason) {
  const std::string good = Writer{}.Write(40, 30);
  // The signature takes 8 bytes and the header chunk 25, so a cut at 20 falls inside the header,
  // while keeping 60 leaves it whole and spoils only what follows. Columns end at 39 and rows at
  // 29, which puts both rectangles outside.
  struct Case {
    const char* what;
    std::string bytes;
    PngArea want;
  } cases[] = {
      {"empty", "", {}},
      {"not a png", "GIF89a and some more bytes", {}},
      {"signature only", good.substr(0, 8), {}},
      {"cut inside the header", good.substr(0, 20), {}},
      {"cut inside the pixels", good.substr(0, good.size() / 2), {}},
      {"pixels scrambled", good.substr(0, 60) + std::string(good.size() - 60, '\x5a'), {}},
      {"rectangle right of the picture", good, {40, 0, 10, 10}},
      {"rectangle below the picture", good, {0, 31, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PngPixels px;
    std::string error;
    EXPECT_FALSE(platform::ReadPng(c.bytes, c.want, px, error));
    EXPECT_FALSE(error.empty());
    // Damage may show only after some rows are decoded, and those must not be left for the caller.
    EXPECT_TRUE(px.argb.empty());
  }
}

TEST(PngFile, PicturesBeyondTheLimitAreRefusedBeforeAnyPixelIsKept) {
  // Sizes in the header only: the reader must refuse before decoding.
  for (const char* name : {"huge_header.png", "idat_claims_2gb.png", "width_beyond_int.png", "zero_size.png"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto bytes =
        engine::Files::ReadBounded(std::string(QUIZ_FUZZ_DIR) + "/regressions/picture/" + name, 1 << 20, error);
    ASSERT_TRUE(bytes) << error;
    PngPixels px;
    EXPECT_FALSE(platform::ReadPng(*bytes, {}, px, error));
  }
  // 5000 x 4000 is a real picture, but more than one read may keep whole.
  const std::string big = Writer{PNG_COLOR_TYPE_GRAY, 8}.Write(5000, 4000);
  // The limit applies to the pixels kept, not to the picture: all 20 million are refused with a
  // size error, while 512 x 384 from the same file is read.
  PngPixels px;
  std::string error;
  EXPECT_FALSE(platform::ReadPng(big, {}, px, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_TRUE(platform::ReadPng(big, {4000, 3000, 512, 384}, px, error)) << error;
  EXPECT_EQ(px.argb.size(), size_t(512) * 384);
}

TEST(PngFile, WrittenPicturesReadBackAndAFolderThatIsNotThereFails) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("png-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> rgba(6 * 4 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 11);
  std::string error;
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(platform::WritePngFile(path, rgba.data(), 6, 4, error)) << error;
  PngPixels px;
  ASSERT_TRUE(platform::ReadPngFile(path, {}, px, error)) << error;
  ASSERT_EQ(px.argb.size(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    const uint8_t* p = &rgba[i * 4];
    // Pixel 0 is written as bytes 0, 11, 22, 33 and must read as 0x21000B16. Exact equality also
    // means that colours are not multiplied by alpha on the way.
    EXPECT_EQ(px.argb[i], uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) << i;
  }
  // Read for a GL driver: the very bytes written, a part of them too.
  ASSERT_TRUE(platform::ReadPngFile(path, {}, px, error, platform::PngOrder::Rgba)) << error;
  ASSERT_EQ(px.argb.size(), 24u);
  EXPECT_EQ(std::memcmp(px.argb.data(), rgba.data(), rgba.size()), 0);
  ASSERT_TRUE(platform::ReadPngFile(path, {2, 1, 3, 2}, px, error, platform::PngOrder::Rgba)) << error;
  ASSERT_EQ(px.argb.size(), 6u);
  // The rectangle starts at column 2 of row 1, so its rows begin at source pixels 8 and 14; 12
  // bytes are three pixels.
  for (int y = 0; y < 2; ++y)
    EXPECT_EQ(std::memcmp(&px.argb[size_t(y) * 3], &rgba[(size_t(y + 1) * 6 + 2) * 4], 12), 0) << y;
  // The writer must report a missing folder, not create it.
  EXPECT_FALSE(platform::WritePngFile((dir / "missing" / "shot.png").string(), rgba.data(), 6, 4, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
