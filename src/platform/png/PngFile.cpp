// PNG reading and writing on libpng; see PngFile.h.
#include "platform/png/PngFile.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Files.h"

namespace platform {

namespace {

constexpr uint64_t kMaxFileBytes = 64ull << 20;

// The ancillary chunks libpng knows, but tRNS (transparency).
constexpr png_byte kSkipped[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
    "sTER\0tEXt\0tIME\0zTXt";

// Everything the decode touches lives here, reached through a pointer, so a
// longjmp out of libpng leaves nothing indeterminate and nothing to unwind.
struct Reader {
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  PngArea want;
  PngOrder order = PngOrder::Argb;
  PngPixels* out = nullptr;
  unsigned char* row = nullptr;    // one converted row (malloc)
  unsigned char* whole = nullptr;  // an interlaced picture, all of it (malloc)
  char message[160] = {};
};

void OnError(png_structp png, png_const_charp msg) {
  auto* r = static_cast<Reader*>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s", msg ? msg : "damaged PNG");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // damaged ancillary chunks are skipped quietly

void OnRead(png_structp png, png_bytep to, size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (n > r->size - r->pos) png_error(png, "a chunk runs past the end of the file");
  std::memcpy(to, r->data + r->pos, n);
  r->pos += n;
}

void CopyRow(const Reader& r, const unsigned char* row, int y) {
  PngPixels& o = *r.out;
  if (y < o.area.y || y >= o.area.y + o.area.h) return;
  std::memcpy(o.argb.data() + size_t(y - o.area.y) * size_t(o.area.w), row + size_t(o.area.x) * 4,
              size_t(o.area.w) * 4);
}

// False with r.message set on any failure. Only plain data in this frame.
bool Decode(png_structp png, png_infop info, Reader* r) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, r, OnRead);
  png_set_user_limits(png, 4 * kMaxPngSide, 4 * kMaxPngSide);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_set_chunk_cache_max(png, 128);
  // Only the pixels matter here: every other ancillary chunk is skipped
  // unread. libpng 1.6.39 allocates what an iTXt, a pCAL or an sPLT claims
  // (a gigabyte in a 57-byte file) before its length limit applies.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
  PngPixels& o = *r->out;
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  PngArea a = r->want.empty() ? PngArea{0, 0, o.width, o.height} : r->want;
  const int x0 = std::clamp(a.x, 0, o.width), y0 = std::clamp(a.y, 0, o.height);
  const int x1 = static_cast<int>(std::clamp<int64_t>(int64_t(a.x) + a.w, x0, o.width));
  const int y1 = static_cast<int>(std::clamp<int64_t>(int64_t(a.y) + a.h, y0, o.height));
  o.area = {x0, y0, x1 - x0, y1 - y0};
  if (o.area.empty()) png_error(png, "the rectangle lies outside the picture");
  if (o.area.w > kMaxPngSide || o.area.h > kMaxPngSide) png_error(png, "the picture is too large");

  // Everything becomes 8-bit B, G, R, A (or R, G, B, A) in memory.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (trns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  if (r->order == PngOrder::Argb) png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected pixel layout");

  o.argb.assign(size_t(o.area.w) * size_t(o.area.h), 0);
  if (passes > 1) {
    // Interlaced: every pass touches every row, so all of it is kept.
    if (o.width > kMaxPngSide || o.height > kMaxPngSide) png_error(png, "the interlaced picture is too large");
    r->whole = static_cast<unsigned char*>(std::calloc(size_t(w) * h, 4));
    if (!r->whole) png_error(png, "out of memory");
    for (int p = 0; p < passes; ++p)
      for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, r->whole + size_t(y) * w * 4, nullptr);
    for (int y = o.area.y; y < o.area.y + o.area.h; ++y) CopyRow(*r, r->whole + size_t(y) * w * 4, y);
    return true;
  }
  r->row = static_cast<unsigned char*>(std::malloc(size_t(w) * 4));
  if (!r->row) png_error(png, "out of memory");
  // Rows past the rectangle are never inflated.
  for (int y = 0; y < o.area.y + o.area.h; ++y) {
    png_read_row(png, r->row, nullptr);
    CopyRow(*r, r->row, y);
  }
  return true;
}

}  // namespace

bool ReadPng(const std::string& bytes, PngArea want, PngPixels& out, std::string& error, PngOrder order) {
  out.argb.clear();  // its room is kept
  out.width = out.height = 0;
  out.area = {};
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  Reader r;
  r.data = reinterpret_cast<const unsigned char*>(bytes.data());
  r.size = bytes.size();
  r.want = want;
  r.order = order;
  r.out = &out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && Decode(png, info, &r);
  // Clears png and info.
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  std::free(r.row);
  std::free(r.whole);
  if (!ok) {
    error = r.message[0] ? r.message : "out of memory";
    out = {};
  }
  return ok;
}

bool ReadPngFile(const std::string& path, PngArea want, PngPixels& out, std::string& error, PngOrder order) {
  auto bytes = engine::Files::ReadBounded(path, kMaxFileBytes, error);
  return bytes && ReadPng(*bytes, want, out, error, order);
}

bool EncodePng(const uint8_t* rgba, int width, int height, std::string& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  bool ok = width > 0 && height > 0 && png_image_write_to_memory(&image, nullptr, &size, 0, rgba, width * 4, nullptr);
  if (ok) {
    out.resize(size);
    ok = png_image_write_to_memory(&image, out.data(), &size, 0, rgba, width * 4, nullptr);
    out.resize(ok ? size : 0);
  }
  if (!ok) error = width <= 0 || height <= 0 ? "empty picture" : image.message;
  png_image_free(&image);
  return ok;
}

bool WritePngFile(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (width <= 0 || height <= 0 || !png_image_write_to_file(&image, path.c_str(), 0, rgba, width * 4, nullptr)) {
    error = width <= 0 || height <= 0 ? "empty picture" : image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace platform
