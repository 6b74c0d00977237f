#pragma once
// PalasaLight: a light strip of forty lights in four groups of ten. A band of
// three lit lights runs along every group at once, one place each 0.08 s.

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

#include <vector>

namespace game {

class PalasaLight : public engine::Behaviour {
  public:
    static constexpr int group = 10;
    static constexpr int groups = 4;
    static constexpr float step_seconds = 0.08f;

    // Every renderer on the strip and below it, in hierarchy order.
    void start() override;

  private:
    engine::Sequence Margat();
    // Missing lights (a strip of fewer than forty) are skipped.
    void set_lit(int index, bool lit);

    std::vector<engine::Ref<engine::MeshRenderer>> lights;
    int c = 0;
};

} // namespace game
