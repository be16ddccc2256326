/*
 * Builds linked shader programs, throwing with the driver's log when a step fails, and holds the
 * one flag that destructors elsewhere read before deleting GL objects.
 */
#include "engine/render/gl.h"

#include <stdexcept>

namespace eng::gl {

namespace {

bool live = false;

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  // At most 1023 characters of the log are kept, plus the terminator.
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  throw std::runtime_error(std::string("shader does not compile: ") + log);
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  char log[1024] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  glDeleteProgram(program);
  throw std::runtime_error(std::string("shader does not link: ") + log);
}

bool Live() { return live; }
void SetLive(bool value) { live = value; }

}  // namespace eng::gl
