/*
 * Exercises settings kept as text in INI files: what is read back, what exactly lands on the disk,
 * and what happens when reading, writing or syncing fails. SettingsTest gives each test a CProfile
 * on a path in a new scratch folder, where no file exists yet. ProgramProfileTest points
 * VELTRA_CONFIG_DIR at such a folder and goes through theProfile(), OpenProduct and the private
 * profile functions, which find their files from it. Results are often checked a second way, by
 * the raw text of the file or by another CProfile on the same path, so that a value held only in
 * memory cannot pass. A CFileFaultScope makes one kind of file operation fail until the scope
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/ProfileHold.h"
#include "platform/base/Settings.h"
#include "ScratchFolder.h"

namespace {

class SettingsTest : public testing::Test {
protected:
    // The order of these three members matters: each initializer uses the one before it, and
    // members are built in the order they are declared.
    CString m_dir = MakeScratchFolder();
    CString m_path = JoinPath(m_dir, "test.ini");
    CProfile m_profile {m_path};
};

TEST_F(SettingsTest, ReadsDefaultsWritesAndKeepsFirstSpelling)
{
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "CLOSED", 7), 7);
    EXPECT_EQ(m_profile.GetProfileString("DATA", "LAST FILE OPENED", "none"), "none");
    EXPECT_FALSE(FileExists(m_path)) << "reading creates nothing";

    EXPECT_TRUE(m_profile.WriteProfileInt("DATA", "CLOSED", 0));
    EXPECT_TRUE(m_profile.WriteProfileString("DATA", "LAST FILE OPENED", "/home/u/r.vl1"));
    EXPECT_TRUE(m_profile.WriteProfileInt("Settings", "Browser", -2));
    EXPECT_TRUE(m_profile.WriteProfileInt("data", "closed", 1));  // same value, other spelling
    EXPECT_EQ(m_profile.GetProfileInt("Data", "Closed", 9), 1);
    EXPECT_EQ(m_profile.GetProfileInt("SETTINGS", "BROWSER", 0), -2);
    // Names keep the spelling of their first write, so writing closed in data changed the value
    // under CLOSED and added no line. New values go to the end of their section, and a blank line
    // separates sections.
    EXPECT_EQ(ReadTextFile(m_path),
              "[DATA]\nCLOSED=1\nLAST FILE OPENED=/home/u/r.vl1\n\n[Settings]\nBrowser=-2\n");

    // A fresh reader of the same file sees the same.
    CProfile again(m_path);
    EXPECT_EQ(again.GetProfileString("DATA", "last file opened"), "/home/u/r.vl1");
    struct stat st {};
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    // Only the owner may read or write the file; the mask drops the file type bits that st_mode
    // also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The values are ones that a plain reader of INI lines would trim, split, unquote or take for a
// comment or a section. One holds real line breaks and another a backslash followed by n, and the
// two must not be confused. The name with byte E9 is not valid UTF-8 and must still come back byte
// for byte.
TEST_F(SettingsTest, ValuesSurviveExactly)
{
    const char* values[] = {
        "",
        "C:\\Program Files\\Veltra",
        "a=b=c",
        "  leading and trailing  ",
        "\"quoted\"",
        "\"",
        "line one\nline two\r\n",
        "back\\slash \\n not a newline",
        "Jos\xE9 \x80 5",
        "; not a comment",
        "[not a section]",
    };
    const int count = static_cast<int>(sizeof values / sizeof values[0]);
    const auto key = [](int i) {
        CString k;
        k.Format("v%d", i);
        return k;
    };
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(m_profile.WriteProfileString("Online", key(i), values[i])) << values[i];
    // A second profile does the reading, so the values have to come from the file and not from
    // what the writer remembers.
    CProfile reread(m_path);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(reread.GetProfileString("Online", key(i), "?"), values[i]) << values[i];
}

TEST_F(SettingsTest, BadNamesAreRefused)
{
    // Each name here would come back from the file as something else, or not at all: a key a=b
    // would be split at its equals sign and read as a with a value starting at b, and outer blanks
    // would be trimmed away.
    const struct {
        const char* section;
        const char* key;
    } cases[] = {
        {"", "k"}, {"a]b", "k"}, {" lead", "k"}, {"s", ""}, {"s", "a=b"}, {"s", "x\ny"}, {"s", ";c"}, {"s", "[k"},
        {"s", "trail "},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(m_profile.WriteProfileString(c.section, c.key, "v")) << c.section << "/" << c.key;
        EXPECT_FALSE(m_profile.GetLastError().IsEmpty());
    }
    // The refusal comes before the disk is touched, so not even an empty file is left.
    EXPECT_FALSE(FileExists(m_path));
}

// The whole text must be a number, with blanks allowed around it; otherwise the caller's default,
// 99 here, comes back. Values that fit 32 unsigned bits wrap to the signed int, so 4294967295
// gives -1 and 2147483648 gives INT32_MIN, while 99999999999 needs more bits and counts as no
// number.
TEST_F(SettingsTest, IntegersParseStrictly)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12}, {"-3", -3}, {"+4", 4}, {" 7 ", 7}, {"4294967295", -1}, {"2147483648", INT32_MIN},
        {"abc", 99}, {"12abc", 99}, {"", 99}, {"-", 99}, {"99999999999", 99},
    };
    for (const auto& c : cases) {
        m_profile.WriteProfileString("N", "v", c.text);
        EXPECT_EQ(m_profile.GetProfileInt("N", "v", 99), c.value) << c.text;
    }
}

TEST_F(SettingsTest, DeletesAndEnumerates)
{
    m_profile.WriteProfileString("BetaModules", "CA", "");
    m_profile.WriteProfileString("BetaModules", "ny", "1");
    m_profile.WriteProfileString("BetaModules", "AZ", "");
    m_profile.WriteProfileInt("DATA", "ExpMod", 2);
    m_profile.WriteProfileInt("DATA", "ExpCat", 3);
    using V = std::vector<CString>;
    // Names are listed in the order they were first written, not sorted, and in their stored
    // spelling whatever the spelling of the section asked for.
    EXPECT_EQ(m_profile.GetValueNames("betamodules"), (V {"CA", "ny", "AZ"}));
    EXPECT_EQ(m_profile.GetSectionNames(), (V {"BetaModules", "DATA"}));
    EXPECT_TRUE(m_profile.GetValueNames("Missing").empty());

    EXPECT_TRUE(m_profile.DeleteValue("BETAMODULES", "NY"));
    EXPECT_TRUE(m_profile.DeleteValue("BetaModules", "NY"));  // already gone: still TRUE
    // A null value deletes the key, which is different from an empty string: CA was written as
    // empty above and is still listed.
    EXPECT_TRUE(m_profile.WriteProfileString("DATA", "ExpCat", nullptr));
    EXPECT_EQ(m_profile.GetValueNames("BetaModules"), (V {"CA", "AZ"}));
    EXPECT_FALSE(m_profile.HasValue("DATA", "ExpCat"));
    EXPECT_TRUE(m_profile.HasValue("DATA", "expmod"));

    // A null key deletes the whole section with all its values.
    EXPECT_TRUE(m_profile.WriteProfileString("BetaModules", nullptr, nullptr));
    EXPECT_FALSE(m_profile.HasSection("BetaModules"));
    EXPECT_TRUE(m_profile.DeleteSection("DATA"));
    EXPECT_TRUE(m_profile.GetSectionNames().empty());
    EXPECT_EQ(ReadTextFile(m_path), "");
}

TEST_F(SettingsTest, ReadsHandWrittenFiles)
{
    // Lines that cannot be understood are passed over and the rest still counts. The stray line
    // has no section yet, and [Other lacks its closing bracket and so opens none. Blanks around
    // names and values are trimmed unless quotes protect them, and the last line needs no line
    // break.
    WriteTextFile(m_path,
                  "stray=before any section\r\n"
                  "; a comment\r\n"
                  "[DATA]\r\n"
                  "  CLOSED = 1  \r\n"
                  "CLOSED=2\r\n"
                  "no equals sign\r\n"
                  "Quoted=\"  kept  \"\r\n"
                  "[Other\r\n"
                  "[ data ]\r\n"
                  "More=yes");
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "CLOSED", 0), 1);  // the first of duplicates
    EXPECT_EQ(m_profile.GetProfileString("DATA", "Quoted"), "  kept  ");
    EXPECT_EQ(m_profile.GetProfileString("DATA", "More"), "yes");  // repeated section merges
    EXPECT_EQ(m_profile.GetSectionNames(), std::vector<CString> {"DATA"});
    EXPECT_EQ(m_profile.GetValueNames("DATA"), (std::vector<CString> {"CLOSED", "Quoted", "More"}));
}

// The length of 50 is given because a std::string built from a literal alone would stop at the
// first NUL. Cut at their NUL, the second key line becomes a bare NUL without an equals sign and
// [Recent has no closing bracket. Both are dropped, so File1 falls into DATA.
TEST_F(SettingsTest, ALineEndsAtANulByte)
{
    // A damaged file: every name listed can be asked for by its name.
    WriteTextFile(m_path, std::string("[DATA]\nKEY=ab\0cd\nNUL\0KEY=1\n[Recent\0 List]\nFile1=x\n", 50));
    EXPECT_EQ(m_profile.GetProfileString("DATA", "KEY"), "ab");
    EXPECT_EQ(m_profile.GetSectionNames(), std::vector<CString>{"DATA"});
    EXPECT_EQ(m_profile.GetValueNames("DATA"), (std::vector<CString>{"KEY", "File1"}));
    for (const CString& name : m_profile.GetValueNames("DATA"))
        EXPECT_TRUE(m_profile.HasValue("DATA", name)) << name.c_str();
}

TEST_F(SettingsTest, SeesOtherWritersAndSurvivesFailedWrites)
{
    m_profile.WriteProfileInt("DATA", "CLOSED", 1);
    WriteTextFile(m_path, "[DATA]\nCLOSED=0\nAUTOSAVE=1\n");  // another instance of the program
    // The profile wrote 1 itself, so getting 0 shows that a read outside a hold notices a file
    // changed behind its back.
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "CLOSED", 5), 0);
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "AUTOSAVE", 5), 1);

    const std::string before = ReadTextFile(m_path);
    {
        // Only writes fail inside this scope. The old text must survive on the disk, and the later
        // reads must agree with it.
        CFileFaultScope scope([](FileFault op, const CString&) { return op == FileFault::write; });
        EXPECT_FALSE(m_profile.WriteProfileInt("DATA", "CLOSED", 1));
        EXPECT_FALSE(m_profile.GetLastError().IsEmpty());
    }
    EXPECT_EQ(ReadTextFile(m_path), before);
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "CLOSED", 5), 0) << "the failed value is not kept in memory";
    EXPECT_TRUE(m_profile.WriteProfileInt("DATA", "CLOSED", 1));
    // A successful write clears the error left by the failed one, so GetLastError speaks of the
    // latest write.
    EXPECT_TRUE(m_profile.GetLastError().IsEmpty());
}

// Within a hold the file is looked at once: another writer is seen at the
// first read, and again only after the hold, while our own writes go to
// the disk as ever.
TEST_F(SettingsTest, AHoldLooksAtTheFileOnceAndWritesAsEver)
{
    m_profile.WriteProfileInt("DATA", "CLOSED", 1);
    WriteTextFile(m_path, "[DATA]\nCLOSED=0\nAUTOSAVE=1\n");
    {
        CProfileHold hold;
        EXPECT_EQ(m_profile.GetProfileInt("DATA", "CLOSED", 5), 0);
        WriteTextFile(m_path, "[DATA]\nCLOSED=1\nAUTOSAVE=0\n");
        // The disk already says AUTOSAVE=0, but the first read in the hold fixed what later reads
        // see.
        EXPECT_EQ(m_profile.GetProfileInt("DATA", "AUTOSAVE", 5), 1);
        EXPECT_TRUE(m_profile.WriteProfileInt("DATA", "HISTORY INDEX", 3));
        // A write in a hold puts out the remembered content plus the change. The other writer's
        // CLOSED=1 and AUTOSAVE=0 are therefore replaced by the values from the first read, which
        // is the price of holding while others write.
        EXPECT_EQ(ReadTextFile(m_path), "[DATA]\nCLOSED=0\nAUTOSAVE=1\nHISTORY INDEX=3\n");
    }
    WriteTextFile(m_path, "[DATA]\nCLOSED=1\n");
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "CLOSED", 5), 1);
    // The other writer's text has no HISTORY INDEX, so once the hold is over the caller's default
    // comes back.
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "HISTORY INDEX", 5), 5);
}

TEST_F(SettingsTest, AChangeWithinOneSectorIsWrittenOverTheOldBytes)
{
    // The padding puts the two letters of K's value on either side of byte 512.
    const std::string pad = "[DATA]\nCLOSED=0\nPAD=" + std::string(488, 'x') + "\nK=ab\n";
    // The text before the value is 7 + 9 + 4 + 488 + 1 + 2 = 511 bytes, so a is the last byte of
    // the first 512-byte sector and b the first byte of the next.
    ASSERT_EQ(pad.find("ab"), 511u);
    const struct {
        const char* what;
        const char* key;
        const char* value;
        // True only for a change that keeps the length and stays within one sector. CLOSED=10 is a
        // byte longer and would shift all that follows, and K=cd changes bytes in both sectors.
        bool inPlace;
    } cases[] = {
        {"marker 0 to 1", "CLOSED", "1", true},
        {"a longer value", "CLOSED", "10", false},
        {"across two sectors", "K", "cd", false},
        {"a new value", "NEW", "1", false},
    };
    for (const auto& c : cases) {
        WriteTextFile(m_path, pad);
        EXPECT_EQ(m_profile.GetProfileInt("DATA", "CLOSED", 5), 0) << c.what;
        struct stat before {};
        ASSERT_EQ(::stat(m_path.c_str(), &before), 0);
        ASSERT_TRUE(m_profile.WriteProfileString("DATA", c.key, c.value)) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(m_path.c_str(), &after), 0);
        // The inode tells the two ways apart: writing over the old bytes keeps it, while a new
        // file put in the old one's place has another.
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << c.what;
        EXPECT_EQ(m_profile.GetProfileString("DATA", c.key), c.value) << c.what;
        // What another reader finds is the same.
        CProfile other(m_path);
        EXPECT_EQ(other.GetProfileString("DATA", c.key), c.value) << c.what;
        EXPECT_EQ(other.GetProfileString("DATA", "PAD").GetLength(), 488) << c.what;
    }
}

// An unsynced write skips only the sync of a change written over one
// sector: a failing sync (the flush fault) then costs it nothing, while a
// change that needs the whole file rewritten is still synced and fails.
TEST_F(SettingsTest, AnUnsyncedWriteSkipsOnlyTheSyncOfAnInPlaceChange)
{
    const struct {
        const char* what;
        const char* text;
        // Whether the unsynced write gets through while every flush fails. Only the first case
        // swaps one character for another; the others change the length of the text.
        bool written;
    } cases[] = {
        {"marker 0 to 1 in place", "[DATA]\nCLOSED=0\n", true},
        {"a longer value", "[DATA]\nCLOSED=10\n", false},
        {"a new value", "[DATA]\n", false},
    };
    for (const auto& c : cases) {
        WriteTextFile(m_path, c.text);
        // Read before the fault is set, since this is what must still be found if the write fails:
        // 10 in the second case and none in the third.
        const CString before = m_profile.GetProfileString("DATA", "CLOSED", "none");
        CFileFaultScope scope([](FileFault op, const CString&) { return op == FileFault::flush; });
        EXPECT_EQ(m_profile.WriteProfileIntUnsynced("DATA", "CLOSED", 1) != FALSE, c.written) << c.what;
        CProfile other(m_path);
        EXPECT_EQ(other.GetProfileString("DATA", "CLOSED", "none"), c.written ? CString("1") : before) << c.what;
        // The ordinary write syncs even a change in place and so fails in every case. Its value is
        // chosen to differ from the stored one: 0 after the unsynced write has left a 1, otherwise
        // 1.
        EXPECT_FALSE(m_profile.WriteProfileInt("DATA", "CLOSED", c.written ? 0 : 1)) << c.what;
    }
}

TEST_F(SettingsTest, AWriteRemovesWhatAKilledWriteLeftBesideTheFile)
{
    // The leftover is a hidden file in the same folder, named .test.ini.q1W2e3: a dot, the name of
    // the settings file and a six-character ending.
    const CString stale = PathFolderPart(m_path) + "." + PathFileName(m_path) + ".q1W2e3";
    WriteTextFile(stale, "[DATA]\nCLOSED=");
    // Access and modification time are both set two minutes back, so the file does not look like
    // one that is being written at this moment.
    const timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);
    EXPECT_TRUE(m_profile.WriteProfileInt("DATA", "CLOSED", 1));
    EXPECT_FALSE(FileExists(stale));
}

TEST_F(SettingsTest, AnUnreadableFileIsNeverOverwritten)
{
    WriteTextFile(m_path, "[DATA]\nAUTOBACKUP=0\n");
    {
        CFileFaultScope scope([](FileFault op, const CString&) { return op == FileFault::read; });
        // A failed read gives the caller's default, 1, although the file says 0, so the result
        // alone does not show the failure.
        EXPECT_EQ(m_profile.GetProfileInt("DATA", "AUTOBACKUP", 1), 1);
        // Writing now would replace the file without the AUTOBACKUP line that could not be read,
        // so the write is refused.
        EXPECT_FALSE(m_profile.WriteProfileInt("DATA", "CLOSED", 1));
        EXPECT_NE(m_profile.GetLastError().Find("cannot be read"), -1) << m_profile.GetLastError().c_str();
    }
    EXPECT_EQ(ReadTextFile(m_path), "[DATA]\nAUTOBACKUP=0\n");
    // Once it reads again all is well.
    EXPECT_EQ(m_profile.GetProfileInt("DATA", "AUTOBACKUP", 1), 0);
    EXPECT_TRUE(m_profile.WriteProfileInt("DATA", "CLOSED", 1));
    EXPECT_EQ(ReadTextFile(m_path), "[DATA]\nAUTOBACKUP=0\nCLOSED=1\n");
}

class ProgramProfileTest : public testing::Test {
protected:
    ProgramProfileTest() : m_saved(std::getenv("VELTRA_CONFIG_DIR"))
    {
        // m_dir is already built here, as members come before the constructor body. The old value
        // was copied into a string first, because the pointer from getenv need not stay valid
        // after setenv.
        setenv("VELTRA_CONFIG_DIR", m_dir.c_str(), 1);
    }
    ~ProgramProfileTest() override { setenv("VELTRA_CONFIG_DIR", m_saved.c_str(), 1); }

    CString m_dir = MakeScratchFolder();
    std::string m_saved;
};

TEST_F(ProgramProfileTest, FollowsTheConfigFolder)
{
    EXPECT_EQ(theProfile().GetPath(), JoinPath(m_dir, "Veltra 2001.ini"));
    EXPECT_TRUE(theProfile().WriteProfileInt("DATA", "HISTORY INDEX", 4));
    EXPECT_EQ(ReadTextFile(JoinPath(m_dir, "Veltra 2001.ini")), "[DATA]\nHISTORY INDEX=4\n");

    const CString other = MakeScratchFolder();
    setenv("VELTRA_CONFIG_DIR", other.c_str(), 1);
    // The variable is looked at again on each call outside a hold, so theProfile() moves to the
    // other folder, which has no file yet, and back again below.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "HISTORY INDEX", -1), -1);
    setenv("VELTRA_CONFIG_DIR", m_dir.c_str(), 1);
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "HISTORY INDEX", -1), 4);

    // Within a hold the folder is found once.
    {
        CProfileHold hold;
        EXPECT_EQ(theProfile().GetPath(), JoinPath(m_dir, "Veltra 2001.ini"));
        setenv("VELTRA_CONFIG_DIR", other.c_str(), 1);
        EXPECT_EQ(theProfile().GetPath(), JoinPath(m_dir, "Veltra 2001.ini"));
    }
    EXPECT_EQ(theProfile().GetPath(), JoinPath(other, "Veltra 2001.ini"));
    setenv("VELTRA_CONFIG_DIR", m_dir.c_str(), 1);
}

// The folder is found once a run; one removed while the program runs
// reads as empty and is made again, private, by the next write.
TEST_F(ProgramProfileTest, ASettingsFolderRemovedWhileRunningIsMadeAgain)
{
    const CString folder = JoinPath(m_dir, "settings");
    setenv("VELTRA_CONFIG_DIR", folder.c_str(), 1);
    EXPECT_TRUE(theProfile().WriteProfileInt("DATA", "CLOSED", 0));
    ASSERT_EQ(std::system(("rm -rf '" + folder.str() + "'").c_str()), 0);
    // With the folder gone there is nothing to read, so the default comes back and the 0 written
    // earlier is not served from memory.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "CLOSED", 7), 7);
    EXPECT_TRUE(theProfile().WriteProfileInt("DATA", "CLOSED", 1));
    EXPECT_EQ(ReadTextFile(JoinPath(folder, "Veltra 2001.ini")), "[DATA]\nCLOSED=1\n");
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ASSERT_EQ(std::system(("rm -rf '" + folder.str() + "'").c_str()), 0);
    // Asking for the folder is enough to make it again; this time no write is involved.
    EXPECT_EQ(ConfigFolder(), folder);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A profile opened by OpenProduct can be read, but writing and deleting return FALSE and leave its
// values as they were. For a product with no file it is an empty profile and not a null pointer.
TEST_F(ProgramProfileTest, LastYearsProfileIsReadOnly)
{
    WriteTextFile(JoinPath(m_dir, "Veltra 2000.ini"), "[DATA]\nLAST FILE OPENED=/home/u/2000.vl0\n");
    const std::unique_ptr<CProfile> old = CProfile::OpenProduct("Veltra 2000");
    EXPECT_TRUE(old->IsReadOnly());
    EXPECT_EQ(old->GetProfileString("DATA", "LAST FILE OPENED"), "/home/u/2000.vl0");
    EXPECT_FALSE(old->WriteProfileString("DATA", "LAST FILE OPENED", "x"));
    EXPECT_FALSE(old->DeleteSection("DATA"));
    EXPECT_EQ(old->GetProfileString("DATA", "LAST FILE OPENED"), "/home/u/2000.vl0");
    EXPECT_TRUE(CProfile::OpenProduct("Veltra 1999")->GetSectionNames().empty());
}

// A bare file name is taken to lie in the settings folder, while a full path is used as it stands.
// Reading a file that is not there gives the default and creates nothing. Null deletes as it does
// in CProfile: a null value removes the key, a null key the section.
TEST_F(ProgramProfileTest, PrivateProfileFiles)
{
    EXPECT_EQ(PrivateProfilePath("Veltra01.ini"), JoinPath(m_dir, "Veltra01.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Veltra01", "Maindir", "/opt/veltra", "Veltra01.ini"));
    EXPECT_EQ(ReadTextFile(JoinPath(m_dir, "Veltra01.ini")), "[Veltra01]\nMaindir=/opt/veltra\n");
    EXPECT_EQ(GetPrivateProfileString("veltra01", "MAINDIR", "", "Veltra01.ini"), "/opt/veltra");
    EXPECT_EQ(GetPrivateProfileString("DATA", "MAINDIR", "none", "tallypad.ini"), "none");
    EXPECT_FALSE(FileExists(JoinPath(m_dir, "tallypad.ini")));

    const CString elsewhere = JoinPath(MakeScratchFolder(), "own.ini");
    EXPECT_EQ(PrivateProfilePath(elsewhere), elsewhere);
    EXPECT_TRUE(WritePrivateProfileString("S", "n", "42", elsewhere));
    EXPECT_EQ(GetPrivateProfileInt("S", "N", 0, elsewhere), 42);
    EXPECT_TRUE(WritePrivateProfileString("S", "n", nullptr, elsewhere));
    EXPECT_EQ(GetPrivateProfileInt("S", "N", 0, elsewhere), 0);
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, elsewhere));
    EXPECT_EQ(ReadTextFile(elsewhere), "");
}

}  // namespace
