/*
 * Looks up GPU copies by object address and uploads when a copy is new, outdated or left by
 * another object. Each lookup marks its copy as used, and prune() reads and resets those marks, so
 * it belongs after the frame's last lookup. Textures are raw GL names freed by hand, while meshes
 * free themselves through GpuMesh.
 */
#include "engine/render/detail/GpuCache.hpp"

#include "engine/render/detail/Gl.hpp"

namespace engine {

namespace {

void upload_texture(unsigned id, int width, int height, const std::uint8_t* pixels, bool smooth) {
    gl::BindTexture(GL_TEXTURE_2D, id);
    // States that rows follow each other without padding, whatever alignment the context had
    // before.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; with just level 0 uploaded, the texture would
    // be incomplete without this.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

} // namespace

GpuCache::~GpuCache() {
    for (auto& [key, copy] : textures_)
        gl::DeleteTextures(1, &copy.id);
}

unsigned GpuCache::texture(const std::shared_ptr<Texture>& t) {
    return texture(t, {t->width, t->height, t->pixels.data(), t->version, t->smooth});
}

// Overlay textures have no choice of filtering: always smooth.
unsigned GpuCache::texture(const std::shared_ptr<const OverlayTexture>& t) {
    return texture(t, {t->width, t->height, t->pixels.data(), t->version, true});
}

unsigned GpuCache::texture(const std::shared_ptr<const void>& owner, const Pixels& pixels) {
    // A first lookup creates an empty entry with id 0, which leads to an upload below.
    TextureCopy& copy = textures_[owner.get()];
    copy.used = true;
    // A new object can reuse a freed address, even with the same version; the weak pointer tells
    // them apart.
    bool stale = copy.owner.lock() != owner;
    // Nothing is bound on this path, so callers must bind the returned name themselves.
    if (copy.id && !stale && copy.version == pixels.version) return copy.id;
    if (!copy.id) gl::GenTextures(1, &copy.id);
    copy.owner = owner;
    copy.version = pixels.version;
    upload_texture(copy.id, pixels.width, pixels.height, pixels.data, pixels.smooth);
    return copy.id;
}

const GpuMesh& GpuCache::mesh(const std::shared_ptr<Mesh>& mesh) {
    MeshCopy& copy = meshes_[mesh.get()];
    copy.used = true;
    bool stale = copy.owner.lock() != mesh;
    if (copy.gpu && !stale && copy.version == mesh->version) return *copy.gpu;
    // An existing GpuMesh is refilled in place, so references handed out earlier stay valid but
    // show the new contents.
    if (!copy.gpu) copy.gpu = std::make_unique<GpuMesh>();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    append_vertices(*mesh, Mat4::identity(), Color::white(), vertices, indices);
    copy.gpu->upload(vertices, indices, false);
    copy.owner = mesh;
    copy.version = mesh->version;
    return *copy.gpu;
}

void GpuCache::prune() {
    prune_textures();
    prune_meshes();
}

void GpuCache::prune_textures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A copy whose object died after being drawn this frame survives this prune and goes at
        // the next, unless used again.
        if (!it->second.used && it->second.owner.expired()) {
            gl::DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

void GpuCache::prune_meshes() {
    // Erasing an entry destroys its GpuMesh, which deletes the GL buffers.
    std::erase_if(meshes_, [](const auto& entry) {
        return !entry.second.used && entry.second.owner.expired();
    });
    for (auto& [key, copy] : meshes_)
        copy.used = false;
}

} // namespace engine
