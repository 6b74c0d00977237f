/*
 * Tests the store that keeps integer values by string key in a file named "preferences", with the
 * previous version beside it as "preferences.bak". Each set writes the whole store, so a new store
 * opened on the same folder shows what really reached the disk; most tests close one store, or
 * damage its files, and then open another. Encoding and decoding are also tested directly on byte
 * strings, where a refused input gives an empty result. Log lines are captured throughout, because
 * falling back to the backup or failing to write is reported there and not to the caller. The last
 * test kills a writing process again and again to check that no finished write is lost.
 */
#include "engine/platform/PreferenceStore.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

struct PreferenceStoreTest : ::testing::Test {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() /
                   ("stormwing-prefs-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> log;
    // Declared after log, which the sink appends to. The sink it replaces is kept so that the
    // destructor can put it back.
    LogSink previous =
        set_log_sink([this](LogLevel, std::string_view line) { log.emplace_back(line); });

    // Clears what an earlier run with the same process id may have left, so each test starts
    // without a folder.
    PreferenceStoreTest() { fs::remove_all(dir); }
    ~PreferenceStoreTest() override {
        // The sink captures this fixture, so it has to be replaced before the members are
        // destroyed.
        set_log_sink(previous);
        fs::remove_all(dir);
    }

    void write_bytes(const fs::path& path, const std::string& bytes) {
        // The temporary stream flushes and closes at the end of the statement, so the bytes are in
        // the file when the method returns. The folder must already exist.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string read_bytes(const fs::path& path) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(PreferenceStoreTest, UnwrittenKeysReadZeroAndWritesShowAtOnceAndPersist) {
    {
        PreferenceStore store(dir);
        EXPECT_EQ(store.get_int("Level"), 0);
        EXPECT_FALSE(store.has_key("Level"));
        store.set_int("Level", 3);
        EXPECT_EQ(store.get_int("Level"), 3);
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int,
        // so negating that literal would not be an int expression.
        store.set_int("GeneralScore", -2147483647 - 1);
        store.set_int("Level", 4);
    }
    PreferenceStore again(dir);
    EXPECT_EQ(again.get_int("Level"), 4);
    EXPECT_EQ(again.get_int("GeneralScore"), INT32_MIN);
    EXPECT_TRUE(log.empty());
}

TEST_F(PreferenceStoreTest, AnyKeyStringRoundTrips) {
    // Several keys imitate the file's own lines, such as its header or an entry's "length value"
    // line, and others hold newlines or a zero byte. They survive only if keys are read by length
    // and not by searching for a separator. The explicit 10 is needed because a plain literal
    // would end at the zero byte.
    const std::vector<std::string> keys = {
        "",
        " ",
        "0",
        "12",
        "\n",
        "a\nb\n",
        std::string("nul\0inside", 10),
        "\xff\xfe not utf-8",
        "Язык",
        "fnv1a64 0000000000000000\n",
        "stormwing preferences 1\n",
        "3 7\nkey",
        std::string(10000, 'k'),
    };
    {
        PreferenceStore store(dir);
        // Values start at 1, since 0 is also what a missing key reads as and would hide a loss.
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.set_int(keys[i], static_cast<int>(i) + 1);
    }
    PreferenceStore again(dir);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(again.get_int(keys[i]), static_cast<int>(i) + 1) << i;
    EXPECT_TRUE(log.empty());
}

TEST_F(PreferenceStoreTest, EveryTruncationOrFlippedByteIsDetected) {
    std::string bytes = PreferenceStore::encode({{"Level", 12}, {"Lang\n1", -5}});
    // Proves the undamaged bytes decode; otherwise the refusals below would mean nothing.
    ASSERT_TRUE(PreferenceStore::decode(bytes));
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(PreferenceStore::decode(bytes.substr(0, size))) << size;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string flipped = bytes;
        // Flipping the lowest bit turns the digit '1' into '0', which is still well formed, so a
        // parser alone would accept the changed number. The checksum has to catch it.
        flipped[i] = static_cast<char>(flipped[i] ^ 0x01);
        EXPECT_FALSE(PreferenceStore::decode(flipped)) << i;
    }
}

// A key length near the top of size_t must not wrap round the bounds check.
TEST_F(PreferenceStoreTest, AKeyLengthBeyondTheFileIsRefused) {
    // The first length is the largest 64-bit value, so adding 1 to it wraps to 0. The last is one
    // more than the five letters of "Level": it takes in the newline and leaves none to end the
    // entry.
    for (const char* length : {"18446744073709551615", "18446744073709551614", "6"}) {
        std::string body = std::string("stormwing preferences 1\n1\n") + length + " 1\nLevel\n";
        // The checksum is computed for the bad body, so the refusal has to come from the length
        // check.
        EXPECT_FALSE(PreferenceStore::decode(PreferenceStore::with_checksum(body))) << length;
    }
    // The same body with the right length decodes, which shows that the length alone caused the
    // refusals.
    std::string fits = "stormwing preferences 1\n1\n5 1\nLevel\n";
    EXPECT_EQ(PreferenceStore::decode(PreferenceStore::with_checksum(fits))->at("Level"), 1);
}

TEST_F(PreferenceStoreTest, ADamagedFileFallsBackToTheBackupThenToEmpty) {
    {
        PreferenceStore store(dir);
        store.set_int("Level", 1);
        store.set_int("Level", 2); // the file with 1 is now the backup
    }
    std::string good = read_bytes(dir / "preferences");
    write_bytes(dir / "preferences", good.substr(0, good.size() / 2));
    {
        PreferenceStore store(dir);
        EXPECT_EQ(store.get_int("Level"), 1);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("damaged; using the backup"), std::string::npos) << log[0];
        // Writing after the fall back must not make the damaged file the backup.
        store.set_int("Stars", 9);
    }
    // The backup still holds 1: the damaged file was not copied over it by the write of "Stars".
    // The new main file holds the restored level as well as the new key.
    EXPECT_EQ(PreferenceStore::decode(read_bytes(dir / "preferences.bak"))->at("Level"), 1);
    EXPECT_EQ(PreferenceStore(dir).get_int("Stars"), 9);

    log.clear();
    write_bytes(dir / "preferences", "garbage");
    write_bytes(dir / "preferences.bak", "");
    PreferenceStore empty(dir);
    EXPECT_EQ(empty.get_int("Level"), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("starting with no saved values"), std::string::npos) << log[0];
}

TEST_F(PreferenceStoreTest, AMissingFileWithABackupUsesTheBackup) {
    {
        PreferenceStore store(dir);
        store.set_int("Level", 5);
        store.set_int("Level", 6);
    }
    // The main file held 6 and the backup 5, so the value before the last write is what comes
    // back.
    fs::remove(dir / "preferences");
    EXPECT_EQ(PreferenceStore(dir).get_int("Level"), 5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("missing; using the backup"), std::string::npos) << log[0];
}

TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedOncePerKindAndALaterWriteCarriesEverything) {
    fs::create_directories(dir.parent_path());
    // A plain file at the folder's path makes each write fail until it is removed.
    write_bytes(dir, "a file where the folder should be");
    {
        PreferenceStore store(dir);
        store.set_int("Level", 7);
        store.set_int("GeneralScore", 40);
        store.set_int("Level", 8);
        EXPECT_EQ(store.get_int("Level"), 8);
        // Three failed writes give one line. The values stay in memory meanwhile, which is why
        // Level reads 8.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("cannot write"), std::string::npos) << log[0];
        fs::remove(dir);
        // This write succeeds and carries the whole store, so Level 8 and GeneralScore 40 reach
        // the disk along with Lang. The recovery is logged too.
        store.set_int("Lang", 1);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_NE(log[1].find("saved again"), std::string::npos) << log[1];
    }
    PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.get_int("Level"), 8);
    EXPECT_EQ(reopened.get_int("GeneralScore"), 40);
    EXPECT_EQ(reopened.get_int("Lang"), 1);
}

TEST_F(PreferenceStoreTest, ASaveFolderDeletedWhileRunningIsMadeAgainWithEveryValue) {
    PreferenceStore store(dir);
    store.set_int("Level", 3);
    store.set_int("GeneralScore", 12);
    fs::remove_all(dir);
    store.set_int("Level", 4);
    // The streamed text is evaluated only if the check fails, so log[0] is not touched while the
    // log is empty.
    EXPECT_TRUE(log.empty()) << log[0];
    PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.get_int("Level"), 4);
    EXPECT_EQ(reopened.get_int("GeneralScore"), 12);
    EXPECT_TRUE(log.empty()) << log[0];
}

TEST_F(PreferenceStoreTest, ASaveFileDeletedWhileRunningKeepsTheBackup) {
    PreferenceStore store(dir);
    store.set_int("Level", 5);
    store.set_int("Level", 6);
    fs::remove(dir / "preferences");
    // There is no current file to turn into the backup, so the old backup with 5 must stay as it
    // is.
    store.set_int("Level", 7);
    EXPECT_TRUE(log.empty()) << log[0];
    EXPECT_EQ(PreferenceStore(dir).get_int("Level"), 7);
    EXPECT_EQ(PreferenceStore::decode(read_bytes(dir / "preferences.bak"))->at("Level"), 5);
}

TEST_F(PreferenceStoreTest, TheBackupHoldsThePreviousStoreAfterEachWrite) {
    PreferenceStore store(dir);
    for (int level = 1; level <= 3; ++level)
        store.set_int("Level", level);
    // Writing 1, 2 and 3 leaves 3 in the main file and 2 in the backup. The temporary files must
    // not remain after a write.
    EXPECT_EQ(PreferenceStore::decode(read_bytes(dir / "preferences.bak"))->at("Level"), 2);
    EXPECT_FALSE(fs::exists(dir / "preferences.bak.tmp"));
    EXPECT_FALSE(fs::exists(dir / "preferences.tmp"));
}

// Saves written by earlier builds sit on players' devices: this file must keep loading.
TEST_F(PreferenceStoreTest, AStoreInTheFirstFileFormatLoads) {
    fs::create_directories(dir);
    fs::copy_file(STORMWING_PLATFORM_FIXTURES "/preferences-format-1", dir / "preferences");
    PreferenceStore store(dir);
    EXPECT_TRUE(log.empty()) << log[0];
    // The first pair spells out its type because a bare braced list gives the compiler nothing to
    // deduce from; the others follow it.
    for (auto [key, value] : {std::pair<const char*, int>{"GeneralScore", 1250},
                              {"Lang", 1},
                              {"Level", 7},
                              {"Plane0", 1},
                              {"Plane3", 1},
                              {"key with spaces\nand a newline", -2147483647 - 1}}) {
        EXPECT_EQ(store.get_int(key), value) << key;
    }
    // has_key tells a stored entry from a missing one, a difference get_int cannot show for a
    // value of 0.
    EXPECT_TRUE(store.has_key("Control"));
    EXPECT_FALSE(store.has_key("Plane1"));
}

TEST_F(PreferenceStoreTest, DefaultDirectoryFollowsXdgThenHome) {
    // Copies the value into a string, since the pointer from getenv may no longer be valid once
    // the variable is changed.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    ::setenv("HOME", "/home/pilot", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(PreferenceStore::default_directory(), fs::path("/data/xdg/stormwing"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG path is ignored and the home folder is used, just as when the variable is
    // unset.
    EXPECT_EQ(PreferenceStore::default_directory(), fs::path("/home/pilot/.local/share/stormwing"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::default_directory(), fs::path("/home/pilot/.local/share/stormwing"));
    ::unsetenv("HOME");
    EXPECT_EQ(PreferenceStore::default_directory(), std::nullopt);
    // The environment belongs to the whole process, so later tests need it back. Both variables
    // are unset by now, so one that had no value at the start needs nothing done.
    for (auto [name, value] : {std::pair{"XDG_DATA_HOME", xdg}, std::pair{"HOME", home}}) {
        if (value) ::setenv(name, value->c_str(), 1);
    }
}

// A child writes in a loop and reports each finished write down a pipe; it is
// killed at a random point (after a seeded number of writes and a seeded spin).
// The store it leaves must hold the last reported value or the one being written.
TEST_F(PreferenceStoreTest, SurvivesBeingKilledMidWrite) {
    constexpr int rounds = 300;
    // The fixed seed repeats the same counts and spins, though the exact moment of each kill still
    // depends on scheduling.
    std::mt19937 seeded(20240611);
    {
        // The ballast makes each write larger, giving a kill more chance to land inside one. Its
        // last key is checked after each round.
        PreferenceStore store(dir);
        for (int i = 0; i < 100; ++i)
            store.set_int("ballast key " + std::string(i, '\n') + std::to_string(i), i);
    }
    int last_seen = 0;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: it loops until killed, or ends by _exit, which skips
        // exit handlers and does not flush output buffers copied from the parent.
        if (child == 0) {
            ::close(fds[0]);
            PreferenceStore store(dir);
            for (int value = store.get_int("counter") + 1;; ++value) {
                store.set_int("counter", value);
                // Reported only after set_int returns, so a number in the pipe stands for a
                // finished write. Pipe writes this small are not split.
                if (::write(fds[1], &value, sizeof value) != sizeof value) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // The parent has closed its own write end, so reads reach the end of the pipe once the
        // child is dead instead of blocking.
        int reported = last_seen;
        int writes = std::uniform_int_distribution<int>(1, 4)(seeded);
        for (int i = 0; i < writes; ++i) {
            if (::read(fds[0], &reported, sizeof reported) != sizeof reported) break;
        }
        // Volatile keeps the compiler from removing the empty countdown.
        volatile int spin = std::uniform_int_distribution<int>(0, 1000000)(seeded);
        while (spin > 0)
            spin = spin - 1;
        ::kill(child, SIGKILL);
        // Drain what the child managed to report before dying.
        for (int value; ::read(fds[0], &value, sizeof value) == sizeof value;)
            reported = value;
        ::close(fds[0]);
        // Reaping the child first ensures that no other process is writing when the store is
        // opened below.
        int status = 0;
        ::waitpid(child, &status, 0);

        PreferenceStore store(dir);
        int counter = store.get_int("counter");
        // If 7 was the last report, the child may have died before or after 8 replaced it on disk,
        // so 7 and 8 are both right. A 6 would mean a finished write was lost.
        ASSERT_TRUE(counter == reported || counter == reported + 1)
            << "round " << round << ": read " << counter << " after " << reported;
        ASSERT_EQ(store.get_int("ballast key " + std::string(99, '\n') + "99"), 99)
            << "round " << round;
        // The next child continues from the stored value, which may be one above the last report.
        last_seen = counter;
    }
    EXPECT_GT(last_seen, 0);
    // The parent opened the store after each kill without a single message, so no round needed the
    // backup. A child's log lines stay in its own copy of memory.
    EXPECT_TRUE(log.empty()) << log.front();
}

} // namespace
