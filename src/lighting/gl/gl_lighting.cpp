// Creating and releasing the lighting's OpenGL back end: the hidden window and its context,
// desktop first and then ES, the entry points, the textures and the first program.

#include "lighting/gl/gl_lighting.h"

#include "lighting/gl/gl_state.h"
#include "lighting/gl/lighting_shader.h"
#include "lighting/lit_frame.h"

namespace halvrost {

namespace {

// One context request: a profile and a minor version, always with major version 3.
struct ContextAttempt {
    int profile;
    int minor;
};
constexpr ContextAttempt context_attempts[2] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 0}};

// Opens the hidden window with a context, desktop first, then ES; false with SDL's error.
bool open_context(GlState& state, std::string& error) {
    // Attributes are reset before each attempt so the previous attempt's settings do not carry
    // over. A window that yields no context is destroyed before the next try.
    for (const ContextAttempt& attempt : context_attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
        state.window = SDL_CreateWindow("halvrost lighting", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
        if (state.window != nullptr) state.context = SDL_GL_CreateContext(state.window);
        if (state.context != nullptr) {
            state.es = attempt.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        if (state.window != nullptr) SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
    if (state.context == nullptr) error = SDL_GetError();
    // Attributes are reset again so windows created later start from SDL's defaults.
    SDL_GL_ResetAttributes();
    return state.context != nullptr;
}

std::string driver_string(const GlFunctions& gl, GLenum name) {
    const GLubyte* text = gl.GetString(name);
    // A null string from the driver is shown as "?".
    return text == nullptr ? "?" : reinterpret_cast<const char*>(text);
}

// Nearest filtering and edge clamping for the texture bound on the active unit, so stored values
// such as indices and normals are read unblended.
void set_sampling(const GlFunctions& gl) {
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool set_up(GlState& state, std::string& error) {
    const GlFunctions& gl = state.gl;
    // Earlier errors are cleared first, so the single check at the end reports only this set-up.
    clear_gl_errors(gl);
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &state.max_texture_size);
    // The atlas must fit in one texture, so a smaller limit fails before anything is created.
    if (state.max_texture_size < LitFrame::kAtlasSize) {
        error = "the largest texture (" + std::to_string(state.max_texture_size) + ") is below the " +
                std::to_string(LitFrame::kAtlasSize) + " of the atlas";
        return false;
    }
    if (!build_first_programs(state, error)) return false;
    gl.GenVertexArrays(1, &state.vertex_array);
    gl.GenFramebuffers(1, &state.output_framebuffer);
    gl.GenFramebuffers(1, &state.shadow_framebuffer);
    // Each unit gets its own texture, bound on that unit with nearest sampling.
    for (std::size_t unit = 0; unit < gl_unit_count; ++unit) {
        gl.GenTextures(1, &state.textures[unit].name);
        gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        gl.BindTexture(GL_TEXTURE_2D, state.textures[unit].name);
        set_sampling(gl);
    }
    // The output texture only gets a name here, with no storage or sampling.
    gl.GenTextures(1, &state.output.name);
    // The atlas texture is still bound on its unit from the loop, so this storage goes to the
    // atlas. Passing nullptr leaves its contents unset until updates arrive.
    gl.ActiveTexture(GL_TEXTURE0 + gl_unit::atlas);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, LitFrame::kAtlasSize, LitFrame::kAtlasSize, 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, nullptr);
    state.textures[gl_unit::atlas].width = state.textures[gl_unit::atlas].height = LitFrame::kAtlasSize;
    if (gl.GetError() != GL_NO_ERROR) {
        error = "the lighting's textures could not be set up";
        return false;
    }
    return true;
}

// Everything of a state whose creation failed or whose object ends.
void close_state(GlState& state) {
    // The GL objects are released first because releasing makes the context current with this
    // window. Quitting video balances the SDL_InitSubSystem in make_gl_lighting.
    state.release();
    if (state.window != nullptr) SDL_DestroyWindow(state.window);
    state.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

GlFunctionLookup platform_gl_lookup() {
    return [](const char* name) { return SDL_GL_GetProcAddress(name); };
}

void GlState::release() {
    // After one release context is null, so a second call does nothing.
    if (context == nullptr) return;
    // The context is made current so the deletions act on this context's objects.
    SDL_GL_MakeCurrent(window, context);
    // Entry points may be absent when fetching them failed.
    if (gl.DeleteProgram != nullptr)
        for (GlProgram& p : programs)
            if (p.program != 0) gl.DeleteProgram(p.program);
    if (gl.DeleteShader != nullptr && vertex_shader != 0) gl.DeleteShader(vertex_shader);
    if (gl.DeleteVertexArrays != nullptr && vertex_array != 0) gl.DeleteVertexArrays(1, &vertex_array);
    if (gl.DeleteFramebuffers != nullptr) {
        if (output_framebuffer != 0) gl.DeleteFramebuffers(1, &output_framebuffer);
        if (shadow_framebuffer != 0) gl.DeleteFramebuffers(1, &shadow_framebuffer);
    }
    if (gl.DeleteTextures != nullptr) {
        for (GlTexture& t : textures)
            if (t.name != 0) gl.DeleteTextures(1, &t.name);
        if (output.name != 0) gl.DeleteTextures(1, &output.name);
    }
    // The names are zeroed so nothing is deleted twice.
    programs = {};
    textures = {};
    output = {};
    vertex_shader = vertex_array = output_framebuffer = shadow_framebuffer = 0;
    SDL_GL_DeleteContext(context);
    context = nullptr;
}

std::unique_ptr<GlLighting> make_gl_lighting(std::string& error) { return make_gl_lighting(error, {}); }

// Seams may replace the fragment shader text and the entry-point lookup. Empty text and an empty
// lookup fall back to the built-in shader and SDL's lookup.
std::unique_ptr<GlLighting> make_gl_lighting(std::string& error, const GlLightingSeams& seams) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto state = std::make_unique<GlState>();
    state->fragment_text = seams.fragment_text.empty() ? lighting_fragment_shader : seams.fragment_text;
    // A failed open_context has already destroyed its windows, so only the video subsystem is left
    // to quit.
    if (!open_context(*state, error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Fetching runs only once the context is current, and set_up runs only when every entry point
    // was found.
    bool ready = SDL_GL_MakeCurrent(state->window, state->context) == 0;
    if (!ready) error = SDL_GetError();
    else ready = load_gl_functions(seams.lookup ? seams.lookup : platform_gl_lookup(), state->gl, error) &&
                 set_up(*state, error);
    if (!ready) {
        // Everything made partway, including the context and window, is released.
        close_state(*state);
        return nullptr;
    }
    // Reads as the version, " / ", then the renderer.
    state->description = driver_string(state->gl, GL_VERSION) + " / " + driver_string(state->gl, GL_RENDERER);
    return std::make_unique<GlLighting>(std::move(state));
}

GlLighting::GlLighting(std::unique_ptr<GlState> state) : state_(std::move(state)) {}

// Closing also quits the video subsystem this object started.
GlLighting::~GlLighting() { close_state(*state_); }

LightingGpuTimings GlLighting::timings() const { return state_->times; }
const std::string& GlLighting::description() const { return state_->description; }
std::string_view GlLighting::version_lines() const { return state_->version_lines(); }
bool GlLighting::es() const { return state_->es; }

}  // namespace halvrost
