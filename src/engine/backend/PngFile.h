#pragma once
// Screenshots as PNG files. Written at zlib's fastest level with one cheap filter: a shot is taken
// in the middle of a run and must not stall it, and the pixels are the same at any level.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eng {

// Writes the surface as 8-bit RGBA; false with `error` set when it cannot.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

}  // namespace eng
