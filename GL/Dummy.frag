// Fallback fragment shader: the colour the vertex shader passes on, unlit
// by this stage. Used when a program's own fragment shader does not compile.
#version 120

void main() { gl_FragColor = gl_Color; }
