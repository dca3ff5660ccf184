/*
 * Turns GLSL text written for desktop OpenGL into a linked program for either kind of context.
 * build() passes both stages through sourceFor(), compiles and links them, and hands back a
 * compile or link failure as text. The held program is replaced at the very end, so a failed
 * rebuild leaves the former one in place.
 */
#include "engine/platform/gl/shader_program.hpp"

#include <algorithm>
#include <vector>

namespace hd::platform {

namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core";
constexpr std::string_view kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;";

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an object without a log yields an empty string.
  std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
  if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string sourceFor(std::string_view source, GlFlavour flavour, std::string_view defines) {
  std::string out(source);
  const auto at = out.find(kDesktopVersion);
  std::size_t headerEnd = 0;
  if (at != std::string::npos) {
    const std::string_view header = flavour == GlFlavour::Es ? kEsHeader : kDesktopVersion;
    out.replace(at, kDesktopVersion.size(), header);
    headerEnd = at + header.size();
  }
  if (!defines.empty()) {
    // The defines must follow the version line, which GLSL wants first. The block brings its own
    // leading newline and drops a trailing one, because the newline that ended the version line is
    // still in the source after it.
    std::string block = "\n" + std::string(defines);
    if (block.back() == '\n') block.pop_back();
    out.insert(headerEnd, block);
  }
  return out;
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

std::string ShaderProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                                 GlFlavour flavour, std::string_view defines) {
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, sourceFor(vertex, flavour, defines), error);
  // The fragment stage is skipped once the vertex stage has failed, so error keeps the vertex
  // shader's complaint.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, sourceFor(fragment, flavour, defines), error) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return std::string(name) + " program: " + error;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it along with the program, so the paths
  // below need not.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string why = infoLog(program, true);
    glDeleteProgram(program);
    return std::string(name) + " program: link: " + why;
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  return {};
}

}  // namespace hd::platform
