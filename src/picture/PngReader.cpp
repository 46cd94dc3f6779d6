#include "picture/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "document/ScriptFile.h"
#include "raster/OverBackground.h"

namespace konturin::picture {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";
// The most libpng may allocate for one chunk it keeps: a palette or a transparency table needs
// a kilobyte.
constexpr png_alloc_size_t kLargestChunk = 1 << 20;

// What the reader's callbacks share with it. Plain data only: libpng leaves a failed decode by
// longjmp, which must not skip the destructor of anything it jumps over.
struct Decoding {
  const unsigned char* bytes;
  std::size_t size;
  std::size_t read;
  char error[200];
};

void OnError(png_structp png, png_const_charp message) {
  auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
  std::strncpy(decoding->error, message, sizeof decoding->error - 1);
  png_longjmp(png, 1);
}

// A warning is about a chunk that does not change the pixels (a bad text or colour profile):
// the picture is still what the file shows, and nothing is printed.
void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
  if (decoding->size - decoding->read < count) png_error(png, "the file ends too early");
  std::memcpy(out, decoding->bytes + decoding->read, count);
  decoding->read += count;
}

// Every pixel as 0xAARRGGBB in a 32-bit word, whatever the file's own colour type and depth.
void AskForArgb(png_structp png, png_infop info) {
  png_set_expand(png);  // a palette, grey under 8 bits and tRNS become RGB(A) of 8 bits
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);  // B, G, R, A in memory: 0xAARRGGBB in a little-endian word
  if ((png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) == 0 &&
      !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Only the chunks that make the pixels are read: the others (text, colour profiles, Exif, the
// time, the physical size) do not change the picture as it is compared, and some have libpng
// allocate as much as a crafted length asks for before a byte of it is read.
void SkipWhatDoesNotMakeThePixels(png_structp png) {
  static constexpr png_byte kSkipped[] =
      "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
      "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped,
                              static_cast<int>(sizeof kSkipped / 5));
  png_set_chunk_malloc_max(png, kLargestChunk);
}

// The header, within the largest sides a picture may have here.
bool ReadHeader(png_structp png, png_infop info, Decoding& decoding, int& width, int& height) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_user_limits(png, kLargestSide, kLargestSide);
  SkipWhatDoesNotMakeThePixels(png);
  png_read_info(png, info);
  AskForArgb(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
    std::strcpy(decoding.error, "its pixels cannot be read as colours");
    return false;
  }
  return true;
}

// The pixels into `rows`, which the caller owns.
bool ReadPixels(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

// Owns libpng's two structures, whichever way the decode ends.
struct Reader {
  explicit Reader(Decoding& decoding)
      : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, OnError, OnWarning)),
        info(png != nullptr ? png_create_info_struct(png) : nullptr) {
    if (png != nullptr) png_set_read_fn(png, &decoding, ReadBytes);
  }
  ~Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  png_structp png;
  png_infop info;
};

bool Decode(QByteArrayView bytes, raster::TGraphicsColor background, raster::Surface& surface,
            std::string& error) {
  Decoding decoding{reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<std::size_t>(bytes.size()),
                    0,
                    {}};
  Reader reader(decoding);
  if (reader.info == nullptr) throw std::bad_alloc();
  int width = 0;
  int height = 0;
  if (!ReadHeader(reader.png, reader.info, decoding, width, height)) {
    error = decoding.error;
    return false;
  }
  // Both are made before anything is decoded, and the caller's surface is touched only once
  // every pixel is in: a picture too large for the memory throws and leaves it as it was.
  raster::Surface decoded(width, height);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(decoded.Row(y));
  if (!ReadPixels(reader.png, rows.data())) {
    error = decoding.error;
    return false;
  }
  for (int y = 0; y < height; ++y) {
    raster::Pixel* row = decoded.Row(y);
    for (int x = 0; x < width; ++x) row[x] = raster::OverBackground(row[x], background);
  }
  surface = std::move(decoded);
  return true;
}

}  // namespace

bool LooksLikePng(QByteArrayView bytes) {
  return bytes.startsWith(QByteArrayView(kSignature, sizeof kSignature - 1));
}

bool DecodePng(QByteArrayView bytes, raster::TGraphicsColor background, raster::Surface& surface,
               QString* why) {
  // PNG only, whatever the bytes look like: a picture of another format is no target here.
  if (!LooksLikePng(bytes)) {
    if (why != nullptr) *why = QStringLiteral("it is not a PNG picture");
    return false;
  }
  std::string error;
  if (Decode(bytes, background, surface, error)) return true;
  if (why != nullptr) {
    *why = QStringLiteral("the PNG picture cannot be decoded: ") + QString::fromStdString(error);
  }
  return false;
}

bool ReadPngFile(const QString& path, raster::TGraphicsColor background, raster::Surface& surface,
                 QString* why) {
  QByteArray bytes;
  if (!document::ReadWholeFile(path, bytes, why, document::kRenderScript)) return false;
  return DecodePng(bytes, background, surface, why);
}

}  // namespace konturin::picture
