#include "engine/geometry/MeshCombine.hpp"
#include "engine/geometry/Shapes.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MeshCombineTest, MovesEachPartByItsMatrixAndOffsetsIndices) {
    Mesh a = make_box({1, 1, 1}, Color::white());
    Mesh b = make_box({1, 1, 1}, Color::white());
    b.uvs.clear(); // a part without UVs still merges
    MeshPart parts[] = {
        {&a, Mat4::translation({10, 0, 0}), Color::red()},
        {&b, Mat4::trs({0, 5, 0}, Quat::euler(0, 90, 0), {1, 4, 1}), Color::white()},
        {nullptr, Mat4::identity(), Color::white()}};
    Mesh m = combine_meshes(parts);

    ASSERT_EQ(m.positions.size(), a.positions.size() + b.positions.size());
    ASSERT_EQ(m.triangle_count(), a.triangle_count() + b.triangle_count());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(m.positions[0], (a.positions[0] + Vec3{10, 0, 0}));
    EXPECT_EQ(m.colors[0], Color::red());
    std::size_t second = a.positions.size();
    EXPECT_EQ(m.indices[a.indices.size()], second + b.indices[0]);
    // The second box is stretched 4x up: its extent in y is 4, centred at 5.
    Bounds bb{m.positions[second], m.positions[second]};
    for (std::size_t i = second; i < m.positions.size(); ++i) {
        bb.min = min(bb.min, m.positions[i]);
        bb.max = max(bb.max, m.positions[i]);
    }
    EXPECT_NEAR(bb.size().y, 4, 1e-4f);
    EXPECT_NEAR(bb.center().y, 5, 1e-4f);
    // Normals stay unit and perpendicular to their faces under the stretch.
    for (std::size_t t = a.indices.size(); t < m.indices.size(); t += 3) {
        Vec3 p0 = m.positions[m.indices[t]], p1 = m.positions[m.indices[t + 1]],
             p2 = m.positions[m.indices[t + 2]];
        Vec3 facing = cross(p1 - p0, p2 - p0).normalized();
        EXPECT_NEAR(dot(facing, m.normals[m.indices[t]]), 1, 1e-4f);
    }
}

} // namespace
} // namespace engine
