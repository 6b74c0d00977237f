/*
 * Turns one catalogue entry into a PNG: the entry is looked up and its template loaded, then an
 * offscreen GL context is made for a small world whose renderer draws the model. The output folder
 * is checked before any of this.
 */
#include "app/PictureFile.hpp"

#include "app/Catalogue.hpp"
#include "app/OffscreenRun.hpp"
#include "app/PlatformServices.hpp"
#include "engine/core/QuietStderr.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/ModelPicture.hpp"
#include "engine/render/OffscreenContext.hpp"
#include "engine/render/PixelBuffer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace app {

namespace {

engine::PixelSize picture_size(const Options& options) {
    if (!options.size_given) return {256, 256};
    return {options.width, options.height};
}

void draw_picture(const Options& options) {
    engine::Resources resources(data_directory(options));
    std::filesystem::path file = catalogue_file(resources.data_dir());
    auto entries = read_catalogue(file);
    if (!entries) throw UsageError("--picture: there is no catalogue " + file.string());
    // Without --aircraft entry 0 is drawn. A negative number would wrap to a huge index and so
    // fail the range check below.
    std::size_t index = static_cast<std::size_t>(options.aircraft.value_or(0));
    if (index >= entries->size()) {
        throw UsageError("--aircraft " + std::to_string(index) + ": the catalogue has " +
                         std::to_string(entries->size()) + " aircraft");
    }
    engine::Object& aircraft = aircraft_template(resources, file, *entries, index);

    engine::PictureView view;
    view.size = picture_size(options);
    std::unique_ptr<engine::OffscreenContext> context;
    {
        engine::QuietStderr quiet(!options.verbose);
        context = engine::OffscreenContext::create(view.size);
    }
    // Declared after the resources, so it is destroyed before them; the renderer added next takes
    // over the GL context.
    engine::World world;
    world.add_system<engine::Renderer>(std::move(context));
    auto picture = engine::draw_model_picture(aircraft, view);
    engine::save_png({picture->width, picture->height, picture->pixels}, *options.picture);
    world.clear();
}

} // namespace

int run_picture(const Options& options) {
    // The option is dereferenced unchecked, so callers must come here only with --picture set.
    check_output_folder("--picture", *options.picture);
    return run_offscreen("picture", [&] { draw_picture(options); });
}

} // namespace app
