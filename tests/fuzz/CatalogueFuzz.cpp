// libFuzzer target: any bytes as the aircraft catalogue. A data error is the
// expected answer to bad input; what reads must hold ratings from 0 to 1.

#include "app/Catalogue.hpp"
#include "engine/data/DataError.hpp"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const app::CatalogueEntry& entry : app::read_catalogue_text(text, "fuzz.json")) {
            for (float rating : {entry.speed, entry.acceleration, entry.Controllability,
                                 entry.armor, entry.rocket}) {
                if (!(rating >= 0 && rating <= 1)) std::abort();
            }
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
