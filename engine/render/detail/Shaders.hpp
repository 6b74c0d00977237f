#pragma once
// The renderer's GLSL sources (the common subset of GLSL 3.30 and ES 3.00;
// ShaderProgram adds the version line).
//
//   surface   meshes, merged batches and particles: vertex colour x tint x main
//             texture, flat sun + hemisphere ambient (unless unlit), emission,
//             light map, glass ripple, distance fog into the sky's horizon
//   sky       a full-screen gradient from horizon to zenith with the sun's glow
//   overlay   2D screen triangles, textured and tinted

namespace engine::shaders {

extern const char* const surface_vertex;
extern const char* const surface_fragment;
extern const char* const sky_vertex;
extern const char* const sky_fragment;
extern const char* const overlay_vertex;
extern const char* const overlay_fragment;

} // namespace engine::shaders
