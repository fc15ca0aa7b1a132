// clsGLInfo.h -- the OpenGL and shading-language versions and two element
// limits of the views' context, as text for the "About Open GL" box.
//
// The main window owns one instance, created empty; each view's first GL
// initialisation fills it (with that view's context current), so the values
// describe the context that initialised last. Before the first Initialize
// the texts are empty and the numbers 0.
//
// GUI thread only.
#pragma once

#include <string>

#include <wx/string.h>

class GLInfo_cls {
public:
    GLInfo_cls() = default;

    // Reads the values from the current GL context; needs one to be current.
    void Initialize();

    // "OpenGL ver. <major>.<minor>".
    wxString GetGLVersionStr() const;
    // "GLSL ver. <major>.<minor>", or "GLSL Not Implemented" when the major
    // version is 0.
    wxString GetGLSLVersionStr() const;
    // "Max Elements Vertices: <n>" and "Max Elements Indices: <n>".
    wxString GetGLMaxElementsVertices() const;
    wxString GetGLMaxElementsIndices() const;

    // Takes the version numbers from the start of a version text
    // ("<major>.<minor>..."); a text that does not start with two integers
    // leaves them as they were. Returns whether both were read.
    static bool ParseVersion(const std::string& text, int& major, int& minor);

    std::string mStrVersion;               // GL_VERSION
    std::string mStrExtensions;            // GL_EXTENSIONS
    std::string mStrGLSLVersion;           // GL_SHADING_LANGUAGE_VERSION, "0.0" before GL 2
    int mMajor = 0;
    int mMinor = 0;
    int mGLSLMajor = 0;
    int mGLSLMinor = 0;
    int mMaxElementsVertices = 0;
    int mMaxElementsIndices = 0;
};
