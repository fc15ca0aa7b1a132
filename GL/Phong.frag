// Phong shading: the GL lights and the front material evaluated at each
// fragment, then the GL fog of the given mode (0 none, 1 exponential,
// 2 squared exponential, 3 linear).
#version 120

uniform int lightNumberPhong;
uniform int fogMode;

varying vec3 vPosition;
varying vec3 vNormal;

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
    vec3 normal = normalize(vNormal);
    vec4 colour = gl_FrontLightModelProduct.sceneColor;
    for (int i = 0; i < gl_MaxLights; ++i) {
        if (i >= lightNumberPhong) break;
        colour += LightContribution(i, vPosition, normal);
    }
    colour = vec4(clamp(colour.rgb, 0.0, 1.0), gl_FrontMaterial.diffuse.a);

    float z = gl_FogFragCoord;
    float fog = 1.0;
    if (fogMode == 1)
        fog = exp(-gl_Fog.density * z);
    else if (fogMode == 2)
        fog = exp(-(gl_Fog.density * z) * (gl_Fog.density * z));
    else if (fogMode == 3)
        fog = (gl_Fog.end - z) * gl_Fog.scale;
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, colour.rgb, clamp(fog, 0.0, 1.0)), colour.a);
}
