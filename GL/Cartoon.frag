// Cartoon (toon) shading: the diffuse light of the GL lights in four flat
// bands, a hard highlight, and a black outline where the surface turns
// away from the eye (wider with a larger boldness). In the single-light
// pass of a shadowed light (shadow mode 0) the scene's ambient light is
// left out, as the main pass has added it already.
#version 120

uniform int lightNumberCartoon;
uniform int shadowVolumeModeCartoon;
uniform float boldnessCartoon;

varying vec3 vPosition;
varying vec3 vNormal;

float Band(float diffuse) {
    if (diffuse > 0.75) return 1.0;
    if (diffuse > 0.4) return 0.65;
    if (diffuse > 0.1) return 0.35;
    return 0.0;
}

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
            attenuation *= c < gl_LightSource[i].spotCosCutoff ? 0.0 : 1.0;
        }
    }
    float diffuse = Band(max(dot(normal, toLight), 0.0));
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 halfway = normalize(toLight + normalize(-position));
        float s = pow(max(dot(normal, halfway), 1e-6), max(gl_FrontMaterial.shininess, 1.0));
        specular = s > 0.5 ? 1.0 : 0.0;
    }
    return attenuation * (gl_FrontLightProduct[i].ambient + diffuse * gl_FrontLightProduct[i].diffuse +
                          specular * gl_FrontLightProduct[i].specular);
}

void main() {
    vec3 normal = normalize(vNormal);
    float alpha = gl_FrontMaterial.diffuse.a;
    if (dot(normal, normalize(-vPosition)) < boldnessCartoon) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, alpha);
        return;
    }
    vec4 colour = shadowVolumeModeCartoon == 0 ? vec4(0.0) : gl_FrontLightModelProduct.sceneColor;
    for (int i = 0; i < gl_MaxLights; ++i) {
        if (i >= lightNumberCartoon) break;
        colour += LightContribution(i, vPosition, normal);
    }
    gl_FragColor = vec4(clamp(colour.rgb, 0.0, 1.0), alpha);
}
