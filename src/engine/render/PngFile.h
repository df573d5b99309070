#pragma once
// PNG files: pictures read from disk, and screenshots. Shots are written at zlib's fastest level
// with one cheap filter: a shot is taken in the middle of a run and must not stall it, and the
// pixels are the same at any level.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eng {

// Any PNG as a new ARGB8888 surface (the caller frees it); null with `error` set when the file
// cannot be read or is no PNG.
SDL_Surface* LoadPng(const std::filesystem::path& file, std::string* error);

// Writes the surface as 8-bit RGBA; false with `error` set when it cannot.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

}  // namespace eng
