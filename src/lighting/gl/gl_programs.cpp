// The lighting's shader programs: compiled lazily, one per pass and quality, never retried after a
// failure.

#include <algorithm>
#include <cstdio>

#include "lighting/gl/gl_state.h"
#include "lighting/gl/lighting_shader.h"
#include "lighting/lighting_options.h"

namespace halvrost {

namespace {

// The order follows gl_unit (screen 0 through shadow 9), because use_program binds the sampler at
// index i to texture unit i. Reordering either list would silently sample the wrong texture.
constexpr std::array<const char*, gl_unit_count> sampler_names = {
    "uScreen", "uCode", "uPalette", "uItems", "uLights", "uBoxes", "uTiles", "uPuffs", "uAtlas", "uShadow"};
// The order is the order of GlProgram::uniforms, which set_frame_uniforms fills by index 0 to 9.
constexpr std::array<const char*, gl_uniform_count> uniform_names = {
    "uViewX", "uViewY", "uWidth", "uHeight", "uFlags", "uAmbient", "uTime", "uTilesX", "uHalfW", "uHalfH"};

// The info log of a shader or a program, read through its pair of GL getters.
template <typename GetValue, typename GetLog>
std::string info_log(GLuint object, GetValue get_value, GetLog get_log) {
    GLint length = 0;
    get_value(object, GL_INFO_LOG_LENGTH, &length);
    // The buffer is at least one char, so data() is usable when the driver reports no log. The
    // resize then trims to the count actually written, clamped in case the driver reports a count
    // outside the buffer.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    GLsizei written = 0;
    get_log(object, static_cast<GLsizei>(log.size()), &written, log.data());
    log.resize(static_cast<std::size_t>(std::clamp<GLsizei>(written, 0, static_cast<GLsizei>(log.size()))));
    return log;
}

// A compiled stage from the version lines with the prefix, then the text; 0 with error set.
GLuint compile_stage(const GlState& state, GLenum stage, const std::string& prefix, std::string_view text,
                     std::string& error) {
    const GlFunctions& gl = state.gl;
    // The version lines must come first because #version has to be the first directive; the
    // defines follow so that the shader's #if PASS and the sample counts can see them. Explicit
    // lengths let the text be a string_view with no terminator.
    const std::string head = std::string(state.version_lines()) + prefix;
    const GLchar* sources[2] = {head.c_str(), text.data()};
    const GLint lengths[2] = {static_cast<GLint>(head.size()), static_cast<GLint>(text.size())};
    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 2, sources, lengths);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = "shader: " + info_log(shader, gl.GetShaderiv, gl.GetShaderInfoLog);
    gl.DeleteShader(shader);
    return 0;
}

// The defines of program k from its quality's parameters.
std::string program_prefix(std::size_t k) {
    // Both shadow-pass programs (1 and 2) take the low quality's parameters, program 0 the
    // medium's and program 3 the high's.
    const std::uint8_t quality = k == gl_program_high ? lighting_quality_high
                                 : k == gl_program_medium ? lighting_quality_medium
                                                          : lighting_quality_low;
    const LightingQualityParams q = lighting_quality_params(quality);
    const int pass = k == gl_program_shadow_pass ? 1 : k == gl_program_shadowed ? 2 : 0;
    // AREA_SAMPLES sizes the shader's hidden[] array, so it must be at least 1; AREA_FIRST is kept
    // within it so the shader's two sample ranges stay ordered. For example, area_samples 0 and
    // area_first 4 become 1 and 1. SMOKE_OCTAVES is kept to 2 through 4, the values the shader's
    // >= 3 and >= 4 tests distinguish.
    const int samples = std::clamp(q.area_samples, 1, 32);
    char text[256];
    std::snprintf(text, sizeof text,
                  "#define PASS %d\n#define AREA_SAMPLES %d\n#define AREA_FIRST %d\n#define SMOKE_STEPS %d\n"
                  "#define SMOKE_OCTAVES %d\n#define STEAM_PER_STEP %d\n",
                  pass, samples, std::clamp(q.area_first, 1, samples), std::max(q.smoke_steps, 2),
                  std::clamp(q.smoke_octaves, 2, 4), q.steam_per_step ? 1 : 0);
    return text;
}

}  // namespace

std::string_view GlState::version_lines() const {
    // The ES lines also make high precision the default for float and int.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

const GlProgram* use_program(GlState& state, std::size_t k, std::string& error) {
    GlProgram& record = state.programs[k];
    const GlFunctions& gl = state.gl;
    if (record.program != 0) {
        gl.UseProgram(record.program);
        return &record;
    }
    // Marking the program failed before building means every early return leaves it marked; only a
    // successful link clears it. Later calls then return null with error left empty.
    if (record.failed) return nullptr;
    record.failed = true;
    const GLuint fragment = compile_stage(state, GL_FRAGMENT_SHADER, program_prefix(k), state.fragment_text, error);
    if (fragment == 0) return nullptr;
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, state.vertex_shader);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // The shared vertex shader stays in the state for the other programs; the fragment stage is
    // only used by this program.
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + info_log(program, gl.GetProgramiv, gl.GetProgramInfoLog);
        gl.DeleteProgram(program);
        return nullptr;
    }
    record.failed = false;
    record.program = program;
    gl.UseProgram(program);
    // Sampler bindings are stored in the program, so they are set once while it is bound. A name
    // the driver dropped or never saw gets location -1, which Uniform1i ignores.
    for (std::size_t unit = 0; unit < gl_unit_count; ++unit)
        gl.Uniform1i(gl.GetUniformLocation(program, sampler_names[unit]), static_cast<GLint>(unit));
    for (std::size_t u = 0; u < gl_uniform_count; ++u) record.uniforms[u] = gl.GetUniformLocation(program, uniform_names[u]);
    return &record;
}

bool build_first_programs(GlState& state, std::string& error) {
    // The vertex shader is compiled first because use_program attaches it to every program. The
    // medium program is built now because every fallback ends on it.
    state.vertex_shader = compile_stage(state, GL_VERTEX_SHADER, "", lighting_vertex_shader, error);
    return state.vertex_shader != 0 && use_program(state, gl_program_medium, error) != nullptr;
}

}  // namespace halvrost
