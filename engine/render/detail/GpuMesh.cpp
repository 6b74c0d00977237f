/*
 * Owns a vertex array with its vertex and index buffers. The vertex layout is recorded once at
 * construction, so upload() replaces just the data and draw() needs only the vertex array bound.
 * Shaders must read position, colour and uv from slots 0, 1 and 2.
 */
#include "engine/render/detail/GpuMesh.hpp"

#include "engine/render/detail/Gl.hpp"

#include <cstddef>

namespace engine {

GpuMesh::GpuMesh() {
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so later binding it brings the index buffer along.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    // GL_TRUE scales the bytes to 0 to 1, so 255 reaches the shader as 1.0.
    gl::VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    gl::BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    gl::DeleteBuffers(1, &ibo_);
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                     bool streaming) {
    GLenum usage = streaming ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    gl::BindVertexArray(vao_);
    // Unlike the index buffer, this binding is not part of the vertex array and must be made
    // again.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                   usage);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                   indices.data(), usage);
    // Unbinding keeps later index buffer bindings from changing this vertex array.
    gl::BindVertexArray(0);
    index_count_ = indices.size();
}

void GpuMesh::draw() const {
    if (index_count_ == 0) return;
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(index_count_), GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
