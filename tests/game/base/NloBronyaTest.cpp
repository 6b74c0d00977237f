// The carrier's shell shimmers for 2 s when the player or the player's shots
// touch it, longer when touched again, and not for anything else.

#include "BaseRig.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "game/base/NloBronya.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The shell's material source is set by hand before the first frame, and the scroll of its light
// map is read back as the visible sign of the shimmer.
struct ShellRig : BaseRig {
    ShellRig() {
        engine::Object& o = world.create_object("Shell");
        renderer = &o.add_component<engine::MeshRenderer>();
        shell = &o.add_component<NloBronya>();
        shell->mat = *renderer;
    }
    float scroll() const { return renderer->material().texture_offset("_LightMap").y; }
    engine::MeshRenderer* renderer = nullptr;
    NloBronya* shell = nullptr;
};

struct TouchCase {
    const char* tag;
    bool shimmers;
    friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.tag; }
};

class NloBronyaTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(NloBronyaTouch, ShimmersOnlyForThePlayerAndItsShots) {
    ShellRig rig;
    rig.frames(1);
    // The trigger is called directly, so the outcome depends on the toucher's tag alone and needs
    // no contact between bodies.
    rig.shell->on_trigger_enter(rig.toucher(GetParam().tag));
    // One second lies inside the 2 s shimmer, so a shell that reacted still has time left on
    // _time.
    rig.seconds(1);
    EXPECT_EQ(rig.shell->_time > 0, GetParam().shimmers);
    EXPECT_EQ(rig.scroll() > 0, GetParam().shimmers);
}

INSTANTIATE_TEST_SUITE_P(Cases, NloBronyaTouch,
                         ::testing::Values(TouchCase{"Player", true}, TouchCase{"Raket", true},
                                           TouchCase{"Bulet Air", true},
                                           TouchCase{"enemy bulet", false},
                                           TouchCase{"Enemy", false}),
                         CaseName());

// The second touch starts the 2 s afresh instead of adding to the 0.5 s left, which would last
// until 4. The checks at 3.4 s and 3.6 s close in on the end at 3.5.
TEST(NloBronya, ATouchAt1_5SecondsMakesItShimmerUntil3_5) {
    ShellRig rig;
    engine::Collider& rocket = rig.toucher("Raket");
    rig.frames(1);
    rig.shell->on_trigger_enter(rocket);
    rig.seconds(1.5f);
    rig.shell->on_trigger_enter(rocket);
    rig.seconds(1.9f);
    EXPECT_GT(rig.shell->_time, 0);
    float last = rig.scroll();
    rig.seconds(0.2f);
    EXPECT_EQ(rig.shell->_time, 0);
    float stopped = rig.scroll();
    // The offset still grew after the 3.4 s reading, so the shimmer ran to its end and did not
    // stop early.
    EXPECT_GT(stopped, last);
    rig.seconds(1);
    EXPECT_EQ(rig.scroll(), stopped) << "the offset stays where it last was";
}

} // namespace
} // namespace game::testing
