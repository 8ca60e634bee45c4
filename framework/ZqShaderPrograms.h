/*
 * Holds a vertex and a pixel program for each of three shaders: sprite, standard and effect.
 * Vertex programs place the vertex and pass on values that the pixel program of the same pair
 * picks up by name and type, so both must change together. The cbCamera, cbLight and cbPerObject
 * blocks repeat the C++ structs of those names, and a field moved on one side only would shift
 * what the shader reads. Block text used more than once is kept in macros, undefined at the end so
 * that they do not reach the including files.
 */
#pragma once
// The shader programs, embedded as GLSL 330 text: the platform layer compiles
// them where the Windows build handed over compiled bytecode. "// slot" lines tie
// each block and texture to the register the C++ side binds it at; attributes are
// named after their input-layout semantic and index.

// Row vector times matrix, matrices as they stand in memory (row-major blocks).
inline constexpr char kSpriteVertexProgram[] = R"(#version 330 core
// slot cbSprite b0
// slot cbProjection b1
layout(std140, row_major) uniform cbSprite {
    mat4 g_mTransform;
    vec4 g_color;
};
layout(std140, row_major) uniform cbProjection {
    mat4 g_mProj;
};
in vec4 POSITION0;
in vec2 TEXCOORD0;
out vec2 vTexcoord0;
void main() {
    gl_Position = (POSITION0 * g_mTransform) * g_mProj;
    vTexcoord0 = TEXCOORD0;
}
)";

// The alpha test looks at the texel's own alpha, before the colour scales it.
inline constexpr char kSpritePixelProgram[] = R"(#version 330 core
// slot cbSprite b0
// slot cbProjection b1
// slot g_inputTex t0 s0
layout(std140, row_major) uniform cbSprite {
    mat4 g_mTransform;
    vec4 g_color;
};
uniform sampler2D g_inputTex;
in vec2 vTexcoord0;
out vec4 SV_Target;
void main() {
    vec4 t = texture(g_inputTex, vTexcoord0);
    if (t.a < 0.1) discard;
    SV_Target = t * g_color;
}
)";

// Expands to string literals that the compiler joins with their neighbours into one program text.
// The offsets equal those of the C++ struct: matrices at 0 and 64, g_CamPos at 128, the fog switch
// at 140, the fog colour at 144 and the density at 156.
#define ZQ_CAMERA_BLOCK                                                 \
    "layout(std140, row_major) uniform cbCamera {\n"                    \
    "    mat4 g_mV;\n"                                                  \
    "    mat4 g_mP;\n"                                                  \
    "    vec3 g_CamPos;\n"                                              \
    "    int g_DistanceFogEnable;\n"                                    \
    "    vec3 g_DistanceFogColor;\n"                                    \
    "    float g_DistanceFogDensity;\n"                                 \
    "};\n"

// Used by both standard programs, since GLSL demands that a block of the same name be declared
// alike in all linked stages. The switch sits at offset 80, and std140 rounds the block up to 96
// bytes.
#define ZQ_OBJECT_BLOCK                                                 \
    "layout(std140, row_major) uniform cbObject {\n"                    \
    "    mat4 g_mW;\n"                                                  \
    "    vec2 g_UVOffset;\n"                                            \
    "    vec2 g_UVTiling;\n"                                            \
    "    int g_LightEnable;\n"                                          \
    "};\n"

// Passes on the texture coordinate, the world normal and the world position, in that order. A
// coordinate of 0.5 with tiling 2 and offset 0.25 becomes 1.25. The normal goes through the upper
// 3x3 part of the matrix only, so that moving an object does not tilt it.
inline constexpr char kStandardVertexProgram[] =
    "#version 330 core\n"
    "// slot cbObject b0\n"
    "// slot cbCamera b7\n"
    ZQ_OBJECT_BLOCK
    ZQ_CAMERA_BLOCK
    R"(in vec4 POSITION0;
in vec2 TEXCOORD0;
in vec3 NORMAL0;
out vec2 vTexcoord0;
out vec3 vTexcoord1;
out vec3 vTexcoord2;
void main() {
    vec4 w = POSITION0 * g_mW;
    gl_Position = (w * g_mV) * g_mP;
    vTexcoord0 = TEXCOORD0 * g_UVTiling + g_UVOffset;
    vTexcoord1 = normalize(NORMAL0 * mat3(g_mW));
    vTexcoord2 = w.xyz;
}
)";

// Metalness m splits the base colour: at 0 it is all diffuse with a 0.04 highlight, at 1 the
// diffuse part vanishes and the highlight takes the base colour. Roughness r sets the highlight's
// exponent to 2^(13 * (1 - r)), so 1 at r = 1 and 8192 at r = 0. The factors 0.3183 and 0.1592 are
// 1/pi and 1/(2 pi). Fog also covers unlit pixels: at distance 1000 and density 0.001, f is e^-1,
// so about 37 percent of the colour remains. Alpha comes from the base alone.
inline constexpr char kStandardPixelProgram[] =
    "#version 330 core\n"
    "// slot cbObject b0\n"
    "// slot cbMaterial b1\n"
    "// slot cbCamera b7\n"
    "// slot cbLight b8\n"
    "// slot g_baseTex t0 s0\n"
    "// slot g_emissiveTex t1 s0\n"
    "// slot g_mrTex t2 s0\n"
    ZQ_OBJECT_BLOCK
    ZQ_CAMERA_BLOCK
    R"(struct Material {
    vec4 BaseColor;
    vec3 Emissive;
    float Metallic;
    float Roughness;
};
layout(std140, row_major) uniform cbMaterial {
    Material g_Material;
};
layout(std140, row_major) uniform cbLight {
    vec3 g_AmbientLight;
    vec3 g_DL_Dir;
    vec3 g_DL_Color;
};
uniform sampler2D g_baseTex;
uniform sampler2D g_emissiveTex;
uniform sampler2D g_mrTex;
in vec2 vTexcoord0;
in vec3 vTexcoord1;
in vec3 vTexcoord2;
out vec4 SV_Target;
void main() {
    vec3 N = normalize(vTexcoord1);
    vec3 P = vTexcoord2;
    vec2 uv = vTexcoord0;
    float d = distance(P, g_CamPos);
    vec4 base = texture(g_baseTex, uv) * g_Material.BaseColor;
    vec3 colour;
    if (g_LightEnable != 0) {
        vec4 mr = texture(g_mrTex, uv);
        float m = mr.b * g_Material.Metallic;
        float r = mr.g * g_Material.Roughness;
        vec3 diffuseColour = base.rgb * (1.0 - m);
        vec3 F0 = 0.04 + m * (base.rgb - 0.04);
        vec3 L = -g_DL_Dir;
        vec3 diffuseLight = clamp(dot(N, L), 0.0, 1.0) * 0.31830987 * g_DL_Color;
        float s = exp2(13.0 * (1.0 - r));
        vec3 V = (g_CamPos - P) / d;
        vec3 H = normalize(V + L);
        vec3 specular = F0 * g_DL_Color * pow(clamp(dot(N, H), 0.0, 1.0), s) * (s + 2.0) * 0.15915494;
        colour = g_AmbientLight * base.rgb + diffuseLight * diffuseColour + specular +
                 texture(g_emissiveTex, uv).rgb * g_Material.Emissive;
    } else {
        colour = base.rgb;
    }
    if (g_DistanceFogEnable != 0) {
        float f = min(exp(-d * g_DistanceFogDensity), 1.0);
        colour = g_DistanceFogColor + f * (colour - g_DistanceFogColor);
    }
    SV_Target = vec4(colour, base.a);
}
)";

// Applies world, view and projection in that order, as row vectors require. The vertex colour
// travels unchanged in vTexcoord1, which is a vec4 here but a vec3 in the standard pair, so
// programs of the two pairs cannot be mixed.
inline constexpr char kEffectVertexProgram[] =
    "#version 330 core\n"
    "// slot cbPerObject b0\n"
    "// slot cbCamera b7\n"
    ZQ_CAMERA_BLOCK
    R"(layout(std140, row_major) uniform cbPerObject {
    mat4 g_mW;
    vec2 g_UVOffset;
    vec2 g_UVTiling;
};
in vec4 POSITION0;
in vec2 TEXCOORD0;
in vec4 COLOR0;
out vec2 vTexcoord0;
out vec4 vTexcoord1;
void main() {
    gl_Position = ((POSITION0 * g_mW) * g_mV) * g_mP;
    vTexcoord0 = TEXCOORD0 * g_UVTiling + g_UVOffset;
    vTexcoord1 = COLOR0;
}
)";

// The vertex colour scales the texel in all four channels, alpha included. Unlike the sprite
// program it discards nothing, so even fully transparent pixels reach blending and the depth
// buffer.
inline constexpr char kEffectPixelProgram[] = R"(#version 330 core
// slot g_tex t0 s0
uniform sampler2D g_tex;
in vec2 vTexcoord0;
in vec4 vTexcoord1;
out vec4 SV_Target;
void main() {
    SV_Target = texture(g_tex, vTexcoord0) * vTexcoord1;
}
)";

#undef ZQ_CAMERA_BLOCK
#undef ZQ_OBJECT_BLOCK
