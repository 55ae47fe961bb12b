/*
 * Fills a program folder for a test with symbolic links to what the build produced. Both functions
 * look for every library or listed file before linking the first, so a skipped test leaves the
 * folder untouched. The module variant also gives each module a data file and then makes the
 * folder the program folder.
 */
#include "tests/support/ProgramModules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/DataFile.h"
#include "platform/base/Paths.h"

namespace {

std::string DataFileOf(const std::string& prefix)
{
    // FED gives FEDERAL.DAT, while CA gives CA.DAT.
    return (prefix == "FED" ? std::string("FEDERAL") : prefix) + ".DAT";
}

// GTEST_SKIP returns from the function it is in.
bool AllBuilt(std::initializer_list<const char*> prefixes)
{
    namespace fs = std::filesystem;
    const fs::path bin(VELTRA_PROGRAM_BIN_DIR);
    for (const char* prefix : prefixes)
        for (const char* kind : {"CALC.so", "PRINT.so"})
            if (!fs::exists(bin / (std::string(prefix) + kind))) {
                // The lambda absorbs the bare return inside GTEST_SKIP, which a function returning
                // bool could not hold.
                [&] { GTEST_SKIP() << bin / (std::string(prefix) + kind) << " is not built"; }();
                return false;
            }
    return true;
}

}  // namespace

bool LinkProgramModules(const CString& folder, std::initializer_list<const char*> prefixes)
{
    namespace fs = std::filesystem;
    if (!AllBuilt(prefixes))
        return false;
    const fs::path bin(VELTRA_PROGRAM_BIN_DIR);
    const fs::path to(folder.c_str());
    for (const char* prefix : prefixes) {
        // These calls throw when the link already exists, so a folder takes each prefix once.
        for (const char* kind : {"CALC.so", "PRINT.so"})
            fs::create_symlink(bin / (std::string(prefix) + kind), to / (std::string(prefix) + kind));
        const std::string data = DataFileOf(prefix);
        if (fs::exists(bin / data)) {
            fs::create_symlink(bin / data, to / data);
        } else {
            CDataFile empty;
            EXPECT_EQ(empty.Create(JoinPath(folder, data.c_str())), DATAFILE_OK) << data;
            EXPECT_TRUE(empty.Save()) << data;
        }
    }
    SetProgramFolderForTests(folder);
    // Covers the whole test so far, so an earlier failure also gives false.
    return !testing::Test::HasFailure();
}

bool LinkProgramFiles(const CString& folder, std::initializer_list<const char*> files)
{
    namespace fs = std::filesystem;
    const fs::path bin(VELTRA_PROGRAM_BIN_DIR);
    for (const char* file : files) {
        if (!fs::exists(bin / file)) {
            [&] { GTEST_SKIP() << bin / file << " is not built"; }();
            return false;
        }
    }
    for (const char* file : files)
        fs::create_symlink(bin / file, fs::path(folder.c_str()) / file);
    return true;
}
