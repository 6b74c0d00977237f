/*
 * Keeps one table of GL functions and expands it with different row macros, so that declarations,
 * definitions and loading cannot drift apart. The pointers live in a namespace and are called like
 * plain functions, as in gl::Clear(mask). They form a single set shared by the whole program:
 * loading again overwrites them for whoever uses them. A context must be current and load() must
 * have returned before the first call through any of them, because until then they are null.
 */
#pragma once
// The GL entry points the renderer uses, loaded at run time from the context's
// own lookup (SDL or EGL), so nothing links libGL and the same code runs on GL
// 3.3 core and GLES 3.0. Only this folder and benchmarks include it.

#include <GL/glcorearb.h>

namespace engine::gl {

// X(PFN name part, function name without the gl prefix)
#define ENGINE_GL_FUNCTIONS(X)                                                                     \
    X(ACTIVETEXTURE, ActiveTexture)                                                                \
    X(ATTACHSHADER, AttachShader)                                                                  \
    X(BINDBUFFER, BindBuffer)                                                                      \
    X(BINDFRAMEBUFFER, BindFramebuffer)                                                            \
    X(BINDRENDERBUFFER, BindRenderbuffer)                                                          \
    X(BINDTEXTURE, BindTexture)                                                                    \
    X(BINDVERTEXARRAY, BindVertexArray)                                                            \
    X(BLITFRAMEBUFFER, BlitFramebuffer)                                                            \
    X(BLENDFUNC, BlendFunc)                                                                        \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)                                                        \
    X(BUFFERDATA, BufferData)                                                                      \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)                                              \
    X(CLEAR, Clear)                                                                                \
    X(CLEARCOLOR, ClearColor)                                                                      \
    X(COMPILESHADER, CompileShader)                                                                \
    X(CREATEPROGRAM, CreateProgram)                                                                \
    X(CREATESHADER, CreateShader)                                                                  \
    X(CULLFACE, CullFace)                                                                          \
    X(DELETEBUFFERS, DeleteBuffers)                                                                \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                                                      \
    X(DELETEPROGRAM, DeleteProgram)                                                                \
    X(DELETERENDERBUFFERS, DeleteRenderbuffers)                                                    \
    X(DELETESHADER, DeleteShader)                                                                  \
    X(DELETETEXTURES, DeleteTextures)                                                              \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)                                                      \
    X(DEPTHFUNC, DepthFunc)                                                                        \
    X(DEPTHMASK, DepthMask)                                                                        \
    X(DISABLE, Disable)                                                                            \
    X(DRAWARRAYS, DrawArrays)                                                                      \
    X(DRAWELEMENTS, DrawElements)                                                                  \
    X(ENABLE, Enable)                                                                              \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)                                            \
    X(FINISH, Finish)                                                                              \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer)                                            \
    X(FRONTFACE, FrontFace)                                                                        \
    X(GENBUFFERS, GenBuffers)                                                                      \
    X(GENFRAMEBUFFERS, GenFramebuffers)                                                            \
    X(GENRENDERBUFFERS, GenRenderbuffers)                                                          \
    X(GENTEXTURES, GenTextures)                                                                    \
    X(GENVERTEXARRAYS, GenVertexArrays)                                                            \
    X(GETINTEGERV, GetIntegerv)                                                                    \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)                                                        \
    X(GETPROGRAMIV, GetProgramiv)                                                                  \
    X(GETSHADERINFOLOG, GetShaderInfoLog)                                                          \
    X(GETSHADERIV, GetShaderiv)                                                                    \
    X(GETSTRING, GetString)                                                                        \
    X(GETUNIFORMLOCATION, GetUniformLocation)                                                      \
    X(BINDATTRIBLOCATION, BindAttribLocation)                                                      \
    X(LINKPROGRAM, LinkProgram)                                                                    \
    X(PIXELSTOREI, PixelStorei)                                                                    \
    X(READPIXELS, ReadPixels)                                                                      \
    X(RENDERBUFFERSTORAGE, RenderbufferStorage)                                                    \
    X(SCISSOR, Scissor)                                                                            \
    X(SHADERSOURCE, ShaderSource)                                                                  \
    X(TEXIMAGE2D, TexImage2D)                                                                      \
    X(TEXPARAMETERI, TexParameteri)                                                                \
    X(UNIFORM1F, Uniform1f)                                                                        \
    X(UNIFORM1I, Uniform1i)                                                                        \
    X(UNIFORM2F, Uniform2f)                                                                        \
    X(UNIFORM3F, Uniform3f)                                                                        \
    X(UNIFORM4F, Uniform4f)                                                                        \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)                                                          \
    X(USEPROGRAM, UseProgram)                                                                      \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)                                                    \
    X(VIEWPORT, Viewport)

// Turns one table row into one declaration: X(CLEAR, Clear) becomes extern PFNGLCLEARPROC Clear;
// with the type taken from glcorearb.h. The first column must therefore match the middle of that
// header's type name exactly, and the second must be the GL name without its prefix, since load()
// also builds the lookup string from it. The extern matters: without it each source file including
// this header would define its own pointer, and the program would fail to link. The storage itself
// is defined once, in Gl.cpp.
#define ENGINE_GL_DECLARE(upper, name) extern PFNGL##upper##PROC name;
// No semicolon follows because each expanded row brings its own. To use another GL function, add
// one row to the table; the declaration, the storage and the lookup all follow from it. Pick
// functions that exist in both GL 3.3 core and GLES 3.0, as load() throws on a missing one even if
// it would never be called. A row must not appear twice, or its pointer would be defined twice.
// Row order decides just the order of lookups, and so which missing function is named first. The
// table macro stays defined, since Gl.cpp expands it again.
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

using ProcLookup = void* (*)(const char* name);

// Fills every entry point above for the current context; throws
// std::runtime_error naming the first one the driver lacks.
void load(ProcLookup lookup);

} // namespace engine::gl
