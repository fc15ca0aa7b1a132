// clsShaderBase.h -- builds a GLSL program from a vertex and a fragment
// source file.
//
// Public names others use:
//   ShaderBase_cls  -- MakeShader compiles and links one program; a
//                      fragment shader that does not compile is replaced
//                      by the fallback fragment shader "GL/Dummy.frag" (its
//                      compile error is still shown); every other failure
//                      clears mbShaderEnabled
//
// File names are resource names (ResourcePath_cls: the program's folder
// first, then the working directory). Compile and link errors are shown in
// the program's message boxes, titled "!!", with the names
// "exposure-vertex", "exposure-fragment" and "exposure-dummy-fragment"
// whatever the program; a missing file only writes the system's error to
// standard error.
//
// GUI thread only, with a GL context current.
#pragma once

#include <GL/gl.h>

#include <wx/string.h>

class wxWindow;

class ShaderBase_cls {
public:
    // Builds the program from the two files into program (0 when nothing
    // was linked); parent is the message boxes' parent.
    void MakeShader(wxWindow* parent, GLuint& program, const wxString& vertexFile,
                    const wxString& fragmentFile);
    // Message box "Compile error in " + name + a line break + the shader's
    // log, or for shader -1 "Linking error in " + name + a line break.
    void ShowLog(wxWindow* parent, int shader, const wxString& name);

    // True while programs may be used; cleared by any failure of MakeShader.
    bool mbShaderEnabled = false;
    // The last MakeShader linked the fallback fragment shader.
    bool mbFallbackUsed = false;
    // The fallback fragment shader (tests point it elsewhere).
    wxString mStrDummyFile = "GL/Dummy.frag";
};
