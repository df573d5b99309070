#include "engine/render/PngFile.h"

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

bool Fail(std::string* error, const std::string& text) {
    if (error)
        *error = text;
    return false;
}

// libpng reports its errors by jumping back into this function, so it makes nothing with a
// destructor and touches nothing but its arguments.
bool WriteRows(std::FILE* out, png_bytep* rows, png_uint_32 width, png_uint_32 height, bool bgra) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    // The fastest deflate; run lengths alone find most of what matches in filtered rows of a
    // frame, in a fraction of the time.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (bgra)
        png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

SDL_Surface* LoadPng(const std::filesystem::path& file, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
        Fail(error, image.message);
        png_image_free(&image);
        return nullptr;
    }
    // B, G, R, A in memory is ARGB8888 on a little-endian machine; A, R, G, B on a big-endian one.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Fail(error, SDL_GetError());
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        Fail(error, image.message);
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
    const std::string name = file.string();
    // Frames in B, G, R, A byte order (the renderers' own) go to libpng as they are, which swaps
    // the channels while writing; anything else is converted to R, G, B, A first.
    const bool bgra = surface->format->format == SDL_PIXELFORMAT_BGRA32 && !SDL_MUSTLOCK(surface);
    std::unique_ptr<SDL_Surface, SurfaceFreer> converted(
        bgra ? nullptr : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!bgra && !converted)
        return Fail(error, "cannot write " + name + ": " + SDL_GetError());
    const SDL_Surface* pixels = bgra ? surface : converted.get();
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(name.c_str(), "wb"));
    if (!out)
        return Fail(error, "cannot write " + name);
    std::vector<png_bytep> rows(static_cast<size_t>(pixels->h));
    for (int y = 0; y < pixels->h; ++y)
        rows[static_cast<size_t>(y)] = static_cast<png_bytep>(pixels->pixels) + y * pixels->pitch;
    if (!WriteRows(out.get(), rows.data(), static_cast<png_uint_32>(pixels->w),
                   static_cast<png_uint_32>(pixels->h), bgra))
        return Fail(error, "cannot write " + name);
    if (std::fflush(out.get()) != 0 || std::ferror(out.get()))
        return Fail(error, "cannot write " + name);
    return true;
}

}  // namespace eng
