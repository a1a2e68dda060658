#pragma once
// The GL state of the lighting's OpenGL back end: its hidden window and context, the entry points,
// the textures of the ten sampler units, the output and shadow targets and the four programs.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lighting/gl/gl_functions.h"
#include "lighting/lighting_gpu.h"

namespace halvrost {

// Sampler units.
namespace gl_unit {
inline constexpr int screen = 0, code = 1, palette = 2, items = 3, lights = 4, boxes = 5, tiles = 6, puffs = 7,
                     atlas = 8, shadow = 9, output = 10;
}  // namespace gl_unit

inline constexpr std::size_t gl_unit_count = 10;
inline constexpr std::size_t gl_program_count = 4;
inline constexpr std::size_t gl_uniform_count = 10;
// The lit-picture programs: medium (also every fallback), the two low-quality shadow passes, high.
inline constexpr std::size_t gl_program_medium = 0, gl_program_shadow_pass = 1, gl_program_shadowed = 2,
                             gl_program_high = 3;

struct GlTexture {
    GLuint name = 0;
    GLsizei width = 0, height = 0;  // as last allocated
};

struct GlProgram {
    GLuint program = 0;
    bool failed = false;
    // uViewX, uViewY, uWidth, uHeight, uFlags, uAmbient, uTime, uTilesX, uHalfW, uHalfH
    std::array<GLint, gl_uniform_count> uniforms{};
};

struct GlState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = false;
    GlFunctions gl;
    std::string description;
    std::string_view fragment_text;
    GLint max_texture_size = 0;
    GLuint vertex_array = 0;
    GLuint output_framebuffer = 0;
    GlTexture output;
    GLuint shadow_framebuffer = 0;
    GLsizei shadow_width = 0, shadow_height = 0;
    std::array<GlTexture, gl_unit_count> textures{};
    std::array<GlProgram, gl_program_count> programs{};
    GLuint vertex_shader = 0;
    LightingGpuTimings times;
    std::vector<float> float_staging;
    std::vector<std::int32_t> int_staging;

    std::string_view version_lines() const;
    // Deletes every GL object and the context (made current first); the window stays.
    void release();
};

// Compiles the vertex shader and program 0; false with error set.
bool build_first_programs(GlState& state, std::string& error);
// Program k, built on first use and never retried after a failure; null when unusable.
const GlProgram* use_program(GlState& state, std::size_t k, std::string& error);

}  // namespace halvrost
