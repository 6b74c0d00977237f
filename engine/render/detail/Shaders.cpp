/*
 * Holds the GLSL text for the surface, sky and overlay programs. The sky macro goes ahead of both
 * the surface and the sky fragment source, so fog and horizon come from the same uniforms and
 * glow. Attribute names must match those ShaderProgram binds, and uniform names those the passes
 * set. The surface fragment source is cut down by the defines TEXTURED, LIGHT_MAPPED, RIPPLED, LIT
 * and ADDITIVE. Its fog rises from 0 at distance u_fog.x to 1 at u_fog.y, eased by f * (2 - f), so
 * halfway gives 0.75.
 */
#include "engine/render/detail/Shaders.hpp"

namespace engine::shaders {

namespace {

// Shared by the sky and the fog, so far ground fades into exactly the sky behind it.
#define ENGINE_SKY_FUNCTION                                                                        \
    "uniform vec3 u_sun_dir;\n"                                                                    \
    "uniform vec4 u_sun_color;\n"                                                                  \
    "uniform vec4 u_horizon;\n"                                                                    \
    "uniform vec4 u_zenith;\n"                                                                     \
    "float sun_glow(vec3 dir) {\n"                                                                 \
    "    float g = max(dot(dir, u_sun_dir), 0.0);\n"                                               \
    "    float g2 = g * g;\n"                                                                      \
    "    return g2 * g2 * g2;\n"                                                                   \
    "}\n"                                                                                          \
    "vec3 sky(vec3 dir) {\n"                                                                       \
    "    float up = clamp(dir.y, 0.0, 1.0);\n"                                                     \
    "    vec3 c = mix(u_horizon.rgb, u_zenith.rgb, pow(up, 0.55));\n"                              \
    "    float g = max(dot(dir, u_sun_dir), 0.0);\n"                                               \
    "    return c + u_sun_color.rgb * (0.35 * sun_glow(dir) + smoothstep(0.9992, 0.9996, g));\n"   \
    "}\n"                                                                                          \
    "vec3 fog_colour(vec3 level_dir) {\n"                                                          \
    "    return u_horizon.rgb + u_sun_color.rgb * (0.35 * sun_glow(level_dir));\n"                 \
    "}\n"

} // namespace

// Goes through world space and passes that position on, because the fragment stage derives the
// ripple, the fog and the normal from it. Vertices carry no normal: crossing the screen
// derivatives of v_world gives one flat normal per triangle, turned toward the eye. Merged batches
// and particles are in world space already and come with an identity u_model.
const char* const surface_vertex = R"(
uniform mat4 u_view_proj;
uniform mat4 u_model;
in vec3 a_position;
in vec4 a_color;
in vec2 a_uv;
out vec3 v_world;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_view_proj * world;
}
)";

// Built once per set of the features a material uses (SurfacePass): a
// software rasteriser pays for every texture read and branch on every pixel.
const char* const surface_fragment = ENGINE_SKY_FUNCTION R"(
uniform vec3 u_camera;
uniform vec4 u_tint;
uniform vec4 u_emission;
uniform vec2 u_main_offset;
uniform vec2 u_light_offset;
uniform float u_bump;
uniform float u_time;
uniform vec4 u_ambient_sky;
uniform vec4 u_ambient_ground;
uniform vec2 u_fog;
uniform sampler2D u_main_tex;
uniform sampler2D u_light_tex;
in vec3 v_world;
in vec4 v_color;
in vec2 v_uv;
out vec4 frag;
void main() {
    vec3 to_eye = u_camera - v_world;
    vec4 albedo = v_color * u_tint;
    float ripple = 0.0;
#ifdef RIPPLED
    float k = u_bump / 200.0;
    ripple = k * pow(0.5 + 0.5 * sin(dot(v_world, vec3(0.13, 0.09, 0.11)) + u_time * 3.0), 6.0);
#endif
#ifdef TEXTURED
    vec2 uv = v_uv + u_main_offset;
#ifdef RIPPLED
    uv += 0.04 * k * vec2(sin(v_world.y * 0.21 + u_time * 2.3), cos(v_world.x * 0.17 + u_time * 1.9));
#endif
    albedo *= texture(u_main_tex, uv);
#endif
#ifdef LIT
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(n, to_eye) < 0.0) n = -n;
    vec3 ambient = mix(u_ambient_ground.rgb, u_ambient_sky.rgb, n.y * 0.5 + 0.5);
    vec3 c = albedo.rgb * (ambient + u_sun_color.rgb * max(dot(n, u_sun_dir), 0.0));
#else
    vec3 c = albedo.rgb;
#endif
    c += u_emission.rgb + ripple;
#ifdef LIGHT_MAPPED
    c += texture(u_light_tex, v_uv + u_light_offset).rgb;
#endif

    float d = length(to_eye);
    float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    f = f * (2.0 - f);
    // Added light fades to nothing in fog; covering colours fade into the sky.
#ifdef ADDITIVE
    c *= 1.0 - f;
#else
    vec3 dir = -to_eye / max(d, 1e-4);
    c = mix(c, fog_colour(vec3(dir.x, 0.0, dir.z)), f);
#endif
    frag = vec4(c, clamp(albedo.a + ripple, 0.0, 1.0));
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle
// whose overhang lies outside the screen. Each unprojected point is divided by its own w before
// the subtraction, as a perspective inverse leaves w different at the two planes. With z equal to
// w the depth comes out as 1.
const char* const sky_vertex = R"(
uniform mat4 u_inverse_view_proj;
out vec3 v_dir;
void main() {
    // One triangle covering the screen, drawn at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray; across the screen it changes linearly for perspective and
    // orthographic cameras, so only its length is left to the pixels.
    vec4 near_point = u_inverse_view_proj * vec4(p, -1.0, 1.0);
    vec4 far_point = u_inverse_view_proj * vec4(p, 1.0, 1.0);
    v_dir = far_point.xyz / far_point.w - near_point.xyz / near_point.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Interpolation changes the length of v_dir, while sky() reads dir.y and the dot product with the
// sun as if the length were 1, so it is normalized per pixel. Directions below the horizon keep
// the horizon colour. The glow is that dot product to the sixth power, and the sun's disc fades in
// between 0.9992 and 0.9996.
const char* const sky_fragment = ENGINE_SKY_FUNCTION R"(
in vec3 v_dir;
out vec4 frag;
void main() {
    frag = vec4(sky(normalize(v_dir)), 1.0);
}
)";

// Maps (0, 0) to the bottom left corner and u_screen to the top right, with y up: on an 800 by 600
// screen, (400, 150) becomes (0, -0.5). The z of a_position is not used.
const char* const overlay_vertex = R"(
uniform vec2 u_screen;
in vec3 a_position;
in vec4 a_color;
in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position.xy / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour and alpha are both multiplied by the texel, so a flat white texture leaves the vertex
// colour as it is. OverlayPass relies on this to draw untextured batches with the same program.
const char* const overlay_fragment = R"(
uniform sampler2D u_texture;
in vec4 v_color;
in vec2 v_uv;
out vec4 frag;
void main() {
    frag = v_color * texture(u_texture, v_uv);
}
)";

} // namespace engine::shaders
