// Return files that go wrong under the running program: a damaged file and
// one of another year opened, a save onto a full disk, and a save whose
// process dies on the way. Each says what happened, and every return the
// user had still opens with its data.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "platform/base/File.h"
#include "platform/framework/FrameworkIds.h"
#include "tests/app/WholeProgramFixture.h"

namespace {

class BadReturnFile : public WholeProgramFixture {
protected:
    // An entry of the user's that the return must save.
    static void EnterChange(WORD module, CTaxFormCopy* copy, const char* field, const char* text)
    {
        Enter(module, copy, field, text);
        theApp.SetModified(TRUE);
    }
    // A return of the user's with the first name given and California,
    // saved by a run of
    // the program of its own; the run's last file is forgotten again.
    void SaveUsersReturn(const CString& path, const char* firstName)
    {
        ASSERT_TRUE(Start());
        EnterChange(1, Copy(1, "USF1040"), "FName", firstName);
        Module(2)->SetInReturn(TRUE);
        ASSERT_TRUE(theApp.GetDocument()->DoSave(path));
        Shutdown();
        theProfile().DeleteValue("DATA", "LAST FILE OPENED");
        FailOnUnexpected();
    }
    // A start on the return: it opens, under its path, with the first name.
    void ExpectOpensWith(const CString& path, const char* firstName)
    {
        ASSERT_TRUE(Start({path}));
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(theApp.GetDocument()->GetPathName(), path);
        EXPECT_EQ(Value(1, "USF1040", "FName"), firstName);
        EXPECT_EQ(Asked(), std::vector<std::string>{});
        Shutdown();
        FailOnUnexpected();
    }
    // The files of the folder the return lives in, besides the return.
    std::vector<std::string> OtherFiles(const CString& path) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.c_str()))
            if (entry.is_regular_file() && entry.path().string() != path.str())
                names.push_back(entry.path().filename().string());
        return names;
    }
};

// Opened by File > Open over the return the user has open: the message,
// the bad file as it was, and the user's own return still there.
TEST_F(BadReturnFile, DamagedAndOtherYearFilesAreRefusedWithTheirMessage)
{
    const CString mine = Path("mine.vl1");
    SaveUsersReturn(mine, "Pat");
    const CString sample = Path("sample.vl1");
    SaveUsersReturn(sample, "Sam");
    const std::string good = ReadBytes(sample);
    ASSERT_GT(good.size(), 200u);

    const CString cut = Path("cut.vl1");
    WriteBytes(cut, good.substr(0, good.size() / 2));
    const CString spoilt = Path("spoilt.vl1");
    std::string bytes = good;
    for (size_t i = 100; i < bytes.size(); i += 7)
        bytes[i] = static_cast<char>(~bytes[i]);
    WriteBytes(spoilt, bytes);
    const CString lastYear = Path("last-year.vl1");
    {
        CDataFile file;
        ASSERT_EQ(file.Create(lastYear), DATAFILE_OK);
        const char appData[] = "2000 DELUXE PREVIEW";
        ASSERT_TRUE(file.WriteRecord("APPDATA", appData, sizeof appData));
        ASSERT_TRUE(file.Save());
        file.Close(TRUE);
    }
    const std::string otherYear =
        "Unable to load return data.\n\nThe file was not created by Veltra 2001.  An empty return will be created.";

    const struct {
        const char* what;
        CString path;
        std::vector<std::string> asked;
        const char* picture;
    } cases[] = {
        {"cut short", cut, {CannotOpen(cut)}, "bad-return-cut-short.png"},
        {"spoilt records", spoilt, {CannotOpen(spoilt)}, "bad-return-spoilt.png"},
        {"another year's", lastYear, {otherYear}, "bad-return-last-year.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = ReadBytes(c.path);
        ASSERT_TRUE(Start({mine}));
        CTestInput::PumpUntilIdle();
        ASSERT_EQ(Value(1, "USF1040", "FName"), "Pat");
        m_prompter.QueueFileDialog(TRUE, c.path);
        for (size_t i = 0; i < c.asked.size(); ++i)
            m_prompter.QueueMessageBox(IDOK);
        Command(ID_FILE_OPEN);
        std::vector<std::string> asked = Asked();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), "<file dialog>");
        asked.erase(asked.begin());
        EXPECT_EQ(asked, c.asked);
        FailOnUnexpected();
        // Whatever is open now, it is not the bad file under its name.
        EXPECT_NE(theApp.GetDocument()->GetPathName(), c.path);
        Picture(c.picture);
        Shutdown();
        EXPECT_EQ(ReadBytes(c.path), before);
        ExpectOpensWith(mine, "Pat");
    }
}

// A save that cannot write tells the user, leaves the file as it was and
// keeps the changes, which a later save writes.
TEST_F(BadReturnFile, AFullDiskOnSaveLosesNeitherTheFileNorTheChanges)
{
    const CString path = Path("mine.vl1");
    SaveUsersReturn(path, "Pat");
    const std::string before = ReadBytes(path);
    const FileFault faults[] = {FileFault::openWrite, FileFault::write, FileFault::flush, FileFault::rename};
    for (const FileFault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        ASSERT_TRUE(Start({path}));
        CTestInput::PumpUntilIdle();
        EnterChange(1, Copy(1, "USF1040"), "FName", "Robin");
        {
            const CString target = AbsolutePath(path);
            CFileFaultScope full([&](FileFault op, const CString& file) { return op == fault && file == target; });
            m_prompter.QueueMessageBox(IDOK);
            Command(ID_FILE_SAVE);
            EXPECT_EQ(Asked(), std::vector<std::string>{"Unable to save " + path.str()});
            FailOnUnexpected();
        }
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(OtherFiles(path), std::vector<std::string>{});
        EXPECT_TRUE(theApp.GetDocument()->IsModified());
        EXPECT_EQ(Value(1, "USF1040", "FName"), "Robin");
        Shutdown();
        ExpectOpensWith(path, "Pat");
    }
    // With room again, the changes go into the file.
    ASSERT_TRUE(Start({path}));
    CTestInput::PumpUntilIdle();
    EnterChange(1, Copy(1, "USF1040"), "FName", "Robin");
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(theApp.GetDocument()->IsModified());
    Shutdown();
    ExpectOpensWith(path, "Robin");
}

// The program dies in the middle of a save, at each step of it: the file
// on the disk is the one from before and opens with its data.
TEST_F(BadReturnFile, ASaveKilledOnTheWayLeavesTheFileFromBefore)
{
    const CString path = Path("mine.vl1");
    SaveUsersReturn(path, "Pat");
    const std::string before = ReadBytes(path);
    const FileFault steps[] = {FileFault::openWrite, FileFault::write, FileFault::flush, FileFault::rename};
    for (const FileFault step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_TRUE(Start({path}));
        CTestInput::PumpUntilIdle();
        EnterChange(1, Copy(1, "USF1040"), "FName", "Robin");
        const CString target = AbsolutePath(path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The save dies where the step begins, as under a kill: no
            // clean-up of any kind runs.
            SetFileFaultHook([&](FileFault op, const CString& file) {
                if (op == step && file == target)
                    _exit(9);
                return false;
            });
            theApp.GetDocument()->OnSaveDocument(path);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 9) << "the save never reached the step";
        Shutdown();
        EXPECT_EQ(ReadBytes(path), before);
        ExpectOpensWith(path, "Pat");
        for (const std::string& left : OtherFiles(path))
            std::filesystem::remove(JoinPath(m_folder, left.c_str()).c_str());
    }
}

}  // namespace
