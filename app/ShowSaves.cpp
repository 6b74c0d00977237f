#include "app/ShowSaves.hpp"

#include "app/PlatformServices.hpp"
#include "engine/platform/PreferenceStore.hpp"

#include <nlohmann/json.hpp>

#include <iostream>

namespace app {

int run_show_saves(const Options& options) {
    engine::PreferenceStore store(prefs_directory(options));
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [key, value] : store.values())
        saved[key] = value;
    // Keys are any bytes; bytes that are not UTF-8 print as U+FFFD.
    std::cout << saved.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

} // namespace app
