// glsl.cpp -- reading shader sources and printing the GL's information logs.
#include "render/glsl.h"

#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>

// Loads a shader's text from disk into a GL shader object, and prints the logs GL keeps for
// shaders and programs. Both log printers ask GL for the log's length, then pass it with a lambda
// around the matching GL getter to PrintLog, which owns the buffer.
int glslInit() { return 0; }

int readShaderSource(GLuint shader, const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::perror(path);
        return -1;
    }
    long length = -1;
    if (std::fseek(file, 0L, SEEK_END) == 0) length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0L, SEEK_SET) != 0) length = 0;
    // One byte more, so that an empty file still gets a buffer.
    char* source = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (source == nullptr) {
        std::fputs("Could not allocate read buffer.\n", stderr);
        std::fclose(file);
        return -1;
    }
    const size_t read = std::fread(source, 1, static_cast<size_t>(length), file);
    std::fclose(file);
    const bool whole = read == static_cast<size_t>(length);
    if (whole) {
        const GLchar* text = source;
        // The length is passed explicitly, so the buffer needs no terminating zero. GL copies the
        // text during the call, which is why it can be freed below.
        const GLint size = static_cast<GLint>(length);
        glShaderSource(shader, 1, &text, &size);
    } else {
        std::fprintf(stderr, "Could not read file: %s.\n", path);
    }
    std::free(source);
    return whole ? 0 : 1;
}

namespace {

// Prints a log of the given length, fetched into a buffer of that size.
template <typename Fetch>
void PrintLog(GLint length, Fetch fetch) {
    // GL counts the terminating zero in this length: 0 means no log and 1 an empty one, so 2 is
    // the shortest length with text.
    if (length < 2) return;
    char* log = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
    if (log == nullptr) {
        std::fputs("Could not allocate InfoLog buffer.\n", stderr);
        return;
    }
    GLsizei written = 0;
    fetch(length, &written, log);
    // Keeps the %s below inside the buffer whatever the getter wrote; a log that fills the buffer
    // already has its zero here.
    log[length - 1] = 0;
    std::fprintf(stderr, "InfoLog:\n%s\n\n", log);
    std::free(log);
}

}  // namespace

void printShaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    PrintLog(length, [shader](GLint size, GLsizei* written, char* log) {
        glGetShaderInfoLog(shader, size, written, log);
    });
}

void printProgramInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    PrintLog(length, [program](GLint size, GLsizei* written, char* log) {
        glGetProgramInfoLog(program, size, written, log);
    });
}
