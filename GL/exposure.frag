// Exposure: the tone adjustment of the composed image on texture unit 0.
//
// Levels stretch [levelMin, levelMax] to [0, 1]; gamma brightens (above 1)
// or darkens (below 1) the mid tones; the hue turns by hueOffset degrees
// and saturation (-100 .. 100) scales the colourfulness by 1 + s / 100.
// Blend mode 0 passes the colour with its alpha times alpha; blend mode 1
// (accumulating a frame of several sub-steps with additive blending by
// source alpha) also scales the colour by alpha, so each sub-step adds
// alpha squared of its image. With levels 0 and 1, gamma 1, no hue offset,
// no saturation change and alpha 1 every texel passes unchanged.
#version 120

uniform sampler2D textureImage;
uniform vec4 levelMin;
uniform vec4 levelMax;
uniform vec4 gamma;
uniform int hueOffset;
uniform int saturation;
uniform int blendMode;
uniform float alpha;

vec3 RgbToHsv(vec3 c) {
    float maxC = max(c.r, max(c.g, c.b));
    float minC = min(c.r, min(c.g, c.b));
    float delta = maxC - minC;
    float h = 0.0;
    if (delta > 0.0) {
        if (maxC == c.r)
            h = mod((c.g - c.b) / delta, 6.0);
        else if (maxC == c.g)
            h = (c.b - c.r) / delta + 2.0;
        else
            h = (c.r - c.g) / delta + 4.0;
    }
    float s = maxC > 0.0 ? delta / maxC : 0.0;
    return vec3(h * 60.0, s, maxC);
}

vec3 HsvToRgb(vec3 hsv) {
    float h = mod(hsv.x, 360.0) / 60.0;
    float c = hsv.z * hsv.y;
    float x = c * (1.0 - abs(mod(h, 2.0) - 1.0));
    vec3 rgb;
    if (h < 1.0)
        rgb = vec3(c, x, 0.0);
    else if (h < 2.0)
        rgb = vec3(x, c, 0.0);
    else if (h < 3.0)
        rgb = vec3(0.0, c, x);
    else if (h < 4.0)
        rgb = vec3(0.0, x, c);
    else if (h < 5.0)
        rgb = vec3(x, 0.0, c);
    else
        rgb = vec3(c, 0.0, x);
    return rgb + vec3(hsv.z - c);
}

void main() {
    vec4 texel = texture2D(textureImage, gl_TexCoord[0].st);
    vec3 c = texel.rgb;
    if (levelMin.x != 0.0 || levelMax.x != 1.0) {
        float range = levelMax.x - levelMin.x;
        c = range > 0.0 ? clamp((c - levelMin.rgb) / range, 0.0, 1.0) : step(levelMin.rgb, c);
    }
    if (gamma.x != 1.0 && gamma.x > 0.0) c = pow(max(c, vec3(0.0)), vec3(1.0 / gamma.x));
    if (hueOffset != 0 || saturation != 0) {
        vec3 hsv = RgbToHsv(clamp(c, 0.0, 1.0));
        hsv.x += float(hueOffset);
        hsv.y = clamp(hsv.y * (1.0 + float(saturation) / 100.0), 0.0, 1.0);
        c = HsvToRgb(hsv);
    }
    if (blendMode == 1)
        gl_FragColor = vec4(c * alpha, texel.a * alpha);
    else
        gl_FragColor = vec4(c, texel.a * alpha);
}
