/*
 * Fills the GL entry-point table through a lookup given by the caller, and drains GL's error
 * queue. load_gl_functions asks for every name even after a miss, so every pointer that can be
 * found is set. clear_gl_errors reads errors until one call reports none or 64 calls have passed.
 */
#include "lighting/gl/gl_functions.h"

namespace halvrost {

namespace {

// The lookup's untyped result is cast to the entry point's own pointer type. A null result
// overwrites error, so only the latest miss is kept.
template <typename Pointer>
void fetch(const GlFunctionLookup& lookup, const char* name, Pointer& to, std::string& error) {
    to = reinterpret_cast<Pointer>(lookup(name));
    if (to == nullptr) error = std::string("missing ") + name;
}

}  // namespace

bool load_gl_functions(const GlFunctionLookup& lookup, GlFunctions& gl, std::string& error) {
    // Misses collect in a local string, so the caller's error changes only on failure.
    std::string missing;
    fetch(lookup, "glGenTextures", gl.GenTextures, missing);
    fetch(lookup, "glDeleteTextures", gl.DeleteTextures, missing);
    fetch(lookup, "glBindTexture", gl.BindTexture, missing);
    fetch(lookup, "glTexImage2D", gl.TexImage2D, missing);
    fetch(lookup, "glTexSubImage2D", gl.TexSubImage2D, missing);
    fetch(lookup, "glTexParameteri", gl.TexParameteri, missing);
    fetch(lookup, "glPixelStorei", gl.PixelStorei, missing);
    fetch(lookup, "glActiveTexture", gl.ActiveTexture, missing);
    fetch(lookup, "glCreateShader", gl.CreateShader, missing);
    fetch(lookup, "glShaderSource", gl.ShaderSource, missing);
    fetch(lookup, "glCompileShader", gl.CompileShader, missing);
    fetch(lookup, "glGetShaderiv", gl.GetShaderiv, missing);
    fetch(lookup, "glGetShaderInfoLog", gl.GetShaderInfoLog, missing);
    fetch(lookup, "glDeleteShader", gl.DeleteShader, missing);
    fetch(lookup, "glCreateProgram", gl.CreateProgram, missing);
    fetch(lookup, "glAttachShader", gl.AttachShader, missing);
    fetch(lookup, "glLinkProgram", gl.LinkProgram, missing);
    fetch(lookup, "glGetProgramiv", gl.GetProgramiv, missing);
    fetch(lookup, "glGetProgramInfoLog", gl.GetProgramInfoLog, missing);
    fetch(lookup, "glDeleteProgram", gl.DeleteProgram, missing);
    fetch(lookup, "glUseProgram", gl.UseProgram, missing);
    fetch(lookup, "glGetUniformLocation", gl.GetUniformLocation, missing);
    fetch(lookup, "glUniform1i", gl.Uniform1i, missing);
    fetch(lookup, "glUniform1f", gl.Uniform1f, missing);
    fetch(lookup, "glGenFramebuffers", gl.GenFramebuffers, missing);
    fetch(lookup, "glDeleteFramebuffers", gl.DeleteFramebuffers, missing);
    fetch(lookup, "glBindFramebuffer", gl.BindFramebuffer, missing);
    fetch(lookup, "glFramebufferTexture2D", gl.FramebufferTexture2D, missing);
    fetch(lookup, "glCheckFramebufferStatus", gl.CheckFramebufferStatus, missing);
    fetch(lookup, "glViewport", gl.Viewport, missing);
    fetch(lookup, "glGenVertexArrays", gl.GenVertexArrays, missing);
    fetch(lookup, "glDeleteVertexArrays", gl.DeleteVertexArrays, missing);
    fetch(lookup, "glBindVertexArray", gl.BindVertexArray, missing);
    fetch(lookup, "glDrawArrays", gl.DrawArrays, missing);
    fetch(lookup, "glReadPixels", gl.ReadPixels, missing);
    fetch(lookup, "glFinish", gl.Finish, missing);
    fetch(lookup, "glGetError", gl.GetError, missing);
    fetch(lookup, "glGetString", gl.GetString, missing);
    fetch(lookup, "glGetIntegerv", gl.GetIntegerv, missing);
    // Any entry point missing fails the whole load, even when the others were found.
    if (missing.empty()) return true;
    error = missing;
    return false;
}

bool clear_gl_errors(const GlFunctions& gl) {
    bool clear = true;
    // Bounded: a lost context may report an error on every call.
    for (int i = 0; i < 64 && gl.GetError() != GL_NO_ERROR; ++i) clear = false;
    return clear;
}

}  // namespace halvrost
