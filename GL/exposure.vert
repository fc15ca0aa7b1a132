// Exposure: the composed image drawn as a textured rectangle.
#version 120

void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
