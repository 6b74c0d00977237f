/*
 * Holds the storage for the GL function pointers, null until load() fills them, so no GL call may
 * come before it.
 */
#include "engine/render/detail/Gl.hpp"

#include <stdexcept>
#include <string>

namespace engine::gl {

#define ENGINE_GL_DEFINE(upper, name) PFNGL##upper##PROC name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

void load(ProcLookup lookup) {
// For Clear this looks up "glClear"; a throw leaves the earlier pointers already filled.
#define ENGINE_GL_LOAD(upper, name)                                                                \
    name = reinterpret_cast<PFNGL##upper##PROC>(lookup("gl" #name));                               \
    if (!name) throw std::runtime_error("GL driver lacks gl" #name);
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
}

} // namespace engine::gl
