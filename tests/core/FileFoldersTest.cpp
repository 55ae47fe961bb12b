/*
 * Checks how paths are split into folder, title and extension, where the program and its automatic
 * backups live, how a read-only file is made writable, and how a version number is read out of a
 * binary. The tests hand no state to one another; scratch files go to the directory named by the
 * VELTRA_TEST_TMP environment variable. The version test reads the running test program itself, so
 * what it expects is set by the macro ahead of the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/FileFolders.h"
#include "core/FileVersion.h"
#include "platform/base/Paths.h"

// Must agree with ReadFromTheFileItself, which expects 3 in the upper 16 bits and 17 in the lower:
// 3 * 65536 + 17 = 196625.
VELTRA_FILE_VERSION(3, 17);

namespace {

TEST(FileFolders, IsUntitledReturnTable)
{
    // One extension is dropped and the rest must equal "untitled" in any case. "Untitled.vl1.bak"
    // leaves "Untitled.vl1" and so fails, and a folder called Untitled does not count.
    const struct {
        const char* path;
        BOOL untitled;
    } cases[] = {
        {"/data/Untitled", TRUE},       {"/data/UNTITLED.vl1", TRUE}, {"untitled.bak", TRUE},
        {"/a/b/uNtItLeD.x", TRUE},      {"", FALSE},                  {"/data/Untitled2.vl1", FALSE},
        {"/data/My Untitled.vl1", FALSE}, {"/Untitled/Jane.vl1", FALSE}, {"/data/Untitled.vl1.bak", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUntitledReturn(c.path), c.untitled) << '"' << c.path << '"';
}

TEST(FileFolders, SplitTable)
{
    const struct {
        const char* path;
        const char* title;
        const char* titleWithExtension;
        const char* folder;
    } cases[] = {
        {"/home/jane/Jane 2001.vl1", "Jane 2001", "Jane 2001.vl1", "/home/jane/"},
        {"/home/jane/", "", "", "/home/jane/"},
        {"Jane.tar.gz", "Jane.tar", "Jane.tar.gz", ""},
        {"/x/noext", "noext", "noext", "/x/"},
        {"/x/.hidden", "", ".hidden", "/x/"},
        {"/file", "file", "file", "/"},
    };
    for (const auto& c : cases) {
        // Starts filled so that a call which leaves the string alone is caught: "/home/jane/" has
        // to empty the title.
        CString result("stale");
        SplitFileTitle(c.path, result, FALSE);
        EXPECT_EQ(result, c.title) << c.path;
        SplitFileTitle(c.path, result, TRUE);
        EXPECT_EQ(result, c.titleWithExtension) << c.path;
        SplitFileFolder(c.path, result);
        EXPECT_EQ(result, c.folder) << c.path;
    }
    // An empty path differs from a path without a title: both functions leave the output as it
    // was.
    CString kept("kept");
    SplitFileTitle("", kept, TRUE);
    SplitFileFolder("", kept);
    EXPECT_EQ(kept, "kept");
}

TEST(FileFolders, ProgramDirectoryEndsWithSlash)
{
    const CString folder = GetProgramDirectory();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[folder.GetLength() - 1], '/');
    EXPECT_EQ(folder, PathFolderPart(ProgramFilePath()));
}

TEST(FileFolders, BackupPathIsInTheDataFolder)
{
    EXPECT_EQ(GetAutoBackupFolder(), JoinPath(DataFolder(), "Auto-Backup"));
    // The return's own folder plays no part, so returns of the same name share one backup path.
    EXPECT_EQ(GetAutoBackupPath("/anywhere/at/all/MyReturn.vl1"), JoinPath(GetAutoBackupFolder(), "MyReturn.vl1.bak"));
    EXPECT_EQ(GetAutoBackupPath("MyReturn.vl1"), JoinPath(GetAutoBackupFolder(), "MyReturn.vl1.bak"));
}

TEST(FileFolders, MakeFileWritable)
{
    const CString file = JoinPath(std::getenv("VELTRA_TEST_TMP"), "readonly.vl1");
    std::ofstream(file.c_str()) << "x";
    ASSERT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(GetFileAttributes(file) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(MakeFileWritable(file));
    EXPECT_FALSE(GetFileAttributes(file) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(MakeFileWritable(file));  // already writable
    // A missing file also gives TRUE, so the result does not prove that the file exists.
    EXPECT_TRUE(MakeFileWritable(JoinPath(std::getenv("VELTRA_TEST_TMP"), "no such file")));
}

TEST(FileVersion, ReadFromTheFileItself)
{
    EXPECT_EQ(GetFileVersion(ProgramFilePath()), (3u << 16) | 17u);
    EXPECT_EQ(GetFileVersion(nullptr), 0u);
    EXPECT_EQ(GetFileVersion("/no/such/file"), 0u);

    // Not an executable, and an executable cut short.
    const CString tmp = std::getenv("VELTRA_TEST_TMP");
    const CString text = JoinPath(tmp, "text.so");
    std::ofstream(text.c_str()) << "plain text, no version";
    EXPECT_EQ(GetFileVersion(text), 0u);
    const CString cut = JoinPath(tmp, "cut.so");
    {
        std::ifstream in(ProgramFilePath().c_str(), std::ios::binary);
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(cut.c_str(), std::ios::binary) << head;
    }
    EXPECT_EQ(GetFileVersion(cut), 0u);

    // A file put in the place of one already read is read anew.
    {
        // The same path gave 0 a moment ago, so an answer remembered by path alone would fail
        // here. The inner block closes the copy before it is read.
        std::ifstream in(ProgramFilePath().c_str(), std::ios::binary);
        std::ofstream(cut.c_str(), std::ios::binary | std::ios::trunc) << in.rdbuf();
    }
    EXPECT_EQ(GetFileVersion(cut), (3u << 16) | 17u);
    std::ofstream(text.c_str(), std::ios::trunc) << "plain text, still no version";
    EXPECT_EQ(GetFileVersion(text), 0u);
    EXPECT_EQ(GetFileVersion(ProgramFilePath()), (3u << 16) | 17u);
}

}  // namespace
