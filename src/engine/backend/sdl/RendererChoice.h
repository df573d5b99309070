#pragma once
// Which renderer a window draws with. OpenGL drawn on the processor (Mesa's llvmpipe, softpipe or
// swrast on a virtual machine, a remote desktop or CI) costs several times what SDL's own software
// renderer does for the same frames, in processor time and in memory: there the software one is
// chosen.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class RendererMode {
    Auto,      // accelerated, unless its OpenGL turns out to draw on the processor
    Gpu,       // accelerated whatever it is (software only where none can be made)
    Software,  // SDL's software renderer
};

// "auto", "gpu" or "software"; nullopt for anything else.
std::optional<RendererMode> ParseRendererMode(std::string_view name);

// Whether an OpenGL GL_RENDERER string names a rasteriser that runs on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);

struct RendererChoice {
    bool software;
    std::string why;  // for the log
};

// `glRenderer`: the GL_RENDERER of an OpenGL context made on the window to look (empty where none
// could be made, or none was made because the mode decides alone).
RendererChoice ChooseRenderer(RendererMode mode, std::string_view glRenderer);

}  // namespace eng
