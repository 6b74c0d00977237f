#include "engine/render/detail/Shaders.hpp"

namespace engine::shaders {

namespace {

// Shared by the sky and the fog, so far ground fades into exactly the sky behind it.
#define ENGINE_SKY_FUNCTION                                                                        \
    "uniform vec3 u_sun_dir;\n"                                                                    \
    "uniform vec4 u_sun_color;\n"                                                                  \
    "uniform vec4 u_horizon;\n"                                                                    \
    "uniform vec4 u_zenith;\n"                                                                     \
    "vec3 sky(vec3 dir, float sun_disc) {\n"                                                       \
    "    float up = clamp(dir.y, 0.0, 1.0);\n"                                                     \
    "    vec3 c = mix(u_horizon.rgb, u_zenith.rgb, pow(up, 0.55));\n"                              \
    "    float g = max(dot(dir, u_sun_dir), 0.0);\n"                                               \
    "    c += u_sun_color.rgb * (0.35 * pow(g, 6.0) + sun_disc * smoothstep(0.9992, 0.9996, "      \
    "g));\n"                                                                                       \
    "    return c;\n"                                                                              \
    "}\n"

} // namespace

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

const char* const surface_fragment = ENGINE_SKY_FUNCTION R"(
uniform vec3 u_camera;
uniform vec4 u_tint;
uniform vec4 u_emission;
uniform vec2 u_main_offset;
uniform vec2 u_light_offset;
uniform float u_bump;
uniform float u_lit;
uniform float u_additive;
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
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(n, to_eye) < 0.0) n = -n;

    vec2 uv = v_uv + u_main_offset;
    float ripple = 0.0;
    if (u_bump > 0.0) {
        float k = u_bump / 200.0;
        uv += 0.04 * k * vec2(sin(v_world.y * 0.21 + u_time * 2.3), cos(v_world.x * 0.17 + u_time * 1.9));
        ripple = k * pow(0.5 + 0.5 * sin(dot(v_world, vec3(0.13, 0.09, 0.11)) + u_time * 3.0), 6.0);
    }
    vec4 albedo = v_color * u_tint * texture(u_main_tex, uv);
    vec3 light = vec3(1.0);
    if (u_lit > 0.5) {
        vec3 ambient = mix(u_ambient_ground.rgb, u_ambient_sky.rgb, n.y * 0.5 + 0.5);
        light = ambient + u_sun_color.rgb * max(dot(n, u_sun_dir), 0.0);
    }
    vec3 c = albedo.rgb * light + u_emission.rgb + texture(u_light_tex, v_uv + u_light_offset).rgb + ripple;

    float d = length(to_eye);
    float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    f = f * (2.0 - f);
    vec3 dir = -to_eye / max(d, 1e-4);
    // Added light fades to nothing in fog; covering colours fade into the sky.
    c = u_additive > 0.5 ? c * (1.0 - f) : mix(c, sky(vec3(dir.x, 0.0, dir.z), 0.0), f);
    frag = vec4(c, clamp(albedo.a + ripple, 0.0, 1.0));
}
)";

const char* const sky_vertex = R"(
out vec2 v_ndc;
void main() {
    // One triangle covering the screen, drawn at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const sky_fragment = ENGINE_SKY_FUNCTION R"(
uniform mat4 u_inverse_view_proj;
in vec2 v_ndc;
out vec4 frag;
void main() {
    vec4 near_point = u_inverse_view_proj * vec4(v_ndc, -1.0, 1.0);
    vec4 far_point = u_inverse_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
    frag = vec4(sky(dir, 1.0), 1.0);
}
)";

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
