#pragma once
// The most triangles one mesh recipe file may make in all (a terrain counted
// at full detail in every chunk): a handful of shapes at their finest, far
// beyond any real model, and a recipe of thousands of large shapes is
// refused before it runs for minutes.

#include <cstddef>
#include <string>

namespace engine {

constexpr std::size_t max_recipe_triangles = 1'000'000;

inline std::string over_recipe_budget(std::size_t triangles) {
    return "the recipe makes " + std::to_string(triangles) + " triangles, more than the " +
           std::to_string(max_recipe_triangles) + " a recipe may make";
}

} // namespace engine
