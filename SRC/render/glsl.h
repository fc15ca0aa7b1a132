// glsl.h -- reading shader sources and printing the GL's information logs.
//
// GUI thread only, with a GL context current.
#pragma once

#include <GL/gl.h>

// The shading language needs no set-up here: always 0.
int glslInit();

// Reads the whole file at path and sets it as the shader's single source
// string. -1 when the file cannot be opened (the system's error for the
// path on standard error) or the buffer cannot be allocated; 1 when fewer
// bytes than the file's length were read (the source is not set); 0 on
// success.
int readShaderSource(GLuint shader, const char* path);

// Print the shader's or program's information log to standard error when
// it holds more than an empty line.
void printShaderInfoLog(GLuint shader);
void printProgramInfoLog(GLuint program);
