/*
 * Draws into a file on behalf of a caller and sorts what can go wrong: faults in options or data
 * leave as exceptions, other failures end here as one stderr line and status 1.
 */
#include "app/OffscreenRun.hpp"

#include "app/CommandLine.hpp"
#include "app/SizeMessage.hpp"
#include "engine/data/DataError.hpp"
#include "engine/render/GlContext.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace app {

void check_output_folder(const std::string& option, const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    // A bare file name has an empty parent path and passes; the error_code form makes a failed
    // lookup count as no folder instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        throw UsageError(option + " " + file + ": there is no folder " + folder.string());
}

int run_offscreen(const std::string& what, const std::function<void()>& draw) {
    try {
        draw();
    } catch (const engine::SizeTooLarge& error) {
        throw UsageError(too_large_size(error, "is more than the GL driver can draw"));
    } catch (const engine::DataError&) {
        throw; // bad input: main reports it
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& error) {
        std::cerr << "stormwing: " << what << " failed: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace app
