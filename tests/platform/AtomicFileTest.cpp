/*
 * Exercises atomic replacement of a file through WriteFileAtomically and the CAtomicFile steps
 * behind it: Open, Write, Commit. Each test works in its own scratch folder, provokes success, an
 * injected fault, a killed writer or a refused target, and then checks two things: what the target
 * holds and which names remain in the folder. Faults come from a CFileFaultScope, whose hook is in
 * force only while the scope object lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/AtomicFile.h"
#include "ScratchFolder.h"

namespace {

// Whether the folder's file system gives files without a name (O_TMPFILE).
bool HoldsAnonymousFiles(const CString& folder)
{
    // O_TMPFILE takes the folder itself as the path and creates a file with no directory entry, so
    // closing it leaves nothing behind. Any failure to open counts as no support.
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Makes the file look untouched for two minutes.
void Backdate(const CString& path)
{
    // utimensat takes the access time first and the modification time second; both are set 120
    // seconds back.
    const timespec times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path.c_str();
}

class AtomicFileTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so m_dir must stay ahead of
    // m_target, which is built from it.
    CString m_dir = MakeScratchFolder();
    CString m_target = JoinPath(m_dir, "return.vl1");

    // Only the named files, and no temporary one, are in the folder.
    void ExpectOnly(std::vector<CString> names) const
    {
        // Vectors compare element by element, so a caller must give the names in the order
        // ListFolder returns them. Listing both kinds catches a stray folder too.
        EXPECT_EQ(ListFolder(m_dir, "*", false, ListWhat::both), names);
    }
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles)
{
    // Starts with text in it to show that a success clears the error string.
    CString error = "stale";
    EXPECT_TRUE(WriteFileAtomically(m_target, "first", 5, &error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(ReadTextFile(m_target), "first");
    EXPECT_TRUE(WriteFileAtomically(m_target, "second!", 7));
    EXPECT_EQ(ReadTextFile(m_target), "second!");
    // A null pointer is accepted with a length of 0 and gives an empty file.
    EXPECT_TRUE(WriteFileAtomically(m_target, nullptr, 0));
    EXPECT_EQ(ReadTextFile(m_target), "");
    ExpectOnly({"return.vl1"});

    struct stat st {};
    ASSERT_EQ(stat(m_target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The mode belongs to the new file and is not inherited: the target had 0600 and now gets
    // 0644.
    EXPECT_TRUE(WriteFileAtomically(m_target, "x", 1, nullptr, 0644));
    ASSERT_EQ(stat(m_target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileTest, AnyFailureLeavesTheOldFileUntouched)
{
    WriteTextFile(m_target, "old contents");
    // One round for each stage of the write. The old file must survive every one, so the rounds
    // can share it.
    for (FileFault fault : {FileFault::openWrite, FileFault::write, FileFault::flush, FileFault::rename}) {
        std::vector<CString> paths;
        // The hook records each path it is asked about and fails only the stage under test. It is
        // removed at the end of the round.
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

// A file committed without syncs still replaces the old one whole, and a
// sync that would fail (the flush fault) is never asked for; a failure to
// put it in place, or a write that failed, leaves the old one.
TEST_F(AtomicFileTest, ACommitWithoutSyncsStillReplacesTheFileWhole)
{
    // The hook captures this variable by reference, so assigning to it later changes the failing
    // operation without a new scope.
    FileFault failing = FileFault::flush;
    CFileFaultScope scope([&](FileFault op, const CString&) { return op == failing; });
    // The && chain stops at the first step that fails, and the local object is then destroyed
    // uncommitted.
    const auto commitUnsynced = [&](const char* text) {
        CAtomicFile unsynced;
        unsynced.SkipSyncs();
        return unsynced.Open(m_target, 0640) && unsynced.Write(text, strlen(text)) && unsynced.Commit();
    };
    EXPECT_TRUE(commitUnsynced("first contents")) << "a file that was not there";
    EXPECT_EQ(ReadTextFile(m_target), "first contents");

    // The counterpart: with the same flush fault in force, a commit that does sync fails. This
    // shows that the success above came from SkipSyncs and not from an idle hook.
    WriteTextFile(m_target, "old contents");
    CAtomicFile synced;
    ASSERT_TRUE(synced.Open(m_target));
    ASSERT_TRUE(synced.Write("synced", 6));
    EXPECT_FALSE(synced.Commit());
    EXPECT_EQ(ReadTextFile(m_target), "old contents");

    for (FileFault fault : {FileFault::write, FileFault::rename}) {
        failing = fault;
        EXPECT_FALSE(commitUnsynced("lost contents")) << static_cast<int>(fault);
        EXPECT_EQ(ReadTextFile(m_target), "old contents");
    }
    failing = FileFault::flush;
    EXPECT_TRUE(commitUnsynced("new contents"));
    EXPECT_EQ(ReadTextFile(m_target), "new contents");
    struct stat st {};
    ASSERT_EQ(stat(m_target.c_str(), &st), 0);
    // The mode given to Open, 0640, also holds for a commit without syncs.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ExpectOnly({"return.vl1"});
}

TEST_F(AtomicFileTest, StreamingFailsStickilyAndDiscardsOnDestruction)
{
    WriteTextFile(m_target, "old");
    {
        // The inner block ends the object's life without a Commit, which is what discards the six
        // bytes.
        CAtomicFile file;
        ASSERT_TRUE(file.Open(m_target));
        EXPECT_TRUE(file.Write("abc", 3));
        EXPECT_TRUE(file.Write("def", 3));
        // One entry is the target alone; two are the target and a named temporary file.
        EXPECT_EQ(file.GetBytesWritten(), 6u);
        // The temporary is there, nameless where the file system allows it.
        EXPECT_EQ(ListFolder(m_dir, "*", false, ListWhat::both).size(), HoldsAnonymousFiles(m_dir) ? 1u : 2u);
        EXPECT_EQ(ReadTextFile(m_target), "old");
        // Never committed.
    }
    EXPECT_EQ(ReadTextFile(m_target), "old");
    ExpectOnly({"return.vl1"});

    CAtomicFile file;
    ASSERT_TRUE(file.Open(m_target));
    {
        int writes = 0;
        // The counter moves only for write operations, because && skips it for others. Writing "a"
        // makes it 1 and passes; writing "b" makes it 2 and fails.
        CFileFaultScope scope([&](FileFault op, const CString&) { return op == FileFault::write && ++writes == 2; });
        EXPECT_TRUE(file.Write("a", 1));
        EXPECT_FALSE(file.Write("b", 1));
    }
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.Write("c", 1));  // stays failed though the disk is back
    CString error;
    // Commit after a failed write reports the stored error of that write, so the text speaks of a
    // full disk.
    EXPECT_FALSE(file.Commit(&error));
    EXPECT_EQ(error, file.GetError());
    EXPECT_NE(error.Find("full"), -1) << error.c_str();
    EXPECT_EQ(ReadTextFile(m_target), "old");
    // The object is still alive here, so the temporary file was dropped at the failure and not by
    // the destructor.
    ExpectOnly({"return.vl1"});

    // An object that was never opened refuses both calls.
    CAtomicFile never;
    EXPECT_FALSE(never.Write("x", 1));
    EXPECT_FALSE(never.Commit());
}

TEST_F(AtomicFileTest, AWriterKilledBeforeTheRenameLeavesNothingForLong)
{
    WriteTextFile(m_target, "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CAtomicFile file;
        if (file.Open(m_target))
            file.Write("half of it", 10);
        // _exit runs no destructors, so the CAtomicFile is never cleaned up. It also keeps the
        // child from returning into the test runner and going on with the remaining tests.
        _exit(0);  // killed: no commit, no clean-up
    }
    int status = 0;
    // Waiting first means the child's descriptors, and any lock held through them, are gone before
    // the folder is examined.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(ReadTextFile(m_target), "old");
    if (HoldsAnonymousFiles(m_dir)) {
        ExpectOnly({"return.vl1"});
    } else {
        // A named temporary file stays until the next write after a while.
        for (const CString& name : ListFolder(m_dir, ".return.vl1.*", false, ListWhat::both))
            Backdate(JoinPath(m_dir, name));
    }
    // This write succeeds whatever the dead writer left, and takes its backdated temporary file
    // away.
    EXPECT_TRUE(WriteFileAtomically(m_target, "new", 3));
    ExpectOnly({"return.vl1"});
}

TEST_F(AtomicFileTest, AWriteRemovesTheStaleTemporariesOfItsFileAlone)
{
    struct Sibling {
        const char* name;
        bool old;
        bool kept;
    };
    // Each row differs from the first in one respect, so a kept file shows which condition saved
    // it: age, lock, name length, target name or leading dot.
    const Sibling siblings[] = {
        {".return.vl1.AbC123", true, false},  // left by a killed writer
        {".return.vl1.Fresh1", false, true},  // a writer at work
        {".return.vl1.Lock01", true, true},   // an old one still locked by its writer
        {".return.vl1.toolong", true, true},  // not a temporary name
        {".other.vl1.AbC123", true, true},    // another file's: its own write takes it
        {"return.vl1.AbC123", true, true},    // not hidden: the user's
    };
    for (const Sibling& s : siblings) {
        const CString path = JoinPath(m_dir, s.name);
        WriteTextFile(path, "x");
        if (s.old)
            Backdate(path);
    }
    // flock needs no write access, and its locks belong to the open file description. A second
    // open of the same file therefore conflicts with this one even within one process.
    const int lock = open(JoinPath(m_dir, ".return.vl1.Lock01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    EXPECT_TRUE(WriteFileAtomically(m_target, "new", 3));
    // Closing the descriptor releases the lock, so it must stay open until the write has finished.
    close(lock);
    std::vector<CString> expected = {"return.vl1"};
    for (const Sibling& s : siblings) {
        if (s.kept)
            expected.push_back(s.name);
    }
    // The table is not in listing order, so both sides are sorted by the same comparison.
    std::vector<CString> listed = ListFolder(m_dir, "*", false, ListWhat::both);
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST_F(AtomicFileTest, RefusesWhatCannotBeReplaced)
{
    WriteTextFile(m_target, "keep");
    ASSERT_TRUE(SetFileAttributes(m_target, FILE_ATTRIBUTE_READONLY));
    // In turn: a read-only file, a folder, a path whose parent does not exist, and no path at all.
    const CString targets[] = {m_target, m_dir, JoinPath(m_dir, "no/such/folder.txt"), ""};
    for (const CString& target : targets) {
        CString error;
        EXPECT_FALSE(WriteFileAtomically(target, "x", 1, &error)) << target.c_str();
        EXPECT_FALSE(error.IsEmpty());
    }
    EXPECT_EQ(ReadTextFile(m_target), "keep");
    // The refusals leave no temporary file beside the target either.
    ExpectOnly({"return.vl1"});
}

TEST_F(AtomicFileTest, ReplacesTheFileALinkPointsTo)
{
    const CString real = JoinPath(m_dir, "real.ini");
    const CString link = JoinPath(m_dir, "link.ini");
    WriteTextFile(real, "old");
    // The link text is relative and resolves against the folder of the link, not the working
    // directory.
    ASSERT_EQ(symlink("real.ini", link.c_str()), 0);
    CAtomicFile file;
    ASSERT_TRUE(file.Open(link));
    // Open has already followed the link, so the commit renames over the real file. Renaming over
    // the link's own path would replace the link with a plain file.
    EXPECT_EQ(file.GetTargetPath(), real);
    file.Write("new", 3);
    ASSERT_TRUE(file.Commit());
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report a regular file.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadTextFile(real), "new");
}

}  // namespace
