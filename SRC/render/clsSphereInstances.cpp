// clsSphereInstances.cpp -- lit spheres by instanced draws of the shared
// sphere's mesh.
#include "render/clsSphereInstances.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "render/glsl.h"
#include "view/clsSphere.h"

namespace {

// Where each sphere's centre (xyz) and radius (w) come in.
constexpr GLuint kInstanceLocation = 6;
// The names here and below must match the attributes declared in the generated shader text, or the
// bound locations have no effect.
constexpr const char* kInstanceName = "kSphereInstance";
// Where a sphere's own ambient, diffuse and specular materials come in.
constexpr GLuint kMaterialLocation = 7;
constexpr const char* kMaterialNames[3] = {"kSphereAmbient", "kSphereDiffuse", "kSphereSpecular"};

// Fills an empty program from vertex source and an optional existing fragment shader; with
// fragment 0 the fixed-function fragment stage is used. On failure the log is printed and the
// program is left for CachedProgram to delete.
bool CompileAndLink(GLuint program, const std::string& vertexSource, GLuint fragment) {
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLchar* text = vertexSource.c_str();
    glShaderSource(vertex, 1, &text, nullptr);
    glCompileShader(vertex);
    GLint ok = GL_FALSE;
    glGetShaderiv(vertex, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        printShaderInfoLog(vertex);
        glDeleteShader(vertex);
        return false;
    }
    glAttachShader(program, vertex);
    if (fragment != 0) glAttachShader(program, fragment);
    // Locations take effect at the next link, so they are bound before it. Binding a name the
    // source does not declare is harmless, which lets one routine serve sources with and without
    // own materials.
    glBindAttribLocation(program, kInstanceLocation, kInstanceName);
    for (int k = 0; k < 3; ++k) glBindAttribLocation(program, kMaterialLocation + k, kMaterialNames[k]);
    glLinkProgram(program);
    glDeleteShader(vertex);  // lives on while attached
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) printProgramInfoLog(program);
    return ok == GL_TRUE;
}

// A program cached by its key; 0 (kept, so it is not tried again) when it
// cannot be made.
template <class Make>
GLuint CachedProgram(const std::string& key, Make make) {
    // The cache belongs to the shared sphere, so GpCSphere must exist here; Draw makes sure of it
    // through Available.
    auto& cache = GpCSphere->mInstancePrograms;
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    GLuint program = glCreateProgram();
    if (!make(program)) {
        glDeleteProgram(program);
        program = 0;
    }
    cache[key] = program;
    return program;
}

// The fixed-function lighting (one front material, single colour, no
// two-sided lighting) of the enabled lights, each written out for its
// kind, as the GL computes it per vertex; fog and clip planes see the eye
// position.
std::string FixedFunctionSource(const std::string& lights, bool localViewer, bool ownMaterial) {
    // Version 120 still offers the built-in matrices, lights and materials, so the program follows
    // the GL state without uniforms of its own. A negative radius mirrors the sphere through its
    // centre, which is why the normal is turned round as well.
    std::string s =
        "#version 120\n"
        "attribute vec4 kSphereInstance;\n";
    if (ownMaterial)
        s += "attribute vec4 kSphereAmbient;\n"
             "attribute vec4 kSphereDiffuse;\n"
             "attribute vec4 kSphereSpecular;\n";
    s +=
        "void main() {\n"
        "    vec4 world = vec4(kSphereInstance.xyz + kSphereInstance.w * gl_Vertex.xyz, 1.0);\n"
        "    vec4 eye = gl_ModelViewMatrix * world;\n"
        "    vec3 normal = normalize(gl_NormalMatrix * (kSphereInstance.w < 0.0 ? -gl_Normal : gl_Normal));\n"
        "    vec3 position = eye.xyz / eye.w;\n";
    s += localViewer ? "    vec3 toEye = normalize(-position);\n" : "    vec3 toEye = vec3(0.0, 0.0, 1.0);\n";
    // The built-in sceneColor already contains the ambient colour of the one GL material, so with
    // own materials the sum is formed by hand. Emission and shininess still come from the GL
    // material in both cases.
    s += ownMaterial ? "    vec4 colour = gl_FrontMaterial.emission + gl_LightModel.ambient * kSphereAmbient;\n"
                     : "    vec4 colour = gl_FrontLightModelProduct.sceneColor;\n";
    for (size_t i = 0; i < lights.size(); ++i) {
        const char kind = lights[i];
        // A light that is off adds no code but keeps its place in the string, so i remains the GL
        // light number: "d-s" writes blocks for lights 0 and 2.
        if (kind == '-') continue;
        char block[1600];
        const int n = static_cast<int>(i);
        // AMBIENT, DIFFUSE, SPECULAR, SPOT and LIGHT are marks that the replacements below fill
        // in. A directional light gets neither attenuation nor the SPOT mark.
        std::snprintf(block, sizeof block,
                      "    {\n"
                      "        vec3 toLight;\n"
                      "        float attenuation = 1.0;\n"
                      "%s"
                      "        float diffuse = max(dot(normal, toLight), 0.0);\n"
                      "        vec3 halfway = normalize(toLight + toEye);\n"
                      "        float specular = diffuse > 0.0 ? pow(max(dot(normal, halfway), 0.0), gl_FrontMaterial.shininess) : 0.0;\n"
                      "        colour += attenuation * (AMBIENT + diffuse * DIFFUSE + specular * SPECULAR);\n"
                      "    }\n",
                      kind == 'd'
                          ? "        toLight = normalize(gl_LightSource[LIGHT].position.xyz);\n"
                          : "        vec3 d = gl_LightSource[LIGHT].position.xyz / gl_LightSource[LIGHT].position.w - position;\n"
                            "        float distance = length(d);\n"
                            "        toLight = d / distance;\n"
                            "        attenuation = 1.0 / (gl_LightSource[LIGHT].constantAttenuation + gl_LightSource[LIGHT].linearAttenuation * distance + gl_LightSource[LIGHT].quadraticAttenuation * distance * distance);\n"
                            "SPOT");
        std::string text = block;
        const std::string light = "gl_LightSource[" + std::to_string(n) + "].";
        const std::string product = "gl_FrontLightProduct[" + std::to_string(n) + "].";
        const struct {
            const char* mark;
            std::string text;
        } terms[3] = {{"AMBIENT", ownMaterial ? "kSphereAmbient * " + light + "ambient" : product + "ambient"},
                      {"DIFFUSE", ownMaterial ? "kSphereDiffuse * " + light + "diffuse" : product + "diffuse"},
                      {"SPECULAR", ownMaterial ? "kSphereSpecular * " + light + "specular" : product + "specular"}};
        // The inserted texts hold these words only in lower or mixed case, so a replacement never
        // creates a new match and the search ends.
        for (const auto& term : terms)
            for (size_t at; (at = text.find(term.mark)) != std::string::npos;)
                text.replace(at, std::strlen(term.mark), term.text);
        const std::string spot =
            kind == 's' ? "        {\n"
                          "            float c = dot(-toLight, normalize(gl_LightSource[LIGHT].spotDirection));\n"
                          "            attenuation *= c < gl_LightSource[LIGHT].spotCosCutoff ? 0.0 : pow(max(c, 0.0), gl_LightSource[LIGHT].spotExponent);\n"
                          "        }\n"
                        : "";
        // Must come before the LIGHT replacement, because the spot text brings further LIGHT marks
        // with it.
        for (size_t at; (at = text.find("SPOT")) != std::string::npos;) text.replace(at, 4, spot);
        // The search includes the bracket but replaces only five characters, so the bracket
        // survives: for light 2, gl_LightSource[LIGHT] becomes gl_LightSource[2].
        for (size_t at; (at = text.find("LIGHT]")) != std::string::npos;) text.replace(at, 5, std::to_string(n));
        s += text;
    }
    // As in fixed-function lighting, the alpha is the diffuse material's and is not affected by
    // the lights.
    s += ownMaterial ? "    gl_FrontColor = vec4(clamp(colour.rgb, 0.0, 1.0), kSphereDiffuse.a);\n"
                     : "    gl_FrontColor = vec4(clamp(colour.rgb, 0.0, 1.0), gl_FrontMaterial.diffuse.a);\n";
    // With a vertex shader active the GL no longer derives these itself: clip planes need
    // gl_ClipVertex in eye space, and fog needs its distance written.
    s += "    gl_ClipVertex = eye;\n"
         "    gl_FogFragCoord = abs(position.z);\n"
         "    gl_Position = gl_ModelViewProjectionMatrix * world;\n"
         "}\n";
    return s;
}

// The enabled lights, one character each: '-' off, 'd' directional, 'p'
// positional, 's' spot; empty when the light model is one the program
// does not compute.
std::string LightSet(bool& localViewer) {
    GLint twoSide = 0, colourControl = GL_SINGLE_COLOR, local = 0, count = 8;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &colourControl);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &local);
    glGetIntegerv(GL_MAX_LIGHTS, &count);
    // The generated program has one front material and a single colour, and does not follow
    // glColor, so these states are refused with an empty string. All lights off is not a refusal:
    // it gives "--------" and a sphere with ambient and emission only.
    if (twoSide != 0 || colourControl != GL_SINGLE_COLOR || glIsEnabled(GL_COLOR_MATERIAL)) return "";
    localViewer = local != 0;
    std::string lights;
    for (int i = 0; i < count && i < 8; ++i) {
        const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
        if (!glIsEnabled(light)) {
            lights += '-';
            continue;
        }
        GLfloat position[4] = {0, 0, 1, 0};
        GLfloat cutoff = 180;
        glGetLightfv(light, GL_POSITION, position);
        glGetLightfv(light, GL_SPOT_CUTOFF, &cutoff);
        // A w of 0 marks a direction instead of a place and is tested first, so the cutoff matters
        // only for positional lights. There 180 degrees means light in all directions.
        lights += position[3] == 0.0f ? 'd' : cutoff != 180.0f ? 's' : 'p';
    }
    return lights;
}

// The vertex stage of a lighting program with the unit sphere moved to
// each sphere's centre and radius: its own source with the vertex, normal
// and fixed transform taken from there.
std::string InstancedSourceOf(const std::string& source) {
    // The two functions stand before the macros, so inside them gl_Vertex and gl_Normal still mean
    // the real mesh attributes. In the source that follows, the same names give the moved and
    // scaled sphere, so the program's own main needs no change.
    static const char* kPreamble =
        "attribute vec4 kSphereInstance;\n"
        "vec4 kSphereVertex() { return vec4(kSphereInstance.xyz + kSphereInstance.w * gl_Vertex.xyz, 1.0); }\n"
        "vec3 kSphereNormal() { return kSphereInstance.w < 0.0 ? -gl_Normal : gl_Normal; }\n"
        "#define gl_Vertex kSphereVertex()\n"
        "#define gl_Normal kSphereNormal()\n"
        "#define ftransform() (gl_ModelViewProjectionMatrix * kSphereVertex())\n";
    // After the #version line (which must come first), else at the start.
    size_t at = 0;
    const size_t version = source.find("#version");
    if (version != std::string::npos) {
        const size_t end = source.find('\n', version);
        // For "#version 120" and a newline the preamble goes in at offset 13, the start of the
        // second line.
        at = end == std::string::npos ? source.size() : end + 1;
    }
    std::string out = source;
    out.insert(at, kPreamble);
    return out;
}

// The instanced variant of the program current now, with the values of
// its plain int and float uniforms copied over; 0 when it cannot be made.
GLuint VariantOf(GLuint original) {
    // Returns with the variant in use, because glUniform writes to the current program; Draw
    // restores the original afterwards. The fragment shader object is shared with the original,
    // while the vertex shader is rebuilt from its source.
    GLuint shaders[8] = {};
    GLsizei count = 0;
    glGetAttachedShaders(original, 8, &count, shaders);
    GLuint vertex = 0, fragment = 0;
    for (int i = 0; i < count; ++i) {
        GLint type = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        // A second shader of the same stage also falls through to the refusal, since only one
        // vertex source can be rewritten.
        if (type == GL_VERTEX_SHADER && vertex == 0) vertex = shaders[i];
        else if (type == GL_FRAGMENT_SHADER && fragment == 0) fragment = shaders[i];
        else return 0;  // more stages than a vertex and a fragment shader
    }
    if (vertex == 0) return 0;
    GLint length = 0;
    // The length counts the closing null character and is 0 without source; the buffer always has
    // at least one zero byte, so the string below is terminated.
    glGetShaderiv(vertex, GL_SHADER_SOURCE_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), 0);
    if (length > 0) glGetShaderSource(vertex, length, nullptr, text.data());
    const std::string source(text.data());
    // The source is part of the key because the GL may give the number of a deleted program to a
    // new one; a different vertex source then gets its own variant.
    const GLuint program = CachedProgram("program:" + std::to_string(original) + ":" + source, [&](GLuint p) {
        return CompileAndLink(p, InstancedSourceOf(source), fragment);
    });
    if (program == 0) return 0;
    // Uniform values of the original (light count, fog mode, ...).
    GLint uniforms = 0;
    // Copied at each call, even for a cached variant, because the original's values may have
    // changed since the last draw.
    glGetProgramiv(original, GL_ACTIVE_UNIFORMS, &uniforms);
    glUseProgram(program);
    for (GLint u = 0; u < uniforms; ++u) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(original, static_cast<GLuint>(u), sizeof name, nullptr, &size, &type, name);
        // Built-in gl_ uniforms follow the GL state by themselves. Arrays, like the vector, matrix
        // and sampler types below, are not copied and keep the variant's own values.
        if (std::strncmp(name, "gl_", 3) == 0 || size != 1) continue;
        const GLint from = glGetUniformLocation(original, name);
        const GLint to = glGetUniformLocation(program, name);
        // A location of -1 means that the name cannot be set in one of the two programs, so there
        // is nothing to carry over.
        if (from < 0 || to < 0) continue;
        if (type == GL_INT || type == GL_BOOL) {
            GLint v = 0;
            glGetUniformiv(original, from, &v);
            glUniform1i(to, v);
        } else if (type == GL_FLOAT) {
            GLfloat v = 0;
            glGetUniformfv(original, from, &v);
            glUniform1f(to, v);
        }
    }
    return program;
}

}  // namespace

bool SphereInstances_cls::msbOff = false;
// Counts every call of Draw, including those that are refused or have nothing to draw.
long SphereInstances_cls::msCalls = 0;

// The version is read at the first call that finds msbOff false and kept for the process, so a
// context must be current by then; a null version string counts as 0.0 and rules instancing out
// for good.
bool SphereInstances_cls::Available() {
    if (msbOff) return false;
    static int instancing = -1;  // the context's version, once
    if (instancing < 0) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        int major = 0, minor = 0;
        if (version != nullptr) std::sscanf(version, "%d.%d", &major, &minor);
        // Per-instance attribute divisors are core from OpenGL 3.3: "3.3" and "4.0" pass, "3.2"
        // and "2.1" do not.
        instancing = major > 3 || (major == 3 && minor >= 3) ? 1 : 0;
    }
    if (instancing == 0 || GpCSphere == nullptr || !GpCSphere->mbInitialized) return false;
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // Selection and feedback modes are refused; only normal rendering goes through instances.
    return mode == GL_RENDER;
}

// Every false return comes before the first draw call, so the caller can draw the same spheres
// another way without doubling any. True also covers an empty set and a drawing stopped early by
// between. The GL program, buffer bindings and client arrays are put back before returning.
bool SphereInstances_cls::Draw(int level, int n, const ArrayAndIndex_cls* order, const float (*positions)[3],
                               float centreFactor, const float* radii, float scale, int run,
                               const std::function<bool(int)>& between,
                               const std::function<void(int, float*)>& material) {
    ++msCalls;
    if (!Available() || order == nullptr || positions == nullptr) return false;
    if (n <= 0) return true;
    // A run of 0 or less would keep the drawing loop from advancing.
    if (run < 1) run = 1;

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    GLuint program = 0;
    const bool ownMaterial = static_cast<bool>(material);
    if (current != 0) {
        if (ownMaterial) return false;  // the programs read one material
        program = VariantOf(static_cast<GLuint>(current));
    } else {
        bool localViewer = false;
        const std::string lights = LightSet(localViewer);
        if (lights.empty()) return false;
        // The key holds just what changes the generated text, for example
        // "fixed:d-------:infinite:one". Light positions and colours are read from GL state at
        // draw time, so changing them needs no new program.
        const std::string key = "fixed:" + lights + (localViewer ? ":local" : ":infinite") +
                                (ownMaterial ? ":own" : ":one");
        program = CachedProgram(key, [&](GLuint p) {
            return CompileAndLink(p, FixedFunctionSource(lights, localViewer, ownMaterial), 0);
        });
    }
    if (program == 0) {
        if (current != 0) glUseProgram(static_cast<GLuint>(current));
        return false;
    }

    // Saves the array pointers and enables that the mesh setup below overwrites; the two buffer
    // bindings are read separately and restored by hand.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    GLint arrayBinding = 0, elementBinding = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBinding);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBinding);

    // Centre and radius of every sphere, in drawing order.
    if (GpCSphere->mInstanceBuffer == 0) glGenBuffers(1, &GpCSphere->mInstanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, GpCSphere->mInstanceBuffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(n) * 4 * static_cast<GLsizeiptr>(sizeof(float));
    // Null data gives the buffer fresh storage, so writing need not wait for draws still using the
    // old contents. Each sphere takes 16 bytes: 1000 spheres need 16000, and 48000 for own
    // materials.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    auto* out = static_cast<float*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes,
                                                     GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    bool drawn = out != nullptr;
    if (out != nullptr) {
        for (int i = 0; i < n; ++i, out += 4) {
            const int p = order[i].mIndex;
            // centreFactor applies to the centres alone; the radius has its own scale, and is the
            // scale itself when radii is null.
            out[0] = positions[p][0] * centreFactor;
            out[1] = positions[p][1] * centreFactor;
            out[2] = positions[p][2] * centreFactor;
            out[3] = radii != nullptr ? scale * radii[p] : scale;
        }
        // Unmapping can report that the contents were lost; the spheres are then not drawn from
        // them.
        drawn = glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
    }
    // The spheres' own materials (12 floats each), when they have them.
    if (drawn && ownMaterial) {
        if (GpCSphere->mMaterialBuffer == 0) glGenBuffers(1, &GpCSphere->mMaterialBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, GpCSphere->mMaterialBuffer);
        const GLsizeiptr materialBytes = 3 * bytes;
        glBufferData(GL_ARRAY_BUFFER, materialBytes, nullptr, GL_STREAM_DRAW);
        auto* m = static_cast<float*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, materialBytes,
                                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        drawn = m != nullptr;
        if (m != nullptr) {
            // The callback gets the entry's place in the order, not the particle index. It must
            // write all 12 floats, ambient, diffuse and specular with four each, because the new
            // storage holds undefined values.
            for (int i = 0; i < n; ++i) material(i, m + 12 * static_cast<size_t>(i));
            drawn = glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
        }
    }
    int indexCount = 0;
    // The index buffer has to be bound after this call, since the draw below passes a null pointer
    // as the offset into it.
    if (drawn) drawn = GpCSphere->BindMesh(level, indexCount);
    if (drawn) {
        glUseProgram(program);
        glBindBuffer(GL_ARRAY_BUFFER, GpCSphere->mAMeshBuffer[level][0]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        // A mesh vertex is six floats, position then normal, so the stride is 24 bytes and the
        // normal starts at byte 12.
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), nullptr);
        glNormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
        const int attributes = ownMaterial ? 4 : 1;
        for (int k = 0; k < attributes; ++k) {
            glEnableVertexAttribArray(kInstanceLocation + k);
            // A divisor of 1 advances the attribute once per sphere instead of once per mesh
            // vertex. Own materials use locations 7 to 9 beside the centre's 6.
            glVertexAttribDivisor(kInstanceLocation + k, 1);
        }
        // Each run moves the attribute offsets to its first sphere. With n = 1000 and run = 300
        // the starts are 0, 300, 600 and 900, the last with 100 spheres; start 300 lies at byte
        // 4800 of the centres and 14400 of the materials.
        for (int start = 0; start < n; start += run) {
            const int count = std::min(run, n - start);
            const size_t at = static_cast<size_t>(start) * 4 * sizeof(float);
            // An attribute pointer remembers the buffer bound when it is set, so each buffer is
            // bound again just before its pointers.
            glBindBuffer(GL_ARRAY_BUFFER, GpCSphere->mInstanceBuffer);
            glVertexAttribPointer(kInstanceLocation, 4, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(at));
            if (ownMaterial) {
                glBindBuffer(GL_ARRAY_BUFFER, GpCSphere->mMaterialBuffer);
                for (int k = 0; k < 3; ++k)
                    glVertexAttribPointer(kMaterialLocation + k, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                          reinterpret_cast<const void*>(3 * at + 4 * sizeof(float) * k));
            }
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
            // between receives the number of spheres drawn so far, also after the last run, and
            // ends the drawing by returning true.
            if (between && between(start + count)) break;
        }
        for (int k = 0; k < attributes; ++k) {
            // The divisor belongs to the location, not to the program, so leaving it at 1 would
            // make later draws that use the location step per instance.
            glVertexAttribDivisor(kInstanceLocation + k, 0);
            glDisableVertexAttribArray(kInstanceLocation + k);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBinding));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBinding));
    glPopClientAttrib();
    // A current of 0 returns to the fixed-function pipeline.
    glUseProgram(static_cast<GLuint>(current));
    return drawn;
}
