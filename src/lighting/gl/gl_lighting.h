#pragma once
// The OpenGL back end of the lighting: OpenGL 3.3 core, or OpenGL ES 3.0 where that is all the
// system offers, on a hidden window of its own, apart from the game's 2D presentation. Each frame
// it uploads the packed frame, runs the lighting shader and reads the lit picture back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lighting/lighting_gpu.h"

namespace halvrost {

struct GlState;

// Looks up a GL entry point by name; null when the driver has none.
using GlFunctionLookup = std::function<void*(const char* name)>;

// The platform's lookup (SDL's); valid while a context is current.
GlFunctionLookup platform_gl_lookup();

// What creation may be given instead of the platform's lookup and the lighting shader.
struct GlLightingSeams {
    GlFunctionLookup lookup;            // empty: the platform's
    std::string_view fragment_text{};   // empty: the lighting shader
};

class GlLighting final : public LightingGpu {
public:
    explicit GlLighting(std::unique_ptr<GlState> state);
    // Releases the GL objects and the context, then destroys the window and stops the video
    // subsystem; call before SDL itself is shut down.
    ~GlLighting() override;
    GlLighting(const GlLighting&) = delete;
    GlLighting& operator=(const GlLighting&) = delete;

    bool render(const LitFrame& frame, std::uint32_t* out) override;
    LightingGpuTimings timings() const override;

    // The driver's version and renderer, "<version> / <renderer>" ("?" for one it does not give).
    const std::string& description() const;
    // The lines put before every shader text: "#version 330 core\n", or the ES 3.00 lines.
    std::string_view version_lines() const;
    bool es() const;

private:
    std::unique_ptr<GlState> state_;
};

// The back end, or null with error set to one line: SDL's error, "missing " and the name of an
// absent entry point, a texture limit below the atlas, or "shader: " / "link: " and the log.
// Creation failures leave no window, context or video subsystem running.
std::unique_ptr<GlLighting> make_gl_lighting(std::string& error);
std::unique_ptr<GlLighting> make_gl_lighting(std::string& error, const GlLightingSeams& seams);

}  // namespace halvrost
