#pragma once
// A settings dialog's save killed midway, the same check on every system: a child process saves the
// settings as the dialog does (every key through TTools::WriteIni inside one batch), back and forth
// between two versions, until the parent kills it; after every kill the file holds the old settings
// or the new ones, byte for byte, with at most one temporary file beside it, and the next save clears
// that. Each system's test says how a saving child is started and killed.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "settings/uToolsObj.h"
#include "support/TempProgramDir.h"

namespace killedsave {

// Every key one save of the settings dialog writes, in its order.
struct SaveKey {
    const char* section;
    const char* key;
};
inline const std::vector<SaveKey>& DialogSaveKeys() {
    static const std::vector<SaveKey> keys = {
        {"XHBX", "startXHBJ"},      {"XHBX", "xhzq"},
        {"XHBX", "startDSBJ"},      {"XHBX", "OnTime"},
        {"XHBX", "OnTimeTxnr"},     {"XHBX", "startDSBJ2"},
        {"XHBX", "OnTime2"},        {"XHBX", "OnTimeTxnr2"},
        {"XHBX", "startDSBJ3"},     {"XHBX", "OnTime3"},
        {"XHBX", "OnTimeTxnr3"},    {"XHBX", "txnr"},
        {"XHBX", "startXHBJFlash"}, {"XHBX", "XHBXFlashSetByUser"},
        {"XHBX", "XHBXFlashWord"},  {"XHBX", "flashLonger"},
        {"XTSZ", "NotFirstStart"},  {"XTSZ", "BJTP"},
    };
    return keys;
}

// A key's value in version 0 (the old settings) or 1 (the new ones). Of different lengths, so a file
// mixed from the two versions matches neither.
inline std::string SaveValue(std::size_t keyIndex, int version) {
    return version == 0 ? "old" + std::to_string(keyIndex) : std::string(200 + keyIndex, 'n');
}

// The settings file base becomes after a save of the given version.
inline std::string Version(std::string base, int version) {
    for (std::size_t i = 0; i < DialogSaveKeys().size(); ++i)
        base = plat::ProfileWriteText(base, DialogSaveKeys()[i].section, DialogSaveKeys()[i].key,
                                      SaveValue(i, version));
    return base;
}

// A save as the dialog makes it: every key written through TTools::WriteIni inside one batch.
inline void DialogSave(int version) {
    plat::ProfileWriteBatch save;
    for (std::size_t i = 0; i < DialogSaveKeys().size(); ++i)
        TTools::WriteIni(DialogSaveKeys()[i].section, DialogSaveKeys()[i].key, SaveValue(i, version));
    save.Commit();
}

// The child's side: finds which version is on disk, says it is ready, then saves the other one, back
// and forth, until it is killed. Returns only when the file on disk is neither version.
inline void SaveBackAndForth(const std::string& onDisk, const std::string (&versions)[2],
                             const std::function<void()>& ready = {}) {
    int version = onDisk == versions[0] ? 0 : onDisk == versions[1] ? 1 : -1;
    if (version < 0) return;
    if (ready) ready();
    for (;;) DialogSave(version = 1 - version);
}

// Entries of the settings folder other than the settings file itself (temporary files).
inline std::vector<std::string> TempFiles(const std::filesystem::path& iniDir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(iniDir))
        if (entry.path().filename() != "Tovik.ini") names.push_back(entry.path().filename().string());
    return names;
}

// Starts a child that runs SaveBackAndForth on the settings of dir, kills it at a moment it picks
// (with random) and returns an empty text when the child was still saving, else what it did instead.
using TKillOne = std::function<std::string(int kill, std::mt19937& random)>;

// Kills saving children one after the other (the settings file holding versions[0] at the start) and
// checks the file after each kill, then that the next save clears what they left behind. Returns how
// many kills left a temporary file, that is landed inside a save.
inline int CheckKilledSaves(const TempProgramDir& dir, const std::string (&versions)[2], int kills,
                            unsigned seed, const TKillOne& killOne) {
    namespace fs = std::filesystem;
    std::mt19937 random(seed);
    int seen[2] = {0, 0};
    int midSave = 0;
    for (int i = 0; i < kills; ++i) {
        const std::string failure = killOne(i, random);
        if (!failure.empty()) {
            ADD_FAILURE() << "kill " << i << " (seed " << seed << "): " << failure;
            return midSave;
        }
        const std::string onDisk = dir.ReadIni();
        const bool exists = fs::exists(dir.IniFile());
        if (onDisk != versions[0] && onDisk != versions[1]) {
            ADD_FAILURE() << "kill " << i << " (seed " << seed
                          << "): the settings file holds neither the old "
                          << "nor the new settings (" << onDisk.size() << " bytes; exists " << exists
                          << ", size " << (exists ? fs::file_size(dir.IniFile()) : 0) << ", beside it "
                          << TempFiles(dir.IniDir()).size() << ")";
            return midSave;
        }
        ++seen[onDisk == versions[0] ? 0 : 1];
        const std::vector<std::string> temps = TempFiles(dir.IniDir());
        if (temps.size() > 1) {
            ADD_FAILURE() << "kill " << i << " (seed " << seed << "): temporary files pile up: " << temps[0]
                          << " " << temps[1];
            return midSave;
        }
        if (!temps.empty()) ++midSave;
    }
    // The saves got somewhere: the kills found both versions.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);

    // The next save clears what a killed writer left behind.
    const int now = dir.ReadIni() == versions[0] ? 0 : 1;
    DialogSave(1 - now);
    EXPECT_EQ(dir.ReadIni(), versions[1 - now]);
    EXPECT_TRUE(TempFiles(dir.IniDir()).empty());
    return midSave;
}

}  // namespace killedsave
