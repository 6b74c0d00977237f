#pragma once
// RenderStats: what the last frame cost, counted by every pass as it draws.

#include <cstddef>

namespace engine {

struct RenderStats {
    int draw_calls = 0;
    std::size_t triangles = 0;

    void count_draw(std::size_t drawn_triangles) {
        ++draw_calls;
        triangles += drawn_triangles;
    }
};

} // namespace engine
