/*
 * Writes an SDL surface to a PNG file through libpng, by way of an RGBA copy that leaves the
 * caller's surface as it was. The copy and the file close themselves on return, while libpng's two
 * structs are freed by hand on each way out.
 */
#include "engine/backend/PngFile.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace eng {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, const std::string& text) {
    if (error)
        *error = text;
    return false;
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
    const std::string name = file.string();
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is the layout
    // libpng expects for RGB_ALPHA.
    std::unique_ptr<SDL_Surface, SurfaceFreer> rgba(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return Fail(error, "cannot write " + name + ": " + SDL_GetError());
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(name.c_str(), "wb"));
    if (!out)
        return Fail(error, "cannot write " + name);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info stands for either struct failing to be created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Fail(error, "cannot write " + name + ": out of memory");
    }
    std::vector<png_bytep> rows(static_cast<size_t>(rgba->h));
    // Rows are stepped by pitch, which may be larger than four bytes times the width.
    for (int y = 0; y < rgba->h; ++y)
        rows[static_cast<size_t>(y)] = static_cast<png_bytep>(rgba->pixels) + y * rgba->pitch;
    // libpng reports its errors by jumping back here; nothing with a destructor is made below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Fail(error, "cannot write " + name);
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Output is buffered, so a full disk may show up only when it is flushed.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get()))
        return Fail(error, "cannot write " + name);
    return true;
}

}  // namespace eng
