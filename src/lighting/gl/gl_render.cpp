// One frame on the graphics processor: the packed frame uploaded to the ten sampler units, the
// lighting program drawn over the output texture, and the lit picture read back.

#include <algorithm>
#include <cstring>

#include "gamedata/diagnostics.h"
#include "lighting/gl/gl_lighting.h"
#include "lighting/gl/gl_state.h"
#include "lighting/lit_frame.h"

namespace halvrost {

namespace {

// This must match the shader's addressing, which takes i & 1023 as the column and i >> 10 as the
// row.
constexpr GLsizei record_row_texels = 1024;

// The rows of a record array of this many texels: the smallest power of two that holds them.
GLsizei record_rows(std::size_t texels) {
    // For example, 2500 texels need 3 rows, which round up to 4; an empty array still gets 1 row,
    // so its texture always exists.
    const std::size_t needed = (texels + record_row_texels - 1) / record_row_texels;
    GLsizei rows = 1;
    while (static_cast<std::size_t>(rows) < needed) rows *= 2;
    return rows;
}

void upload(GlState& s, int unit, GLint internal_format, GLsizei width, GLsizei height, GLenum format, GLenum type,
            const void* data) {
    const GlFunctions& gl = s.gl;
    GlTexture& texture = s.textures[static_cast<std::size_t>(unit)];
    gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    gl.BindTexture(GL_TEXTURE_2D, texture.name);
    // At an unchanged size the existing storage is overwritten. Any other size reallocates it and
    // records the new size for the next frame's comparison.
    if (texture.width == width && texture.height == height) {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, type, data);
        return;
    }
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal_format, width, height, 0, format, type, data);
    texture.width = width;
    texture.height = height;
}

// A record array laid out 1024 texels per row in a staging buffer padded to whole rows.
template <typename Value>
void upload_records(GlState& s, int unit, const std::vector<Value>& values, std::size_t per_texel,
                    std::vector<Value>& staging, GLint internal_format, GLenum format, GLenum type) {
    // Values are floats or ints, per_texel of them to a texel. For example, 4100 floats at 4 per
    // texel are 1025 texels, which take 2 rows; staging then holds 2 x 1024 x 4 floats, with the
    // tail zeroed.
    const GLsizei rows = record_rows((values.size() + per_texel - 1) / per_texel);
    staging.assign(static_cast<std::size_t>(rows) * record_row_texels * per_texel, Value{});
    std::copy(values.begin(), values.end(), staging.begin());
    upload(s, unit, internal_format, record_row_texels, rows, format, type, staging.data());
}

// Everything is checked before any GL call. codes must be exactly width x height because it is
// uploaded as a whole R16UI image, and each record texture's height must stay within the driver's
// limit.
bool fits(const GlState& s, const LitFrame& f) {
    const auto rows_fit = [&s](std::size_t values, std::size_t per_texel) {
        return record_rows((values + per_texel - 1) / per_texel) <= s.max_texture_size;
    };
    return f.width > 0 && f.height > 0 && f.width <= s.max_texture_size && f.height <= s.max_texture_size &&
           f.screen != nullptr && f.codes.size() == static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) &&
           rows_fit(f.items.size(), 4) && rows_fit(f.lights.size(), 4) && rows_fit(f.boxes.size(), 4) &&
           rows_fit(f.tiles.size(), 1) && rows_fit(f.puffs.size(), 4);
}

bool ensure_output(GlState& s, GLsizei width, GLsizei height) {
    // The size is recorded only when the framebuffer completes, so a size that failed is tried
    // again on the next frame.
    if (s.output.width == width && s.output.height == height) return true;
    const GlFunctions& gl = s.gl;
    // Unit 10 lies beyond the ten sampler units, so setting up the output leaves the textures the
    // shader samples bound where they are.
    gl.ActiveTexture(GL_TEXTURE0 + gl_unit::output);
    gl.BindTexture(GL_TEXTURE_2D, s.output.name);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.output_framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.output.name, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) return false;
    s.output.width = width;
    s.output.height = height;
    return true;
}

// The half-size shadow target; false when its framebuffer cannot be completed.
bool ensure_shadow_target(GlState& s, GLsizei half_width, GLsizei half_height) {
    if (s.shadow_width == half_width && s.shadow_height == half_height) return true;
    const GlFunctions& gl = s.gl;
    GlTexture& texture = s.textures[gl_unit::shadow];
    gl.ActiveTexture(GL_TEXTURE0 + gl_unit::shadow);
    gl.BindTexture(GL_TEXTURE_2D, texture.name);
    // Each texel holds three words of 4-bit light shares, eight lights to a word for 24 in all,
    // and the surface key in the fourth component.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32UI, half_width, half_height, 0, GL_RGBA_INTEGER, GL_UNSIGNED_INT,
                  nullptr);
    texture.width = half_width;
    texture.height = half_height;
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.shadow_framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // On failure the size is zeroed so the next call allocates again instead of reusing an
    // incomplete target.
    s.shadow_width = complete ? half_width : 0;
    s.shadow_height = complete ? half_height : 0;
    return complete;
}

void set_frame_uniforms(const GlFunctions& gl, const GlProgram& p, const LitFrame& f, GLint half_width,
                        GLint half_height) {
    const LightingOptions& o = f.options;
    // The bits match the shader's SHADOWS = 1, SPRITE_CUT = 2, BUMP = 4 and SMOKE = 8.
    const GLint flags = (o.shadows != 0 ? 1 : 0) | (o.sprite_cut != 0 ? 2 : 0) | (o.bump != 0 ? 4 : 0) |
                        (o.volumetric_smoke != 0 ? 8 : 0);
    // The index order is that of uniform_names; a uniform the shader does not use has location -1
    // and its call is ignored.
    gl.Uniform1i(p.uniforms[0], f.view_x);
    gl.Uniform1i(p.uniforms[1], f.view_y);
    gl.Uniform1i(p.uniforms[2], f.width);
    gl.Uniform1i(p.uniforms[3], f.height);
    gl.Uniform1i(p.uniforms[4], flags);
    gl.Uniform1f(p.uniforms[5], o.ambient);
    gl.Uniform1f(p.uniforms[6], f.time);
    gl.Uniform1i(p.uniforms[7], f.tiles_x);
    gl.Uniform1i(p.uniforms[8], half_width);
    gl.Uniform1i(p.uniforms[9], half_height);
}

// Program k, reporting once (it is never retried) why it cannot be built.
const GlProgram* program(GlState& s, std::size_t k) {
    std::string error;
    const GlProgram* p = use_program(s, k, error);
    // Only the call that tries to build a program can fill error, so a failing program is reported
    // once and then quietly yields null.
    if (!error.empty()) report_diagnostic("lighting program " + std::to_string(k) + ": " + error);
    return p;
}

// The program of the picture; at low quality with shadows, the half-size shadow pass is drawn
// first. Null when no program is usable.
const GlProgram* picture_program(GlState& s, const LitFrame& f, GLint half_width, GLint half_height) {
    const std::uint8_t quality = f.options.quality;
    if (quality == lighting_quality_high) {
        const GlProgram* high = program(s, gl_program_high);
        return high != nullptr ? high : program(s, gl_program_medium);
    }
    // Medium quality, and low quality without shadows, both draw with the single-pass medium
    // program; high quality falls back to it too.
    if (quality != lighting_quality_low || f.options.shadows == 0) return program(s, gl_program_medium);
    const GlProgram* pass = program(s, gl_program_shadow_pass);
    const GlProgram* shadowed = program(s, gl_program_shadowed);
    // Both programs are fetched before anything is drawn, so a failed second pass never wastes a
    // shadow pass.
    if (pass == nullptr || shadowed == nullptr) return program(s, gl_program_medium);
    const GlFunctions& gl = s.gl;
    // Unit 9 is emptied before the shadow target is prepared and drawn into, and the texture is
    // bound back on it only after the pass has written it.
    gl.ActiveTexture(GL_TEXTURE0 + gl_unit::shadow);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    if (!ensure_shadow_target(s, half_width, half_height)) return program(s, gl_program_medium);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.shadow_framebuffer);
    gl.Viewport(0, 0, half_width, half_height);
    gl.UseProgram(pass->program);
    // The pass program has its own uniform locations, so the frame's values are set on it
    // separately from the picture program.
    set_frame_uniforms(gl, *pass, f, half_width, half_height);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.ActiveTexture(GL_TEXTURE0 + gl_unit::shadow);
    gl.BindTexture(GL_TEXTURE_2D, s.textures[gl_unit::shadow].name);
    gl.UseProgram(shadowed->program);
    return shadowed;
}

}  // namespace

bool GlLighting::render(const LitFrame& f, std::uint32_t* out) {
    GlState& s = *state_;
    const GlFunctions& gl = s.gl;
    // Stage times are reset so that a frame which stops early reports zero for the stages it never
    // reached.
    s.times = {};
    const double ticks_per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    Uint64 mark = SDL_GetPerformanceCounter();
    const auto lap = [&]() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double ms = static_cast<double>(now - mark) / ticks_per_ms;
        mark = now;
        return ms;
    };
    // Sizes the driver cannot hold fail the frame here rather than through GL errors.
    if (!fits(s, f)) return false;
    // The game's 2D presentation uses another context.
    if (SDL_GL_MakeCurrent(s.window, s.context) != 0) return false;
    clear_gl_errors(gl);
    // Unpack alignment 1 is needed because the 8-bit screen rows and 16-bit code rows need not be
    // multiples of 4 bytes; for example, width 321 gives 321-byte rows. RGBA8 rows read back are
    // always whole words, so pack alignment 4 fits them.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    upload(s, gl_unit::screen, GL_R8UI, f.width, f.height, GL_RED_INTEGER, GL_UNSIGNED_BYTE, f.screen);
    upload(s, gl_unit::code, GL_R16UI, f.width, f.height, GL_RED_INTEGER, GL_UNSIGNED_SHORT, f.codes.data());
    // The palette is 256 RGBA8 texels; the shader reads them in blue, green, red order.
    upload(s, gl_unit::palette, GL_RGBA8, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, f.palette.data());
    upload_records(s, gl_unit::items, f.items, 4, s.float_staging, GL_RGBA32F, GL_RGBA, GL_FLOAT);
    upload_records(s, gl_unit::lights, f.lights, 4, s.float_staging, GL_RGBA32F, GL_RGBA, GL_FLOAT);
    upload_records(s, gl_unit::boxes, f.boxes, 4, s.float_staging, GL_RGBA32F, GL_RGBA, GL_FLOAT);
    upload_records(s, gl_unit::tiles, f.tiles, 1, s.int_staging, GL_R32I, GL_RED_INTEGER, GL_INT);
    upload_records(s, gl_unit::puffs, f.puffs, 4, s.float_staging, GL_RGBA32F, GL_RGBA, GL_FLOAT);
    gl.ActiveTexture(GL_TEXTURE0 + gl_unit::atlas);
    gl.BindTexture(GL_TEXTURE_2D, s.textures[gl_unit::atlas].name);
    // Atlas updates patch the atlas texture in place, and its size is never changed here.
    for (const AtlasUpdate& u : f.atlas_updates)
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, u.x, u.y, u.w, u.h, GL_RGBA, GL_UNSIGNED_BYTE, u.pixels.data());
    if (!ensure_output(s, f.width, f.height)) return false;
    s.times.send_ms = lap();  // the half-size shadow pass counts as shading
    gl.BindVertexArray(s.vertex_array);
    // Halves round up, so an odd width such as 321 gives 161 columns and the last pixel column
    // still has a shadow texel.
    const GLint half_width = (f.width + 1) / 2, half_height = (f.height + 1) / 2;
    const GlProgram* p = picture_program(s, f, half_width, half_height);
    if (p == nullptr) return false;
    set_frame_uniforms(gl, *p, f, half_width, half_height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.output_framebuffer);
    gl.Viewport(0, 0, f.width, f.height);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    // Finish waits for the GPU, so shade_ms measures the drawing itself rather than only the
    // command submission.
    gl.Finish();
    s.times.shade_ms = lap();
    // out must hold width x height words. The shader writes blue, green, red and full alpha, so on
    // a little-endian machine each word reads as 0xFFRRGGBB.
    gl.ReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    s.times.read_ms = lap();
    // Any GL error raised since the frame began fails it, even though out has already been
    // written.
    return gl.GetError() == GL_NO_ERROR;
}

}  // namespace halvrost
