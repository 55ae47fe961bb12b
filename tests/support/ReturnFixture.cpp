/*
 * Brings the program's shared state up for a test and takes it down again, and offers a sample
 * return and a check on the questions asked. SetUp goes from the program folder through the module
 * list and services to the document; TearDown starts with the document and puts the folder setting
 * back near the end. These objects outlive the test, so whatever TearDown left in them would reach
 * the next one.
 */
#include "tests/support/ReturnFixture.h"

#include "tests/support/ProgramModules.h"

void ReturnFixture::SetUp()
{
    m_folder = MakeScratchFolder();
    m_programFolder = JoinPath(m_folder, "program");
    ASSERT_TRUE(CreateFolder(m_programFolder));
    if (!LinkProgramModules(m_programFolder))
        return;
    // The section is emptied before CA is written, which makes CA its one entry when the module
    // list starts.
    theProfile().DeleteSection(STATE_MODULES_SECTION);
    theProfile().DeleteSection(CRecentFileList::kSection);
    theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1");
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    theApp.InstallServices();
    m_doc = std::make_unique<CTaxDoc>();
    ASSERT_TRUE(m_doc->OnNewDocument());
}

void ReturnFixture::TearDown()
{
    m_doc.reset();
    theApp.ClearHistory();
    theApp.InstallServices(FALSE);
    theModuleList.RemoveAll();
    theReturnFile.Close(TRUE);
    theReturnFile.m_strSummary.Empty();
    SetProgramFolderForTests("");
    theProfile().DeleteSection(STATE_MODULES_SECTION);
}

void ReturnFixture::FillSampleReturn()
{
    CTaxFormCopy* f1040 = Copy(Federal(), "USF1040");
    ASSERT_NE(f1040, nullptr);
    Enter(Federal(), f1040, "FName", "John");
    Enter(Federal(), f1040, "LName", "Smith");
    Enter(Federal(), f1040, "SSN", "123-45-6789");
    CTaxFormCopy* first = AddCopy(Federal(), "USFW2");
    ASSERT_NE(first, nullptr);
    for (const char* employer : {"Acme", "Globex"}) {
        CTaxFormCopy* w2 = AddCopy(Federal(), "USFW2");
        ASSERT_NE(w2, nullptr);
        Enter(Federal(), w2, "EmployerName", employer);
        Enter(Federal(), w2, "Wages", "1234.56");
    }
    // Kept until both real W-2s exist, so that they are numbered after it.
    Federal()->DeleteFormCopy(first);
    California()->SetInReturn(TRUE);
    ASSERT_TRUE(California()->IsInReturn());
    Enter(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior", "250");
}

void ReturnFixture::ExpectAsked(const std::vector<std::string>& texts)
{
    std::vector<std::string> asked;
    for (const PromptRecord& record : m_prompter.Asked())
        asked.push_back(record.kind == PromptKind::fileDialog ? "<file dialog>" : record.text.str());
    EXPECT_EQ(asked, texts);
    // Each call thus checks just the questions asked since the last one, in order.
    m_prompter.Clear();
    m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
}
