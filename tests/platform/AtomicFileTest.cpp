#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/AtomicFile.h"
#include "ScratchFolder.h"

namespace {

class AtomicFileTest : public testing::Test {
protected:
    CString m_dir = MakeScratchFolder();
    CString m_target = JoinPath(m_dir, "return.vl1");

    // Only the named files, and no temporary one, are in the folder.
    void ExpectOnly(std::vector<CString> names) const
    {
        EXPECT_EQ(ListFolder(m_dir, "*", false, ListWhat::both), names);
    }
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles)
{
    CString error = "stale";
    EXPECT_TRUE(WriteFileAtomically(m_target, "first", 5, &error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(ReadTextFile(m_target), "first");
    EXPECT_TRUE(WriteFileAtomically(m_target, "second!", 7));
    EXPECT_EQ(ReadTextFile(m_target), "second!");
    EXPECT_TRUE(WriteFileAtomically(m_target, nullptr, 0));
    EXPECT_EQ(ReadTextFile(m_target), "");
    ExpectOnly({"return.vl1"});

    struct stat st {};
    ASSERT_EQ(stat(m_target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(WriteFileAtomically(m_target, "x", 1, nullptr, 0644));
    ASSERT_EQ(stat(m_target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileTest, AnyFailureLeavesTheOldFileUntouched)
{
    WriteTextFile(m_target, "old contents");
    for (FileFault fault : {FileFault::openWrite, FileFault::write, FileFault::flush, FileFault::rename}) {
        std::vector<CString> paths;
        CFileFaultScope scope([&](FileFault op, const CString& path) {
            paths.push_back(path);
            return op == fault;
        });
        CString error;
        EXPECT_FALSE(WriteFileAtomically(m_target, "new contents", 12, &error)) << static_cast<int>(fault);
        EXPECT_NE(error.Find("return.vl1"), -1) << error.c_str();
        EXPECT_EQ(ReadTextFile(m_target), "old contents");
        ExpectOnly({"return.vl1"});
        // The hook is asked about the target, never the temporary file.
        for (const CString& path : paths)
            EXPECT_EQ(path, m_target);
    }
}

TEST_F(AtomicFileTest, StreamingFailsStickilyAndDiscardsOnDestruction)
{
    WriteTextFile(m_target, "old");
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(m_target));
        EXPECT_TRUE(file.Write("abc", 3));
        EXPECT_TRUE(file.Write("def", 3));
        EXPECT_EQ(file.GetBytesWritten(), 6u);
        EXPECT_EQ(ListFolder(m_dir, "*", false, ListWhat::both).size(), 2u);  // the temporary is there
        // Never committed.
    }
    EXPECT_EQ(ReadTextFile(m_target), "old");
    ExpectOnly({"return.vl1"});

    CAtomicFile file;
    ASSERT_TRUE(file.Open(m_target));
    {
        int writes = 0;
        CFileFaultScope scope([&](FileFault op, const CString&) { return op == FileFault::write && ++writes == 2; });
        EXPECT_TRUE(file.Write("a", 1));
        EXPECT_FALSE(file.Write("b", 1));
    }
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.Write("c", 1));  // stays failed though the disk is back
    CString error;
    EXPECT_FALSE(file.Commit(&error));
    EXPECT_EQ(error, file.GetError());
    EXPECT_NE(error.Find("full"), -1) << error.c_str();
    EXPECT_EQ(ReadTextFile(m_target), "old");
    ExpectOnly({"return.vl1"});

    CAtomicFile never;
    EXPECT_FALSE(never.Write("x", 1));
    EXPECT_FALSE(never.Commit());
}

TEST_F(AtomicFileTest, RefusesWhatCannotBeReplaced)
{
    WriteTextFile(m_target, "keep");
    ASSERT_TRUE(SetFileAttributes(m_target, FILE_ATTRIBUTE_READONLY));
    const CString targets[] = {m_target, m_dir, JoinPath(m_dir, "no/such/folder.txt"), ""};
    for (const CString& target : targets) {
        CString error;
        EXPECT_FALSE(WriteFileAtomically(target, "x", 1, &error)) << target.c_str();
        EXPECT_FALSE(error.IsEmpty());
    }
    EXPECT_EQ(ReadTextFile(m_target), "keep");
    ExpectOnly({"return.vl1"});
}

TEST_F(AtomicFileTest, ReplacesTheFileALinkPointsTo)
{
    const CString real = JoinPath(m_dir, "real.ini");
    const CString link = JoinPath(m_dir, "link.ini");
    WriteTextFile(real, "old");
    ASSERT_EQ(symlink("real.ini", link.c_str()), 0);
    CAtomicFile file;
    ASSERT_TRUE(file.Open(link));
    EXPECT_EQ(file.GetTargetPath(), real);
    file.Write("new", 3);
    ASSERT_TRUE(file.Commit());
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadTextFile(real), "new");
}

}  // namespace
