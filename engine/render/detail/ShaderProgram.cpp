/*
 * Builds a GL program from two sources and feeds it uniforms by name. compile() joins header,
 * defines and source for each stage; the constructor links the stages and throws on failure after
 * freeing its GL objects. The set() overloads find their uniform through location(), which
 * remembers each lookup. They write to the program that is current, so use() has to come first.
 */
#include "engine/render/detail/ShaderProgram.hpp"

#include "engine/render/detail/Gl.hpp"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

unsigned compile(GLenum stage, const char* source, bool gles, const std::string& defines) {
    const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                              : "#version 330 core\n";
    // GLSL allows only blank space and comments ahead of the version line, so the header must be
    // the first part.
    const char* parts[] = {header, defines.c_str(), source};
    unsigned shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 3, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so an empty log still reads as a string; a longer one is cut at 2047 characters.
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl::DeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const char* vertex_source, const char* fragment_source, bool gles,
                             const std::string& defines) {
    unsigned vs = compile(GL_VERTEX_SHADER, vertex_source, gles, defines);
    unsigned fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment_source, gles, defines);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the vertex shader
        // is freed here.
        gl::DeleteShader(vs);
        throw;
    }
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, vs);
    gl::AttachShader(program_, fs);
    // Bindings take effect only at link time, so they come before it. The fixed slots let programs
    // share one vertex layout.
    gl::BindAttribLocation(program_, 0, "a_position");
    gl::BindAttribLocation(program_, 1, "a_color");
    gl::BindAttribLocation(program_, 2, "a_uv");
    gl::LinkProgram(program_);
    // GL keeps attached shaders alive until the program goes, so they can be given up now.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
        gl::DeleteProgram(program_);
        throw std::runtime_error(std::string("shaders do not link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() {
    gl::DeleteProgram(program_);
}

void ShaderProgram::use() const {
    gl::UseProgram(program_);
}

int ShaderProgram::location(const char* name) {
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    // A name the linked program does not use gives -1, which is cached as well. GL ignores writes
    // to -1, so callers may set uniforms that a variant has dropped.
    int at = gl::GetUniformLocation(program_, name);
    locations_.emplace(name, at);
    return at;
}

void ShaderProgram::set(const char* name, int value) {
    // Samplers are set through this one too, with the texture unit as the value.
    gl::Uniform1i(location(name), value);
}

void ShaderProgram::set(const char* name, float value) {
    gl::Uniform1f(location(name), value);
}

void ShaderProgram::set(const char* name, Vec2 value) {
    gl::Uniform2f(location(name), value.x, value.y);
}

void ShaderProgram::set(const char* name, Vec3 value) {
    gl::Uniform3f(location(name), value.x, value.y, value.z);
}

void ShaderProgram::set(const char* name, Color value) {
    gl::Uniform4f(location(name), value.r, value.g, value.b, value.a);
}

void ShaderProgram::set(const char* name, const Mat4& value) {
    // GL_FALSE means no transposing, so the data has to be in column-major order.
    gl::UniformMatrix4fv(location(name), 1, GL_FALSE, value.data());
}

} // namespace engine
