#include "game/controls/Test.hpp"

#include "engine/input/Input.hpp"
#include "engine/math/Scalar.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"

#include <charconv>
#include <string>

namespace game {

namespace {

// The shortest text that reads back as the same float: 0.12f shows as "0.12".
std::string float_text(float v) {
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

} // namespace

void Test::describe(engine::Fields& f) {
    f("xyz", xyz);
}

void Test::operations(engine::Operations& o) {
    o("Kalibrovka", &Test::Kalibrovka);
}

void Test::update() {
    auto* input = world().system<engine::Input>();
    if (!input || !xyz) return;
    engine::Vec3 a = input->acceleration();
    float v = engine::round_to_hundredth(a.z - kalibrovka);
    // The side reading counts from the same neutral z, unlike the tilt control's.
    float h = engine::round_to_hundredth(a.x - kalibrovka);
    xyz->text = "verical  = " + float_text(v) + "\n horizontal  =  " + float_text(h);
}

void Test::Kalibrovka() {
    if (auto* input = world().system<engine::Input>()) kalibrovka = input->acceleration().z;
}

} // namespace game
