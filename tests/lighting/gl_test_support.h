#pragma once
// The OpenGL lighting under test: a headless context (SDL's offscreen driver on Mesa's software
// renderer, which scripts/setup installs) and a function lookup that records what the back end
// allocates and compiles, or hides entry points from it.

#include <GL/glcorearb.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lighting/gl/gl_lighting.h"

namespace halvrost::testing {

// Small views only: the software renderer is slow.
inline void use_offscreen_gl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    unsetenv("MESA_GL_VERSION_OVERRIDE");
}

struct GlAllocation {
    GLenum unit = 0;  // 0 for GL_TEXTURE0
    GLint format = 0;
    GLsizei width = 0, height = 0;
};

// What the back end did through the spying lookup; one per process, as the GL entry points are
// plain functions.
struct GlSpy {
    PFNGLTEXIMAGE2DPROC tex_image = nullptr;
    PFNGLACTIVETEXTUREPROC active_texture = nullptr;
    PFNGLCOMPILESHADERPROC compile_shader = nullptr;
    GLenum unit = 0;
    std::vector<GlAllocation> allocations;
    int compiles = 0;
    std::set<std::string> hidden;

    // The last allocation on a unit, or none.
    const GlAllocation* last_on(GLenum u) const {
        for (auto it = allocations.rbegin(); it != allocations.rend(); ++it)
            if (it->unit == u) return &*it;
        return nullptr;
    }
    std::size_t count_on(GLenum u) const {
        std::size_t n = 0;
        for (const GlAllocation& a : allocations) n += a.unit == u;
        return n;
    }
};

inline GlSpy gl_spy;

inline void APIENTRY spy_tex_image(GLenum target, GLint level, GLint format, GLsizei width, GLsizei height,
                                   GLint border, GLenum pixel_format, GLenum type, const void* pixels) {
    gl_spy.allocations.push_back({gl_spy.unit, format, width, height});
    gl_spy.tex_image(target, level, format, width, height, border, pixel_format, type, pixels);
}
inline void APIENTRY spy_active_texture(GLenum unit) {
    gl_spy.unit = unit - GL_TEXTURE0;
    gl_spy.active_texture(unit);
}
inline void APIENTRY spy_compile_shader(GLuint shader) {
    ++gl_spy.compiles;
    gl_spy.compile_shader(shader);
}

inline GlFunctionLookup spy_lookup() {
    std::set<std::string> hidden = std::move(gl_spy.hidden);
    gl_spy = GlSpy{};
    gl_spy.hidden = std::move(hidden);
    return [base = platform_gl_lookup()](const char* name) -> void* {
        if (gl_spy.hidden.count(name) != 0) return nullptr;
        void* real = base(name);
        const std::string n = name;
        if (n == "glTexImage2D") {
            gl_spy.tex_image = reinterpret_cast<PFNGLTEXIMAGE2DPROC>(real);
            return reinterpret_cast<void*>(&spy_tex_image);
        }
        if (n == "glActiveTexture") {
            gl_spy.active_texture = reinterpret_cast<PFNGLACTIVETEXTUREPROC>(real);
            return reinterpret_cast<void*>(&spy_active_texture);
        }
        if (n == "glCompileShader") {
            gl_spy.compile_shader = reinterpret_cast<PFNGLCOMPILESHADERPROC>(real);
            return reinterpret_cast<void*>(&spy_compile_shader);
        }
        return real;
    };
}

// The back end on the offscreen driver; fails the test loudly when no context can be made.
inline std::unique_ptr<GlLighting> make_test_gl_lighting(const GlLightingSeams& seams = {}) {
    use_offscreen_gl();
    std::string error;
    GlLightingSeams spying = seams;
    if (!spying.lookup) spying.lookup = spy_lookup();
    std::unique_ptr<GlLighting> gpu = make_gl_lighting(error, spying);
    EXPECT_NE(gpu, nullptr) << "no headless OpenGL context: " << error;
    return gpu;
}

}  // namespace halvrost::testing
