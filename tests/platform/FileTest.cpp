/*
 * Checks CFile and the path functions around it against real files in a scratch folder. Failures
 * are looked at in both forms, as an exception thrown by the constructor or an operation and as a
 * cause filled in by a call that returns false. The tests pin down how system errors, file modes
 * and injected faults map to CFileException causes and file attributes. The wildcard test alone
 * needs no folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/base/File.h"
#include "ScratchFolder.h"

namespace {

// Each test gets a fresh fixture and so a folder of its own; Path names an entry in it without
// creating it.
class FileTest : public testing::Test {
protected:
    CString m_dir = MakeScratchFolder();
    CString Path(const char* name) const { return JoinPath(m_dir, name); }
};

TEST_F(FileTest, WritesReadsSeeksAndResizes)
{
    const CString path = Path("data.bin");
    {
        // The inner block closes the file before its contents are read back through another
        // handle.
        CFile f(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary);
        EXPECT_EQ(f.GetFilePath(), path);
        EXPECT_EQ(f.GetFileName(), "data.bin");
        EXPECT_EQ(f.GetFileTitle(), "data");
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetPosition(), 11u);
        EXPECT_EQ(f.GetLength(), 11u);
        // Five back from the length of 11 is position 6, the start of "world".
        EXPECT_EQ(f.Seek(-5, CFile::end), 6);
        char buf[16] = {};
        // Asking for 16 bytes with 5 left is a short read, not an error. The zeroed buffer
        // supplies the terminator that Read does not write.
        EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
        EXPECT_STREQ(buf, "world");
        EXPECT_EQ(f.Read(buf, sizeof buf), 0u);  // at the end: nothing, no error
        f.SeekToBegin();
        EXPECT_EQ(f.Seek(6, CFile::current), 6);
        // Overwrites the 'w' at position 6 in place. Cutting the length to 7 then drops "orld" and
        // leaves "hello W".
        f.Write("W", 1);
        f.SetLength(7);
        EXPECT_EQ(f.SeekToEnd(), 7u);
        f.Flush();
        f.Close();
        EXPECT_FALSE(f.IsOpen());
        f.Close();  // closing twice is harmless
    }
    EXPECT_EQ(ReadTextFile(path), "hello W");

    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask 077 picks the group and other bits, all of which must be clear.
    EXPECT_EQ(st.st_mode & 077, 0u) << "new files are private to their owner";
}

TEST_F(FileTest, CreateTruncatesUnlessToldNotTo)
{
    const CString path = Path("keep.txt");
    WriteTextFile(path, "old text");
    {
        CFile f(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        // Opening puts the position at the start even when the contents are kept; without this
        // step the "!" would replace the 'o' of "old".
        f.SeekToEnd();
        f.Write("!", 1);
    }
    EXPECT_EQ(ReadTextFile(path), "old text!");
    {
        // Opening alone empties the file; nothing has to be written.
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
    }
    EXPECT_EQ(ReadTextFile(path), "");
}

TEST_F(FileTest, OpenFailuresNameTheirCause)
{
    WriteTextFile(Path("plain"), "x");
    WriteTextFile(Path("locked"), "x");
    ASSERT_TRUE(SetFileAttributes(Path("locked"), FILE_ATTRIBUTE_READONLY));
    // A missing last part is fileNotFound, while a missing folder on the way, or a plain file used
    // as one, is badPath. Linux lets a folder be opened for reading, so that row needs a check
    // beyond the plain open call. The row that creates over the read-only file matters because
    // creating would also truncate.
    const struct {
        CString path;
        UINT flags;
        int cause;
    } cases[] = {
        {Path("missing"), CFile::modeRead, CFileException::fileNotFound},
        {Path("missing/inner"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {Path("plain/inner"), CFile::modeRead, CFileException::badPath},
        {m_dir, CFile::modeRead, CFileException::accessDenied},
        {Path("locked"), CFile::modeWrite, CFileException::accessDenied},
        {Path("locked"), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::fileNotFound},
    };
    for (const auto& c : cases) {
        // A new file and exception for each row, so no cause is carried over from the row before.
        CFile f;
        CFileException e;
        EXPECT_FALSE(f.Open(c.path, c.flags, &e)) << c.path.c_str();
        EXPECT_EQ(e.m_cause, c.cause) << c.path.c_str();
        EXPECT_EQ(e.m_strFileName, c.path);
        EXPECT_FALSE(f.IsOpen());
    }
    // The read-only file was not truncated by the refused open.
    EXPECT_EQ(ReadTextFile(Path("locked")), "x");
    // It may still be read.
    CFile f;
    EXPECT_TRUE(f.Open(Path("locked"), CFile::modeRead));
}

TEST_F(FileTest, ConstructorThrowsAndMessageNamesTheFile)
{
    try {
        CFile f(Path("absent.vl1"), CFile::modeRead);
        // Reached only if the constructor returned normally.
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_NE(e.m_lOsError, 0);
        EXPECT_NE(e.GetErrorMessage().Find("absent.vl1"), -1) << e.GetErrorMessage().c_str();
        // Eight bytes hold seven characters and the terminator, so the message is cut short and
        // the call still reports success.
        char small[8];
        EXPECT_TRUE(e.GetErrorMessage(small, sizeof small));
        EXPECT_EQ(std::string(small), e.GetErrorMessage().Left(7).str());
        EXPECT_STREQ(e.what(), e.GetErrorMessage().c_str());
    }
}

TEST_F(FileTest, MisuseThrows)
{
    const CString path = Path("r.txt");
    WriteTextFile(path, "abc");
    CFile f(path, CFile::modeRead);
    char ch;
    // Turns an operation into the cause it throws, or none if it returns. The cast makes both
    // returns int, which the deduced return type of the lambda requires.
    const auto causeOf = [](const std::function<void()>& op) {
        try {
            op();
        } catch (const CFileException& e) {
            return e.m_cause;
        }
        return static_cast<int>(CFileException::none);
    };
    // A position before the start of the file is refused.
    EXPECT_EQ(causeOf([&] { f.Seek(-1, CFile::begin); }), CFileException::badSeek);
    // Writing and resizing fail because of the mode the file was opened in, whatever its
    // permissions allow.
    EXPECT_EQ(causeOf([&] { f.Write("x", 1); }), CFileException::accessDenied);
    EXPECT_EQ(causeOf([&] { f.SetLength(0); }), CFileException::accessDenied);
    f.Close();
    // Once closed, every operation tried reports invalidFile. The check on the handle comes before
    // any access, so ch is never filled.
    EXPECT_EQ(causeOf([&] { f.Read(&ch, 1); }), CFileException::invalidFile);
    EXPECT_EQ(causeOf([&] { f.GetLength(); }), CFileException::invalidFile);
}

TEST_F(FileTest, FaultHookFailsTheChosenOperation)
{
    const CString path = Path("faulty.bin");
    WriteTextFile(path, "abc");
    const struct {
        FileFault op;
        int cause;
    } cases[] = {
        {FileFault::openRead, CFileException::accessDenied},
        {FileFault::openWrite, CFileException::accessDenied},
        {FileFault::read, CFileException::hardIO},
        {FileFault::write, CFileException::diskFull},
        {FileFault::flush, CFileException::hardIO},
    };
    for (const auto& c : cases) {
        CString seen;
        // Fails only the operation of this row and lets the others through. The path is noted on
        // each call, so seen holds the last one asked about.
        CFileFaultScope scope([&](FileFault op, const CString& p) {
            seen = p;
            return op == c.op;
        });
        int cause = CFileException::none;
        try {
            // The open mode decides which open fault applies: the openWrite, write and flush rows
            // open for reading and writing, the other two only for reading.
            const bool writing = c.op != FileFault::openRead && c.op != FileFault::read;
            CFile f(path, writing ? CFile::modeReadWrite : CFile::modeRead);
            char buf[4];
            // The writing rows read as well, which shows that their hook leaves the other
            // operations alone. The steps run in the order open, read, write, flush, so each row
            // gets as far as its own fault.
            f.Read(buf, 1);
            if (writing) {
                f.Write("x", 1);
                f.Flush();
            }
        } catch (const CFileException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, c.cause) << static_cast<int>(c.op);
        EXPECT_EQ(seen, path);
    }
    // Out of scope the hook is gone.
    EXPECT_FALSE(FileFaultInjected(FileFault::write, path));
    // A real open and write succeed again; an exception here would fail the test.
    CFile f(path, CFile::modeWrite);
    f.Write("ok", 2);
}

TEST_F(FileTest, ReadOnlyAttributeIsTheOwnersWritePermission)
{
    const CString path = Path("attr.txt");
    WriteTextFile(path, "x");
    // chmod is not subject to the umask, so the starting mode is exactly 0666.
    chmod(path.c_str(), 0666);
    EXPECT_EQ(GetFileAttributes(path), FILE_ATTRIBUTE_NORMAL);
    // The archive bit is accepted but has no counterpart in the file mode, so it does not come
    // back when the attributes are read.
    EXPECT_TRUE(SetFileAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes(path), FILE_ATTRIBUTE_READONLY);
    struct stat st {};
    stat(path.c_str(), &st);
    // Read-only takes the write bit from owner, group and others: 0666 becomes 0444.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_TRUE(SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(path), FILE_ATTRIBUTE_NORMAL);
    stat(path.c_str(), &st);
    // Going back to normal restores the owner's write bit alone, so 0444 becomes 0644 and not the
    // original 0666.
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    EXPECT_EQ(GetFileAttributes(m_dir), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(Path("missing")), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(SetFileAttributes(Path("missing"), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(FileTest, StatusSizeAndExistence)
{
    const CString path = Path("five.txt");
    WriteTextFile(path, "12345");
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(path, &status));
    EXPECT_EQ(status.size, 5u);
    EXPECT_FALSE(status.isFolder);
    EXPECT_GT(status.modified, 0);
    EXPECT_EQ(GetFileSize(path), 5);
    // Size -1 means there is no such file, and a folder counts as none. An empty file can thus be
    // told from a missing one.
    EXPECT_EQ(GetFileSize(Path("none")), -1);
    EXPECT_EQ(GetFileSize(m_dir), -1);
    EXPECT_FALSE(GetFileStatus(Path("none"), &status));

    // FileExists accepts folders and wildcard patterns as well as plain names. Patterns match case
    // exactly, and an empty path does not exist.
    const struct {
        CString path;
        bool exists;
    } cases[] = {
        {path, true},
        {m_dir, true},
        {Path("none"), false},
        {Path("*.txt"), true},
        {Path("f?ve.*"), true},
        {Path("*.TXT"), false},  // the user's files are named exactly
        {Path("*.doc"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path.c_str();
    EXPECT_TRUE(FolderExists(m_dir));
    EXPECT_FALSE(FolderExists(path));
}

TEST_F(FileTest, FoldersRemoveAndRename)
{
    const CString deep = Path("a/b/c");
    // Without the third argument only the last folder would be made, and its parents "a" and "a/b"
    // are missing.
    EXPECT_FALSE(CreateFolder(deep));
    EXPECT_TRUE(CreateFolder(deep, 0700, true));
    EXPECT_TRUE(CreateFolder(deep));  // already there
    EXPECT_TRUE(FolderExists(deep));
    WriteTextFile(Path("file"), "x");
    // A plain file in the way is a failure, unlike a folder that is already there.
    EXPECT_FALSE(CreateFolder(Path("file")));

    WriteTextFile(Path("old"), "old");
    WriteTextFile(Path("new"), "new");
    // Renaming replaces an existing target.
    EXPECT_TRUE(RenameFile(Path("new"), Path("old")));
    EXPECT_EQ(ReadTextFile(Path("old")), "new");
    EXPECT_FALSE(FileExists(Path("new")));
    CFileException e;
    // The source went away with the first rename, so the second finds nothing to move.
    EXPECT_FALSE(RenameFile(Path("new"), Path("old"), &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    {
        // The injected failure comes before anything is moved, so the target keeps its contents.
        CFileFaultScope scope([](FileFault op, const CString&) { return op == FileFault::rename; });
        WriteTextFile(Path("other"), "other");
        EXPECT_FALSE(RenameFile(Path("other"), Path("old"), &e));
        EXPECT_EQ(e.m_cause, CFileException::hardIO);
        EXPECT_EQ(ReadTextFile(Path("old")), "new");
    }

    EXPECT_TRUE(RemoveFile(Path("old")));
    EXPECT_FALSE(RemoveFile(Path("old"), &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_TRUE(SyncFolder(m_dir));
}

TEST(MatchWildcard, Patterns)
{
    // A star may have to give back what it took: in "a*b*c" against "aXbYbZc" the last literal
    // must land on the final 'c'. A match must cover the whole name, which is why "exact" rejects
    // "exactly". The ending ".*" also accepts a name with no dot, but ".?" does not.
    const struct {
        const char* pattern;
        const char* name;
        bool ignoreCase;
        bool match;
    } cases[] = {
        {"*", "anything", false, true},
        {"*", "", false, true},
        {"*.vl1", "MyReturn.vl1", false, true},
        {"*.vl1", "MyReturn.vl1.bak", false, false},
        {"*.VL1", "MyReturn.vl1", false, false},
        {"*.VL1", "MyReturn.vl1", true, true},
        {"?.dat", "a.dat", false, true},
        {"?.dat", "ab.dat", false, false},
        {"a*b*c", "aXbYbZc", false, true},
        {"a*b*c", "aXbYbZ", false, false},
        {"**x", "x", false, true},
        {"exact", "exact", false, true},
        {"exact", "exactly", false, false},
        {"", "", false, true},
        {"", "a", false, false},
        {"*.*", "README", false, true},   // ".*" also matches no extension
        {"*.*", "a.b", false, true},
        {"RE*.*", "README", false, true},
        {"*.?", "README", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.name, c.ignoreCase), c.match) << c.pattern << " / " << c.name;
    // A null pattern matches nothing.
    EXPECT_FALSE(MatchWildcard(nullptr, "a", false));
}

TEST_F(FileTest, ListFolderFiltersAndSorts)
{
    WriteTextFile(Path("b.vl1"), "");
    WriteTextFile(Path("A.VL1"), "");
    WriteTextFile(Path("c.txt"), "");
    CreateFolder(Path("sub.vl1"));
    using V = std::vector<CString>;
    // The folder sub.vl1 fits the pattern too, but by default only files are listed; A.VL1 is left
    // out because case counts unless told otherwise.
    EXPECT_EQ(ListFolder(m_dir, "*.vl1"), (V {"b.vl1"}));
    EXPECT_EQ(ListFolder(m_dir, "*.vl1", true), (V {"A.VL1", "b.vl1"}));
    EXPECT_EQ(ListFolder(m_dir, "*.vl1", true, ListWhat::folders), (V {"sub.vl1"}));
    // The result is in name order and not in the order of creation, with files and folders mixed.
    EXPECT_EQ(ListFolder(m_dir, "*", false, ListWhat::both), (V {"A.VL1", "b.vl1", "c.txt", "sub.vl1"}));
    // A folder that cannot be found gives an empty list, the same as one without matches.
    EXPECT_TRUE(ListFolder(Path("missing")).empty());
}

}  // namespace
