/*
 * Checks the path helpers on plain strings first, then on real files and folders, where name
 * encoding, letter case and access modes matter. The tests change two things that the whole
 * process shares: the program folder override, which an empty string clears, and the environment,
 * which the EnvTest fixture puts back in its destructor. DataFolder and ConfigFolder create
 * folders or change their modes, so the environment is pointed into a scratch folder before either
 * is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "ScratchFolder.h"

namespace {

TEST(Paths, TakesPathsApart)
{
    // In each row folder plus name gives back the path, and title plus extension gives back the
    // name. The extension starts at the last dot of the name, so "archive.tar.gz" yields ".gz",
    // ".hidden" is all extension, and the dot in "dir.d/" does not count.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* title;
        const char* extension;
    } cases[] = {
        {"/home/u/My Return.vl1", "/home/u/", "My Return.vl1", "My Return", ".vl1"},
        {"/home/u/archive.tar.gz", "/home/u/", "archive.tar.gz", "archive.tar", ".gz"},
        {"Untitled", "", "Untitled", "Untitled", ""},
        {"/home/u/", "/home/u/", "", "", ""},
        {"/", "/", "", "", ""},
        {"a/.hidden", "a/", ".hidden", "", ".hidden"},
        {"dir.d/file", "dir.d/", "file", "file", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathFolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(PathFileName(c.path), c.name) << c.path;
        EXPECT_EQ(PathFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(PathExtension(c.path), c.extension) << c.path;
    }
}

TEST(Paths, JoinsAndNormalises)
{
    // Exactly one slash ends up at the joint however many the two sides bring, and an empty side
    // adds none: "/a//" and "/b" give "/a/b", while "" and "b" stay the relative "b".
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } joins[] = {
        {"/a", "b", "/a/b"},
        {"/a/", "b", "/a/b"},
        {"/a//", "/b", "/a/b"},
        {"/", "b", "/b"},
        {"", "b", "b"},
        {"/a", "", "/a"},
        {"/a", "Auto-Backup/x.bak", "/a/Auto-Backup/x.bak"},
    };
    for (const auto& j : joins)
        EXPECT_EQ(JoinPath(j.folder, j.name), j.joined) << j.folder << " + " << j.name;

    // In the first row ".." drops "b" and "." drops itself, leaving "/a/c/d". At the root ".." has
    // nothing to drop, and names that merely begin with a dot are kept.
    const struct {
        const char* path;
        const char* absolute;
    } absolutes[] = {
        {"/a/b/../c/./d", "/a/c/d"},
        {"//a///b/", "/a/b"},
        {"/..", "/"},
        {"/", "/"},
        {"/a/b.c", "/a/b.c"},
        {"/a/.b/c", "/a/.b/c"},
        {"/a/b/..", "/a"},
        {"/a/b/.", "/a/b"},
    };
    for (const auto& a : absolutes)
        EXPECT_EQ(AbsolutePath(a.path), a.absolute) << a.path;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Relative paths start from the working directory. The right side goes through AbsolutePath
    // too, so both are normalised alike.
    EXPECT_EQ(AbsolutePath("x/y"), AbsolutePath(JoinPath(cwd, "x/y")));
}

TEST(Paths, SystemPathsAreUtf8)
{
    // Inside the program a character is one byte of Windows-1252. \xE9 becomes the two bytes C3
    // A9, and \x80 becomes the three bytes of the euro sign, which Latin-1 would not give.
    EXPECT_EQ(ToSystemPath("/tmp/Jos\xE9 \x80.vl1"), "/tmp/Jos\xC3\xA9 \xE2\x82\xAC.vl1");
    EXPECT_EQ(FromSystemPath("/tmp/Jos\xC3\xA9"), "/tmp/Jos\xE9");

    const CString dir = MakeScratchFolder();
    const CString name = "Jos\xE9.txt";
    WriteTextFile(JoinPath(dir, name), "x");
    EXPECT_TRUE(FileExists(JoinPath(dir, name)));
    // Calling stat with the raw UTF-8 bytes bypasses the path helpers, so an encoding mistake
    // shared by writing and FileExists would still show.
    struct stat st {};
    EXPECT_EQ(stat((dir + "/Jos\xC3\xA9.txt").c_str(), &st), 0) << "stored under its UTF-8 name";
    EXPECT_EQ(ListFolder(dir), std::vector<CString> {name});
}

TEST(Paths, ProgramFolderAndItsTestOverride)
{
    const CString exe = ProgramFilePath();
    ASSERT_FALSE(exe.IsEmpty());
    // This ties the test to the name of its executable, so renaming the binary means changing it
    // here.
    EXPECT_EQ(PathFileName(exe), "test_platform");
    const CString real = ProgramFolder();
    EXPECT_EQ(JoinPath(real, PathFileName(exe)), exe);
    // ProgramFolder has no slash at the end, unlike the result of PathFolderPart, and the override
    // below is trimmed to match.
    EXPECT_NE(real.Right(1), "/");

    SetProgramFolderForTests("/tmp/program/");
    EXPECT_EQ(ProgramFolder(), "/tmp/program");
    SetProgramFolderForTests("");
    EXPECT_EQ(ProgramFolder(), real);
}

// Sets environment variables for one test and puts them back afterwards.
class EnvTest : public testing::Test {
protected:
    // Only the first call for a name saves the old value; later calls would otherwise save a value
    // the test itself had set. A null value unsets the variable, and nullopt records that it was
    // unset before, which differs from being empty.
    void Set(const char* name, const char* value)
    {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Runs even when an ASSERT ends the test early, so later tests see the environment as it was.
    ~EnvTest() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    CString m_dir = MakeScratchFolder();

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST_F(EnvTest, UserFoldersFollowTheEnvironmentAndArePrivate)
{
    const CString home = JoinPath(m_dir, "home");
    const CString xdg = JoinPath(m_dir, "xdg");
    Set("HOME", home);
    // The override wins and is used as it stands, with no subfolder added. Next comes the XDG
    // value, but only if it is absolute, and last the defaults under HOME. The first and third
    // rows expect the same folders, so ones that already exist must be accepted too.
    const struct {
        CString overrideValue;  // empty: unset
        CString xdgValue;
        CString data;
        CString config;
    } cases[] = {
        {"", "", home + "/.local/share/Veltra 2001", home + "/.config/Brindle Oaks Software"},
        {"", xdg, xdg + "/Veltra 2001", xdg + "/Brindle Oaks Software"},
        {"", "relative/ignored", home + "/.local/share/Veltra 2001", home + "/.config/Brindle Oaks Software"},
        {m_dir + "/mine", xdg, m_dir + "/mine", m_dir + "/mine"},
    };
    for (const auto& c : cases) {
        // Takes the string by reference because the returned pointer points into it; a copy would
        // be gone before Set reads it.
        const auto value = [](const CString& v) { return v.IsEmpty() ? nullptr : v.c_str(); };
        Set("VELTRA_DATA_DIR", value(c.overrideValue));
        Set("VELTRA_CONFIG_DIR", value(c.overrideValue));
        Set("XDG_DATA_HOME", value(c.xdgValue));
        Set("XDG_CONFIG_HOME", value(c.xdgValue));
        EXPECT_EQ(DataFolder(), c.data);
        EXPECT_EQ(ConfigFolder(), c.config);
        for (const CString& folder : {c.data, c.config}) {
            struct stat st {};
            ASSERT_EQ(stat(folder.c_str(), &st), 0) << folder.c_str();
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u) << folder.c_str();
        }
    }
}

// Folders something else made keep their mode unless the program tightens
// them: its own are made private, another owner's are told to the user.
TEST_F(EnvTest, UserFoldersMadeByOthersAreMadePrivateOrTold)
{
    const CString data = JoinPath(m_dir, "data");
    const CString config = JoinPath(m_dir, "config");
    for (const CString& folder : {data, config}) {
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);  // whatever the umask
    }
    Set("VELTRA_DATA_DIR", data);
    Set("VELTRA_CONFIG_DIR", config);
    // Catches messages meant for the user. None is queued for the first half, where tightening the
    // program's own folders must happen silently.
    CScriptedPrompter prompter;
    CPrompterScope scope(&prompter);
    EXPECT_EQ(DataFolder(), data);
    EXPECT_EQ(ConfigFolder(), config);
    for (const CString& folder : {data, config}) {
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        // The wider mask also covers the setuid, setgid and sticky bits.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << folder.c_str();
    }
    EXPECT_TRUE(prompter.Asked().empty());

    // Another user's folder: only root can make one here.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    const CString theirs = JoinPath(m_dir, "theirs");
    ASSERT_EQ(mkdir(theirs.c_str(), 0755), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 0755), 0);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    Set("VELTRA_DATA_DIR", theirs);
    // One answer is queued for two calls, since the second must not ask again.
    prompter.QueueMessageBox(IDOK);
    EXPECT_EQ(DataFolder(), theirs);
    EXPECT_EQ(DataFolder(), theirs);  // told once
    struct stat st {};
    ASSERT_EQ(stat(theirs.c_str(), &st), 0);
    // Root could change this mode, so finding 0755 shows that the folder was deliberately left
    // alone. The message has to name the folder and the mode it should have.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ASSERT_EQ(prompter.Asked().size(), 1u);
    EXPECT_NE(prompter.Asked()[0].text.Find(theirs), -1) << prompter.Asked()[0].text.c_str();
    EXPECT_NE(prompter.Asked()[0].text.Find("0700"), -1);
}

TEST(Paths, ResolvesProgramFilesWithoutRegardToCase)
{
    // The two spellings of both.txt are separate files only where the file system tells case
    // apart.
    const CString dir = MakeScratchFolder();
    WriteTextFile(JoinPath(dir, "FedCalc.so"), "");
    WriteTextFile(JoinPath(dir, "FEDERAL.DAT"), "");
    WriteTextFile(JoinPath(dir, "PROGRAM HELP.DAT"), "");
    CreateFolder(JoinPath(dir, "Help"));
    WriteTextFile(JoinPath(dir, "Help/Page.HTM"), "");
    WriteTextFile(JoinPath(dir, "both.txt"), "");
    WriteTextFile(JoinPath(dir, "BOTH.TXT"), "");
    SetProgramFolderForTests(dir);
    // An empty result means not found. Folder names are matched without regard to case as well,
    // and ".." is refused even though the file it leads to exists. For "Both.Txt" neither spelling
    // is exact, and "BOTH.TXT" wins because capitals sort before small letters in byte order.
    const struct {
        const char* name;
        CString found;
    } cases[] = {
        {"FEDCALC.so", dir + "/FedCalc.so"},
        {"federal.dat", dir + "/FEDERAL.DAT"},
        {"Program Help.dat", dir + "/PROGRAM HELP.DAT"},
        {"help/page.htm", dir + "/Help/Page.HTM"},
        {"both.txt", dir + "/both.txt"},    // an exact match wins
        {"BOTH.TXT", dir + "/BOTH.TXT"},
        {"Both.Txt", dir + "/BOTH.TXT"},    // else the first in byte order
        {"CACALC.so", ""},
        {"help/../federal.dat", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveProgramFile(c.name), c.found) << c.name;
    SetProgramFolderForTests("");
    // Here the folder is passed in, so the lookup works with the override already cleared.
    EXPECT_EQ(ResolveFileNoCase(dir, "fedcalc.SO"), dir + "/FedCalc.so");
    // Without the override the real program folder is searched again.
    EXPECT_NE(ResolveProgramFile("fedcalc.SO"), dir + "/FedCalc.so");
    EXPECT_EQ(ResolveProgramFile("NO SUCH FILE.DAT"), "");
}

}  // namespace
