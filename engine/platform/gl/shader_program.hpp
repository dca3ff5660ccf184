#pragma once
// A linked GLSL program. Shaders are written once for OpenGL 3.3 core ("#version 330 core"
// on their first line) in the subset OpenGL ES 3.0 shares; on an ES context that line is
// swapped for the ES header at load. One source can build variants: `defines` ("#define X\n"
// lines) go in right after the header.
#include <string>
#include <string_view>

#include "engine/platform/gl/gl_api.hpp"

namespace hd::platform {

enum class GlFlavour { Desktop, Es };

// The source with its #version line right for the context and `defines` after it.
std::string sourceFor(std::string_view source, GlFlavour flavour, std::string_view defines = {});

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // "" or the compiler's or linker's complaint, naming the program.
  std::string build(std::string_view name, std::string_view vertex, std::string_view fragment, GlFlavour flavour,
                    std::string_view defines = {});
  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace hd::platform
