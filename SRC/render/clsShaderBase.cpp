// clsShaderBase.cpp -- builds a GLSL program from two source files.
#include "render/clsShaderBase.h"

#include <GL/glext.h>

#include <string>
#include <vector>

#include "app/MsgBox.h"
#include "app/clsResourcePath.h"
#include "render/glsl.h"

namespace {

// The C library's multibyte form of a resource name, found where the
// program looks for its resources.
std::string ResourceFile(const wxString& name) {
    // The result is copied into a string because the converted buffer is a temporary. Callers use
    // c_str() within the same expression, while the returned string still exists.
    return std::string(ResourcePath_cls::Find(name).mb_str());
}

// The log is printed on success too, so compiler warnings are not lost; only the compile status
// decides the result.
bool Compile(GLuint shader) {
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    printShaderInfoLog(shader);
    return compiled == GL_TRUE;
}

}  // namespace

// mbShaderEnabled must be true on entry: this method only ever clears it. Once one program has
// failed, later calls still read their files but compile nothing and give program 0.
void ShaderBase_cls::MakeShader(wxWindow* parent, GLuint& program, const wxString& vertexFile,
                                const wxString& fragmentFile) {
    // Reset first, so that the early returns below leave 0 and no stale program name.
    program = 0;
    mbFallbackUsed = false;
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    const GLuint dummy = glCreateShader(GL_FRAGMENT_SHADER);
    // Each way out after this point has to call release once, or the three shader objects stay
    // allocated.
    auto release = [&] {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        glDeleteShader(dummy);
    };

    // All three files are read before the flag is tested, so one run reports every missing file.
    if (readShaderSource(vertex, ResourceFile(vertexFile).c_str()) == -1) mbShaderEnabled = false;
    if (readShaderSource(fragment, ResourceFile(fragmentFile).c_str()) == -1)
        mbShaderEnabled = false;
    // The fallback source is required even when the real fragment shader would compile; without it
    // no program is built.
    if (readShaderSource(dummy, ResourceFile(mStrDummyFile).c_str()) == -1)
        mbShaderEnabled = false;
    if (!mbShaderEnabled) {
        release();
        return;
    }

    if (!Compile(vertex)) {
        ShowLog(parent, static_cast<int>(vertex), "exposure-vertex");
        mbShaderEnabled = false;
        release();
        return;
    }
    GLuint used = fragment;
    if (!Compile(fragment)) {
        ShowLog(parent, static_cast<int>(fragment), "exposure-fragment");
        // The fallback is compiled only when needed. If it works, mbShaderEnabled stays true and
        // the program is linked with a substitute, which mbFallbackUsed records.
        if (!Compile(dummy)) {
            ShowLog(parent, static_cast<int>(dummy), "exposure-dummy-fragment");
            mbShaderEnabled = false;
            release();
            return;
        }
        used = dummy;
        mbFallbackUsed = true;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, used);

    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    printProgramInfoLog(program);
    // Attached shaders live on with the program; the rest go now.
    release();
    if (linked != GL_TRUE) {
        // Shader -1 selects the linking message; it carries only the fragment file's name, and the
        // details go to the printed program log.
        ShowLog(parent, -1, fragmentFile);
        mbShaderEnabled = false;
        // Deleted and zeroed so the caller never holds a program that did not link.
        glDeleteProgram(program);
        program = 0;
    }
}

void ShaderBase_cls::ShowLog(wxWindow* parent, int shader, const wxString& name) {
    if (shader == -1) {
        MsgBox(parent, "Linking error in " + name + "\n", "!!");
        return;
    }
    GLint length = 0;
    glGetShaderiv(static_cast<GLuint>(shader), GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is allocated, so an empty log still reads as a terminated, empty
    // string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), 0);
    if (length > 0) glGetShaderInfoLog(static_cast<GLuint>(shader), length, nullptr, log.data());
    MsgBox(parent, "Compile error in " + name + "\n" + wxString::FromUTF8(log.data()), "!!");
}
