// Pictures of models: an object tree drawn once offscreen into pixels for the UI.

#include "engine/render/ModelPicture.hpp"

#include "engine/geometry/Shapes.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A model: a long red body with a blue wing across it, under one root.
class ModelPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.add_system<Renderer>(OffscreenContext::create({64, 64}));
        part("Body", {1, 1, 6}, {}, Color::rgb(220, 30, 30));
        part("Wing", {8, 0.3f, 1.5f}, {0, 0, 1}, Color::rgb(30, 40, 220));
    }

    Object& part(const char* name, Vec3 size, Vec3 at, Color color) {
        Object& object = world.create_object(name, &root.transform());
        object.transform().set_local_position(at);
        auto& renderer = object.add_component<MeshRenderer>();
        renderer.mesh = std::make_shared<Mesh>(make_box(size));
        renderer.material().set_color("_Color", color);
        return object;
    }

    static std::size_t covered(const OverlayTexture& picture) {
        std::size_t count = 0;
        for (std::size_t i = 3; i < picture.pixels.size(); i += 4)
            count += picture.pixels[i] > 0;
        return count;
    }
    // The smallest box of pixels holding everything drawn: {min x, min y, max x, max y}.
    static std::array<int, 4> extent(const OverlayTexture& picture) {
        std::array<int, 4> box{picture.width, picture.height, -1, -1};
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] == 0)
                    continue;
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                       std::max(box[3], y)};
            }
        }
        return box;
    }

    World world;
    Object& root = world.create_object("Model");
    PictureView view = sized(128, 96);

    static PictureView sized(int width, int height) {
        PictureView v;
        v.size = {width, height};
        return v;
    }
};

TEST_F(ModelPictureTest, TheWholeModelFillsThePictureOverAClearBackground) {
    auto picture = draw_model_picture(root, view);
    ASSERT_EQ(picture->width, 128);
    ASSERT_EQ(picture->height, 96);
    ASSERT_EQ(picture->pixels.size(), 128u * 96u * 4u);
    std::array<int, 4> box = extent(*picture);
    // Framed to fit: nothing cut at the edges, and no small model lost in the middle.
    EXPECT_GT(box[0], 0);
    EXPECT_GT(box[1], 0);
    EXPECT_LT(box[2], 127);
    EXPECT_LT(box[3], 95);
    EXPECT_GT(std::max(box[2] - box[0], (box[3] - box[1]) * 128 / 96), 128 / 2);
    EXPECT_EQ(picture->pixels[3], 0); // a corner is clear
    std::size_t red = 0, blue = 0;
    for (std::size_t i = 0; i < picture->pixels.size(); i += 4) {
        if (picture->pixels[i + 3] == 0) continue;
        red += picture->pixels[i] > 2 * picture->pixels[i + 2];
        blue += picture->pixels[i + 2] > 2 * picture->pixels[i];
    }
    EXPECT_GT(red, 100u);
    EXPECT_GT(blue, 100u);
}

TEST_F(ModelPictureTest, WhereTheModelStandsInTheWorldDoesNotMatter) {
    auto at_origin = draw_model_picture(root, view);
    root.transform().set_position({500, -40, 1200});
    root.transform().set_rotation(Quat::euler(10, 70, 30));
    root.transform().set_local_scale({3, 3, 3});
    auto moved = draw_model_picture(root, view);
    std::size_t different = 0;
    for (std::size_t i = 0; i < at_origin->pixels.size(); ++i)
        different += std::abs(at_origin->pixels[i] - moved->pixels[i]) > 8;
    EXPECT_LT(different, at_origin->pixels.size() / 200); // rounding at the edges only
}

TEST_F(ModelPictureTest, PartsSwitchedOffAreLeftOut) {
    auto whole = draw_model_picture(root, view);
    Object& far = part("Far antenna", {1, 1, 1}, {0, 0, 200}, Color::white());
    far.set_active(false);
    Object& hidden = part("Hidden", {1, 1, 1}, {0, 0, -200}, Color::white());
    hidden.get_component<MeshRenderer>()->set_enabled(false);
    auto again = draw_model_picture(root, view);
    EXPECT_EQ(again->pixels, whole->pixels); // framed the same: the far parts count for nothing
    far.set_active(true);
    auto with_antenna = draw_model_picture(root, view);
    EXPECT_LT(covered(*with_antenna), covered(*whole)); // the frame grew to reach it
}

TEST_F(ModelPictureTest, AnEmptyTreeGivesAClearPicture) {
    Object& empty = world.create_object("Empty");
    auto picture = draw_model_picture(empty, view);
    EXPECT_EQ(covered(*picture), 0u);
    EXPECT_EQ(picture->pixels.size(), 128u * 96u * 4u);
}

} // namespace
} // namespace engine
