// Gouraud shading: the GL lights and the front material evaluated at each
// vertex, the colour interpolated across the faces.
#version 120

uniform int lightNumberGouraud;

// What light i adds at a point of the surface (eye coordinates).
vec4 LightContribution(int i, vec3 position, vec3 normal) {
    vec3 toLight;
    float attenuation = 1.0;
    if (gl_LightSource[i].position.w == 0.0) {
        toLight = normalize(gl_LightSource[i].position.xyz);
    } else {
        vec3 d = gl_LightSource[i].position.xyz / gl_LightSource[i].position.w - position;
        float distance = length(d);
        toLight = d / max(distance, 1e-6);
        attenuation = 1.0 / max(gl_LightSource[i].constantAttenuation +
                                    gl_LightSource[i].linearAttenuation * distance +
                                    gl_LightSource[i].quadraticAttenuation * distance * distance,
                                1e-6);
        if (gl_LightSource[i].spotCutoff <= 90.0) {
            float c = dot(-toLight, normalize(gl_LightSource[i].spotDirection));
            attenuation *= c < gl_LightSource[i].spotCosCutoff
                               ? 0.0
                               : pow(max(c, 1e-6), gl_LightSource[i].spotExponent);
        }
    }
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 halfway = normalize(toLight + normalize(-position));
        specular = pow(max(dot(normal, halfway), 1e-6), max(gl_FrontMaterial.shininess, 1.0));
    }
    return attenuation * (gl_FrontLightProduct[i].ambient + diffuse * gl_FrontLightProduct[i].diffuse +
                          specular * gl_FrontLightProduct[i].specular);
}

void main() {
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vec3 position = eye.xyz / eye.w;
    vec3 normal = normalize(gl_NormalMatrix * gl_Normal);
    vec4 colour = gl_FrontLightModelProduct.sceneColor;
    for (int i = 0; i < gl_MaxLights; ++i) {
        if (i >= lightNumberGouraud) break;
        colour += LightContribution(i, position, normal);
    }
    gl_FrontColor = vec4(clamp(colour.rgb, 0.0, 1.0), gl_FrontMaterial.diffuse.a);
    gl_FogFragCoord = abs(position.z);
    gl_Position = ftransform();
}
