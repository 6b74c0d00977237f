/*
 * Checks the matrix type against results worked out by hand and against the quaternion code. The
 * tests start with memory layout, go on to how rotation, product and combined transforms act on
 * points and directions, and end with inverses and the perspective projection. Most comparisons go
 * through is_near, since rotations and inverses pick up rounding error.
 */
#include "engine/math/Mat4.hpp"

#include "tests/engine/math/Near.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::is_near;

// Element (row, col) sits at index col * 4 + row, so the translation in column 3 fills indices 12
// to 14.
TEST(Mat4, ColumnMajorLayout) {
    Mat4 t = Mat4::translation({1, 2, 3});
    EXPECT_EQ(t.data()[12], 1.0f);
    EXPECT_EQ(t.data()[13], 2.0f);
    EXPECT_EQ(t.data()[14], 3.0f);
    EXPECT_EQ(t.at(0, 3), 1.0f);
    EXPECT_EQ(t.translation_part(), (Vec3{1, 2, 3}));

    // Transposing moves (0, 3) to (3, 0), which is index 3, and leaves zeros in the translation
    // column.
    Mat4 tt = t.transposed();
    EXPECT_EQ(tt.data()[3], 1.0f);
    EXPECT_EQ(tt.at(3, 2), 3.0f);
    EXPECT_EQ(tt.at(2, 3), 0.0f);
    EXPECT_EQ(tt.translation_part(), Vec3::zero());
}

// Two separate routes to the same turned vector, so a sign or order slip in either shows up. The
// second rotation has an axis that is not of unit length.
TEST(Mat4, RotationAgreesWithTheQuaternion) {
    const Quat rotations[] = {Quat::euler(-30, 200, 45), Quat::angle_axis(73, {1, -2, 0.5f}),
                              Quat::euler(90, 0, 0), Quat::look_rotation({-1, 2, -3})};
    const Vec3 vectors[] = {{1, 2, 3}, {0, -1, 4}, Vec3::forward(), {-5, 0.25f, 0}};
    for (Quat q : rotations) {
        for (Vec3 v : vectors) {
            SCOPED_TRACE(::testing::Message() << q << " on " << v);
            EXPECT_TRUE(is_near(Mat4::rotation(q).transform_vector(v), q * v, 1e-5f));
        }
    }
}

TEST(Mat4, ProductAppliesTheRightFactorFirst) {
    const Mat4 move = Mat4::translation({1, 0, 0});
    const Mat4 turn = Mat4::rotation(Quat::euler(0, 90, 0));
    // Turn forward to the right, then move right: (2, 0, 0).
    EXPECT_TRUE(is_near((move * turn).transform_point(Vec3::forward()), {2, 0, 0}));
    // Move to (1, 0, 1), then turn right: (1, 0, -1).
    EXPECT_TRUE(is_near((turn * move).transform_point(Vec3::forward()), {1, 0, -1}));
}

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 3, 4});
    // forward * 4 = (0, 0, 4), turned right = (4, 0, 0), moved.
    EXPECT_TRUE(is_near(m.transform_point(Vec3::forward()), {5, 2, 3}));
    // up * 3 = (0, 3, 0), which the yaw leaves alone, then moved by (1, 2, 3).
    EXPECT_TRUE(is_near(m.transform_point(Vec3::up()), {1, 5, 3}));
    // The same vector as the first check, but a direction takes no translation.
    EXPECT_TRUE(is_near(m.transform_vector(Vec3::forward()), {4, 0, 0}));
    EXPECT_EQ(m.translation_part(), (Vec3{1, 2, 3}));
}

// Multiplies on both sides, because a matrix and its inverse must give identity in either order.
TEST(Mat4, InverseUndoesTrsAndProjections) {
    const Mat4 m = Mat4::trs({-4, 7, 0.5f}, Quat::euler(-30, 200, 45), {2, 0.5f, 3});
    const Mat4 inv = m.inverse();
    EXPECT_TRUE(is_near(inv * m, Mat4::identity(), 1e-5f));
    EXPECT_TRUE(is_near(m * inv, Mat4::identity(), 1e-5f));
    const Vec3 p{3, -1, 2};
    EXPECT_TRUE(is_near(inv.transform_point(m.transform_point(p)), p, 1e-4f));

    const Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_TRUE(is_near(proj * proj.inverse(), Mat4::identity(), 1e-4f));

    EXPECT_TRUE(is_near(Mat4::translation({1, 2, 3}).inverse(), Mat4::translation({-1, -2, -3})));
    EXPECT_TRUE(is_near(Mat4::scaling({2, 4, 8}).inverse(), Mat4::scaling({0.5f, 0.25f, 0.125f})));
    // Flattened: no inverse, and no NaN either.
    EXPECT_TRUE(is_near(Mat4::scaling({0, 1, 1}).inverse(), Mat4::identity(), 0.0f));
}

// A dense matrix (every entry and every 2x2 minor in play) with its inverse worked out by
// Gauss-Jordan in fractions; det = -4, so the inverse is in quarters, exact in float.
TEST(Mat4, InverseOfAGeneralMatrix) {
    // Written row by row as on paper. First row times first inverse column: -2 * 2.5 + 3 * 3 + 2 *
    // 5 - 2 * 6.5 = 1.
    const float rows[4][4] = {{-2, 3, -2, 2}, {1, 3, 1, 1}, {1, -2, -2, 1}, {2, -1, 3, -2}};
    const float inverse_rows[4][4] = {{2.5f, -0.75f, 1.25f, 2.75f},
                                      {3, -1, 1, 3},
                                      {-5, 2, -2, -5},
                                      {-6.5f, 2.75f, -2.25f, -6.75f}};
    Mat4 m, expected;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Filling through at(row, col) keeps the tables readable by rows although storage goes
            // by columns.
            m.at(row, col) = rows[row][col];
            expected.at(row, col) = inverse_rows[row][col];
        }
    }
    EXPECT_TRUE(is_near(m.inverse(), expected, 1e-5f));
}

// fov 90, aspect 2, near 1, far 101: f = 1, x_clip = x / 2, y_clip = y,
// z_clip = 1.02 z - 2.02, w_clip = z.
TEST(Mat4, PerspectiveMapsNearAndFarToGlDepth) {
    const Mat4 p = Mat4::perspective(90, 2, 1, 101);
    struct Case {
        Vec3 camera, ndc;
    };
    // Near maps to -1 and far to 1, but depth is not linear: z = 2 gives (1.02 * 2 - 2.02) / 2 =
    // 0.01, already past the middle. The last two cases sit on corners of the view.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, -1}}, {{0, 0, 101}, {0, 0, 1}},         {{0, 0, 2}, {0, 0, 0.01f}},
        {{2, 1, 1}, {1, 1, -1}}, {{-202, -101, 101}, {-1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.camera);
        EXPECT_TRUE(is_near(p.project_point(c.camera), c.ndc, 1e-5f));
    }
    // The product with a Vec4 stops before the divide: w is still the camera z of 5 and x is 3 /
    // 2.
    Vec4 clip = p * Vec4{3, 4, 5, 1};
    EXPECT_FLOAT_EQ(clip.w, 5.0f);
    EXPECT_FLOAT_EQ(clip.x, 1.5f);
}

} // namespace
} // namespace engine
