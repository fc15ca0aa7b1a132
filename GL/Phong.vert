// Phong shading: position and normal handed to every fragment.
#version 120

varying vec3 vPosition;
varying vec3 vNormal;

void main() {
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vPosition = eye.xyz / eye.w;
    vNormal = gl_NormalMatrix * gl_Normal;
    // The unlit material colour, for a fallback fragment shader.
    gl_FrontColor = gl_FrontMaterial.diffuse;
    gl_FogFragCoord = abs(vPosition.z);
    gl_Position = ftransform();
}
