// The engine keeps what it found in its folders and read of its scripts;
// a script changed, replaced or removed after that is seen as it is now.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "interview/InterviewEngine.h"
#include "platform/base/Paths.h"
#include "tests/platform/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Opens the file anew on each call, so a stale result can only come from what the engine keeps
// between calls. The text "(none)" tells a missing script from one with an empty first line.
CString FirstLine(const CString& path)
{
    CScriptFile file;
    if (!file.Open(path))
        return "(none)";
    CString line;
    file.ReadLine(line);
    return line;
}

class ScriptCache : public testing::Test {
protected:
    void SetUp() override
    {
        const char* data = std::getenv("VELTRA_DATA_DIR");
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        m_oldData = data ? data : "";
        m_data = MakeScratchFolder();
        setenv("VELTRA_DATA_DIR", m_data.c_str(), 1);
    }
    void TearDown() override { setenv("VELTRA_DATA_DIR", m_oldData.c_str(), 1); }
    CString Path(const char* name) const { return JoinPath(m_data, name); }

    CString m_data;
    std::string m_oldData;
};

TEST_F(ScriptCache, AScriptWrittenAgainAtOnceIsReadAgain)
{
    // Same size, within the same tick of the filesystem's clock.
    WriteTextFile(Path("IV_USFresh.ivs"), "one\n");
    // This read matters: it gives the engine content to remember before the file is rewritten.
    EXPECT_EQ(FirstLine(Path("IV_USFresh.ivs")), "one");
    WriteTextFile(Path("IV_USFresh.ivs"), "two\n");
    EXPECT_EQ(FirstLine(Path("IV_USFresh.ivs")), "two");
    // Asking first lets the engine remember that the script is missing, an answer that must not
    // outlast the file's creation. The name is asked in upper case and must match the file
    // whatever its case.
    EXPECT_FALSE(CInterviewEngine::ScriptFileExists("IV_USLATER.IVS"));
    WriteTextFile(Path("IV_USLater.ivs"), "one\n");
    EXPECT_TRUE(CInterviewEngine::ScriptFileExists("IV_USLATER.IVS"));
}

TEST_F(ScriptCache, ASettledScriptChangedLaterIsSeenAsItIsNow)
{
    struct Case {
        const char* name;
        void (*change)(const fs::path& file);
        const char* now;  // its first line after the change
    } cases[] = {
        {"IV_USRewritten.ivs", [](const fs::path& f) { WriteTextFile(f.c_str(), "two\n"); }, "two"},
        {"IV_USTimeSetBack.ivs",
         [](const fs::path& f) {
             // Both texts are four bytes long and the old time is put back, so neither size nor
             // modification time gives the change away.
             const auto time = fs::last_write_time(f);
             WriteTextFile(f.c_str(), "two\n");
             fs::last_write_time(f, time);
         },
         "two"},
        {"IV_USReplaced.ivs",
         [](const fs::path& f) {
             // The new text arrives as a different file that takes over the old name, with no
             // write to the original.
             const fs::path other = f.string() + ".new";
             WriteTextFile(other.c_str(), "two\n");
             fs::rename(other, f);
         },
         "two"},
        {"IV_USRemoved.ivs", [](const fs::path& f) { fs::remove(f); }, "(none)"},
        {"IV_USUntouched.ivs", [](const fs::path&) {}, "one"},
    };
    for (const Case& c : cases)
        WriteTextFile(Path(c.name), "one\n");
    // Past the time within which a change might not show in a file's times.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    // All scripts are read after the wait and before any change, so each case starts from
    // remembered content that has settled.
    for (const Case& c : cases)
        ASSERT_EQ(FirstLine(Path(c.name)), "one") << c.name;
    EXPECT_FALSE(CInterviewEngine::ScriptFileExists("IV_USNEW.IVS"));
    EXPECT_TRUE(CInterviewEngine::ScriptFileExists("IV_USREMOVED.IVS"));

    for (const Case& c : cases)
        c.change(fs::path(Path(c.name).c_str()));
    // Created in a different case from the name asked for, after that name was found missing
    // above.
    WriteTextFile(Path("iv_usnew.IVS"), "one\n");
    for (const Case& c : cases)
        EXPECT_EQ(FirstLine(Path(c.name)), c.now) << c.name;
    EXPECT_TRUE(CInterviewEngine::ScriptFileExists("IV_USNEW.IVS"));
    EXPECT_FALSE(CInterviewEngine::ScriptFileExists("IV_USREMOVED.IVS"));
}

}  // namespace
