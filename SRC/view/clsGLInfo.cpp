// clsGLInfo.cpp -- OpenGL version texts and element limits.
#include "view/clsGLInfo.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "CONFITEM/clsCNumber.h"

namespace {

// The text of a GL string query; empty when the implementation gives none.
std::string GLText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// One run of decimal digits at position pos; advances pos past it.
bool ReadInt(const std::string& text, size_t& pos, int& value) {
    const size_t start = pos;
    long number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Version numbers are small; stop growing long before overflow.
        if (number < 100000000L) number = number * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start) return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace

bool GLInfo_cls::ParseVersion(const std::string& text, int& major, int& minor) {
    // "<major>.<minor>", leading blanks allowed; anything may follow.
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    int first = 0;
    int second = 0;
    if (!ReadInt(text, pos, first)) return false;
    if (pos >= text.size() || text[pos] != '.') return false;
    ++pos;
    if (!ReadInt(text, pos, second)) return false;
    major = first;
    minor = second;
    return true;
}

void GLInfo_cls::Initialize() {
    mStrVersion = GLText(GL_VERSION);
    mStrExtensions = GLText(GL_EXTENSIONS);
    ParseVersion(mStrVersion, mMajor, mMinor);

    if (mMajor > 1)
        mStrGLSLVersion = GLText(GL_SHADING_LANGUAGE_VERSION);
    else
        mStrGLSLVersion = "0.0";
    ParseVersion(mStrGLSLVersion, mGLSLMajor, mGLSLMinor);

    GLint vertices = 0;
    GLint indices = 0;
    glGetIntegerv(GL_MAX_ELEMENTS_VERTICES, &vertices);
    glGetIntegerv(GL_MAX_ELEMENTS_INDICES, &indices);
    mMaxElementsVertices = vertices;
    mMaxElementsIndices = indices;
}

wxString GLInfo_cls::GetGLVersionStr() const {
    return CNumber_cls::Printf("OpenGL ver. %d.%d", mMajor, mMinor);
}

wxString GLInfo_cls::GetGLSLVersionStr() const {
    if (mGLSLMajor == 0) return wxS("GLSL Not Implemented");
    return CNumber_cls::Printf("GLSL ver. %d.%d", mGLSLMajor, mGLSLMinor);
}

wxString GLInfo_cls::GetGLMaxElementsVertices() const {
    return CNumber_cls::Printf("Max Elements Vertices: %d", mMaxElementsVertices);
}

wxString GLInfo_cls::GetGLMaxElementsIndices() const {
    return CNumber_cls::Printf("Max Elements Indices: %d", mMaxElementsIndices);
}
