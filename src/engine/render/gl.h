#pragma once
// OpenGL ES 3.0 for the render folder's sources only; never include it from a
// public header.

#include <GLES3/gl3.h>

#include <string>

namespace eng::gl {

/// Compiles and links a program; throws std::runtime_error with the log on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);
/// True between Renderer::Init and its shutdown, when GL calls are allowed.
bool Live();
void SetLive(bool live);

}  // namespace eng::gl
