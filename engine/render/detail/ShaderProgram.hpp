#pragma once
// ShaderProgram: a linked vertex + fragment program. Sources are written in
// the common subset of GLSL 3.30 and GLSL ES 3.00; the version line (and ES
// precision) is put in front here, by the kind of context, followed by
// `defines` ("#define NAME\n" lines) that pick the parts a variant keeps.

#include "engine/math/Color.hpp"
#include "engine/math/Mat4.hpp"
#include "engine/math/Vec2.hpp"

#include <map>
#include <string>

namespace engine {

class ShaderProgram {
  public:
    // Throws std::runtime_error with the driver's log when compiling or linking fails.
    ShaderProgram(const char* vertex_source, const char* fragment_source, bool gles,
                  const std::string& defines = {});
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void use() const;
    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, Vec2 value);
    void set(const char* name, Vec3 value);
    void set(const char* name, Color value);
    void set(const char* name, const Mat4& value);

  private:
    int location(const char* name);

    unsigned program_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

} // namespace engine
