/*
 * Checks how a renderer mode and the name OpenGL reports for itself decide between software and
 * accelerated drawing, and how option text becomes a mode.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/RendererChoice.h"

namespace eng {
namespace {

TEST(RendererChoice, AutoTakesSoftwareWhereOpenGlItselfDrawsOnTheProcessor) {
    struct Case {
        const char* gl;
        bool software;
    };
    // The AMD name contains "LLVM" too, so that word alone cannot mark a software renderer.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa swrast", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"", false},  // no context to ask: the accelerated renderer is tried
    };
    for (const Case& c : cases) {
        const RendererChoice choice = ChooseRenderer(RendererMode::Auto, c.gl);
        EXPECT_EQ(choice.software, c.software) << c.gl;
        // For the empty name this holds whatever the reason says, since an empty string is found
        // in any string.
        EXPECT_NE(choice.why.find(c.gl), std::string::npos) << "names what OpenGL said: " << c.gl;
    }
}

TEST(RendererChoice, TheOptionOverridesTheGuess) {
    // Each forced mode is paired with a name for which Auto would choose the opposite.
    EXPECT_FALSE(ChooseRenderer(RendererMode::Gpu, "llvmpipe (LLVM 15.0.6, 256 bits)").software);
    EXPECT_TRUE(ChooseRenderer(RendererMode::Software, "NVIDIA GeForce RTX 3060").software);
    EXPECT_EQ(ParseRendererMode("auto"), RendererMode::Auto);
    EXPECT_EQ(ParseRendererMode("gpu"), RendererMode::Gpu);
    EXPECT_EQ(ParseRendererMode("software"), RendererMode::Software);
    // Matching is case-sensitive, and unknown or empty text gives no mode instead of falling back
    // to Auto.
    EXPECT_EQ(ParseRendererMode("GPU"), std::nullopt);
    EXPECT_EQ(ParseRendererMode(""), std::nullopt);
}

}  // namespace
}  // namespace eng
