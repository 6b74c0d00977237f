#pragma once
// TerrainRecipe: seeded height-field terrain cut into square chunks, so the
// renderer can skip chunks out of view and far chunks can be coarser. The
// recipe file's "terrain" object:
//
//   "seed": 11,                        the noise seed
//   "origin": [x, z], "chunk_size": 500, "chunks": [nx, nz]
//   "cells": 20, "far_cells": 10       cells per chunk side; far_cells must divide cells
//   "centre": [x, z], "near_radius": 1100
//                                      chunks whose middle lies within near_radius of
//                                      centre get `cells`, the others `far_cells`
//   "ground": {"height": 3, "scale": 120}                 gentle roll everywhere
//   "hills": {"height": 150, "scale": 260, "from": 550, "to": 1000}
//                                      hills rising from radius `from` around centre
//                                      to full height at `to` and beyond
//   "lakes": [{"centre": [x, z], "radius": 80, "depth": 8}]   bowls pressed in
//   "flats": [{"min": [x, z], "max": [x, z], "height": -0.5, "margin": 60}]
//                                      levelled ground, blending back over `margin`
//   "paint": {"bands": [{"below": h, "color": [r, g, b]}, ...],   by height, first match
//             "steep": {"normal_y": 0.8, "color": [r, g, b]},     faces steeper than that
//             "jitter": 0.06}                                     brightness spread per face
//
// The mesh of chunk (i, j) is named "NAME#i,j" and lies in world space. Where
// a fine chunk meets a coarse one its edge follows the coarse edge, so the
// chunks meet without cracks.

#include "engine/content/ValueNoise.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/geometry/Mesh.hpp"

#include <memory>
#include <vector>

namespace engine {

class TerrainRecipe {
  public:
    // Throws DataError (through `reader`) for anything missing or out of range.
    TerrainRecipe(const nlohmann::json& recipe, const JsonReader& reader, const std::string& path);

    int chunks_x() const { return chunks_x_; }
    int chunks_z() const { return chunks_z_; }
    bool is_fine(int i, int j) const;
    // The terrain's true height (chunks sample it at their corners).
    float height(float x, float z) const;
    // Chunk (i, j), which must be inside the grid.
    std::shared_ptr<Mesh> chunk(int i, int j) const;

  private:
    struct Lake {
        Vec2 centre;
        float radius, depth;
    };
    struct Flat {
        Vec2 min, max;
        float height, margin;
    };
    struct Band {
        float below;
        Color color;
    };

    float corner_height(int i, int j, int cells, int ci, int cj) const;
    Color paint(Vec3 centre, Vec3 normal) const;

    ValueNoise noise_;
    Vec2 origin_;
    float chunk_size_ = 500;
    int chunks_x_ = 1, chunks_z_ = 1;
    int cells_ = 16, far_cells_ = 8;
    Vec2 centre_;
    float near_radius_ = 0;
    float ground_height_ = 0, ground_scale_ = 100;
    float hill_height_ = 0, hill_scale_ = 200, hill_from_ = 0, hill_to_ = 1;
    std::vector<Lake> lakes_;
    std::vector<Flat> flats_;
    std::vector<Band> bands_;
    float steep_normal_y_ = 0;
    Color steep_color_;
    float jitter_ = 0;
};

} // namespace engine
