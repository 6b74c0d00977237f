// libFuzzer target: any bytes as the body of a save file, with a valid
// checksum line appended so that the parser behind the check is reached.
// Whatever decodes must encode and decode back to the same values.

#include "engine/platform/PreferenceStore.hpp"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    std::string file = engine::PreferenceStore::with_checksum(body);
    auto values = engine::PreferenceStore::decode(file);
    if (!values) return 0;
    auto again = engine::PreferenceStore::decode(engine::PreferenceStore::encode(*values));
    if (!again || *again != *values) std::abort();
    return 0;
}
