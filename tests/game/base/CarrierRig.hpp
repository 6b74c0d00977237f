#pragma once
// Carriers in the base rig: each a disc at `at` with eight hatches under its
// first child, the drop point as its second, and an armour bar (a world
// sprite) on a holder that faces the player.

#include "BaseRig.hpp"

#include "engine/render/WorldSprite.hpp"
#include "game/base/NLO.hpp"
#include "game/combat/Enemi.hpp"

#include <vector>

namespace game::testing {

struct CarrierRig : BaseRig {
    using BaseRig::BaseRig;

    NLO& carrier(engine::Vec3 at = {0, 300, 0}) {
        engine::Object& root = world.create_object("Carrier");
        root.set_tag("NLO");
        root.transform().set_position(at);
        engine::Object& bay = world.create_object("Hatches", &root.transform());
        for (int i = 0; i < NLO::hatches; ++i) {
            engine::Object& hatch = world.create_object("Hatch", &bay.transform());
            hatch.transform().set_local_position({static_cast<float>(i) * 10 - 35, -5, 0});
        }
        engine::Object& drop = world.create_object("Drop", &root.transform());
        drop.transform().set_local_position({0, -20, 0});
        engine::Object& holder = world.create_object("Armor", &root.transform());
        engine::Object& bar = world.create_object("Bar", &holder.transform());
        bar.add_component<engine::WorldSprite>();
        NLO& nlo = root.add_component<NLO>();
        nlo.ArmorObj = holder.transform();
        nlo.armorImage = bar.transform();
        return nlo;
    }

    std::vector<Enemi*> fighters() const { return world.find_objects_of_type<Enemi>(); }
};

} // namespace game::testing
