#pragma once
// Merging an object's parts into one mesh and one renderer, so a group of
// static parts draws as one.

namespace engine {

class MeshRenderer;
class Object;

// Every active MeshRenderer on `root` and its descendants (this object first,
// then depth first in child order) is merged into one new mesh on root's own
// MeshRenderer (added if it has none), in root's local space; each part's
// material tint is baked into its vertex colours and the merged renderer keeps
// the first part's material with a white tint. The descendants that held parts
// are switched off; root stays on. With no parts, root's renderer gets an empty mesh.
MeshRenderer& combine_children(Object& root);

} // namespace engine
