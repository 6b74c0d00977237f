/*
 * Ties each fixture's component type to the name that data files use for it, through one function
 * that fills the registry it is given.
 */
#include "game/base/FixtureComponents.hpp"

#include "game/base/Asteroid.hpp"
#include "game/base/CombineMeshess.hpp"
#include "game/base/Cupol.hpp"
#include "game/base/Explosion.hpp"
#include "game/base/InverseKinematics.hpp"
#include "game/base/Korona.hpp"
#include "game/base/PalasaLight.hpp"
#include "game/base/Piramid.hpp"
#include "game/base/Portal.hpp"
#include "game/base/PortaTruba.hpp"
#include "game/base/Prpur.hpp"
#include "game/base/Testinfg.hpp"

namespace game {

// The strings are separate from the class names: a class can be renamed in code alone, but
// changing its string also means changing the data that uses it.
void register_fixture_components(engine::ComponentRegistry& components) {
    components.add<PalasaLight>("PalasaLight");
    components.add<Piramid>("Piramid");
    components.add<Korona>("Korona");
    components.add<Cupol>("Cupol");
    components.add<Prpur>("Prpur");
    components.add<PortaTruba>("PortaTruba");
    components.add<Portal>("Portal");
    components.add<Explosion>("Explosion");
    components.add<Asteroid>("Asteroid");
    components.add<CombineMeshess>("CombineMeshess");
    components.add<Testinfg>("Testinfg");
    components.add<InverseKinematics>("InverseKinematics");
}

} // namespace game
