#pragma once
// A preference folder of the running test's own, empty, under the system's
// temporary folder: tests never touch the player's saves or each other's.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace game::testing {

inline std::filesystem::path fresh_prefs_dir(std::string_view suite) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/') c = '-';
    }
    std::string folder = "stormwing-";
    folder.append(suite).append("-").append(std::to_string(::getpid())).append("-").append(name);
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    return dir;
}

} // namespace game::testing
