#pragma once
// The render folder's names for data files: components "MeshRenderer",
// "Camera", "ParticleSystem", "RenderSettings"; assets
//   mesh:box, mesh:cylinder, mesh:cone, mesh:sphere, mesh:wedge, mesh:plane
//       (unit size, white, shared; scale the object to size them)
//   material:default (lit), material:unlit, material:glow (additive, unlit),
//   material:glass (see-through, rippling), material:emissive ("_EMISSION" on),
//   material:shimmer (see-through, light bands on "_LightMap" to scroll)
//   material:banded (lit, grey-to-white ribs on "_MainTex" to scroll),
//   material:banded glow (additive, unlit, bright bands on "_MainTex")
//   texture:checker, texture:bands

namespace engine {

class AssetRegistry;
class ComponentRegistry;

void register_render_components(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine
