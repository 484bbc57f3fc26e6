#pragma once
// A linked GLSL ES 1.00 program with its attributes bound to fixed locations,
// so that every program of the renderer shares one vertex layout.
#include <GLES2/gl2.h>

#include <string>
#include <utility>
#include <vector>

namespace engine::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Attributes are bound to their index in the list. False (and a log line
    // with the compiler's message) when compiling or linking fails.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource,
               const std::vector<std::string>& attributes);
    GLuint id() const { return program_; }
    bool valid() const { return program_ != 0; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    // The context that held the program is gone: forget it without deleting.
    void abandon() { program_ = 0; }

private:
    GLuint program_ = 0;
};

} // namespace engine::render
