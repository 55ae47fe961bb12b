// Reading pages of interview script files.
#include <gtest/gtest.h>

#include <string>

#include "interview/InterviewEngine.h"

namespace {

// Returns null when the search fails. Otherwise the search leaves the file just past the page's
// name and ReadPageFromFile reads on from there, so both calls need the same CScriptFile, in this
// order.
std::unique_ptr<InterviewPage> Read(const std::string& text, const char* page)
{
    CScriptFile file;
    file.OpenText(text.data(), text.size());
    if (!CInterviewEngine::FindPageInFile(file, page))
        return nullptr;
    return CInterviewEngine::ReadPageFromFile(file);
}

const char* const kScript =
    "<Script> // a sample\r\n"
    "<Name>\r\n"
    "  Step1  \r\n"
    "\r\n"
    "<Text>\r\n"
    "one\r\n"
    "two\\nthree \r\n"
    "</Text>\r\n"
    "<helpid>\r\n"
    "  topic 7 \r\n"
    "<Input>\r\n"
    "never\r\n"
    "x <RhControls> y\r\n"
    "~ID_CONTINUE\r\n"
    "<NEXT QUESTION> <NEXT AUDIT>\r\n"
    "  if(usf1040.Married) goto Step2 \r\n"
    "\r\n"
    "goto Step3 // a comment\r\n"
    "</NEXT QUESTION>\r\n"
    "<Conditions>\r\n"
    "true\r\n"
    "</Conditions>\r\n"
    "</Question>\r\n"
    "<Name>\r\n"
    "Step2\r\n"
    "<Form>\r\n"
    "USW2,1\r\n"
    "<Windows>\r\n"
    "ID_FORMWND\r\n"
    "</Question>\r\n"
    "</SCRIPT>\r\n"
    "<Name>\r\n"
    "Late\r\n"
    "\r\n"
    "</Question>\r\n";

TEST(ScriptFile, ReadsEveryTagOfAPage)
{
    auto page = Read(kScript, "step1");
    ASSERT_NE(page, nullptr);
    // Lines of the text block are joined with nothing between them, so "one" and "two" give
    // "onetwo". The two characters \n inside a line become a real line break, and the space after
    // "three" is kept.
    EXPECT_EQ(page->m_strText, "onetwo\r\nthree ");
    EXPECT_EQ(page->m_strHelpId, "topic 7");
    EXPECT_EQ(page->m_strRhControls, "~ID_CONTINUE");
    EXPECT_TRUE(page->m_strInput.IsEmpty());
    // A line carrying both tags counts as the first one, so the audit part stays empty.
    EXPECT_TRUE(page->m_strNextAudit.IsEmpty());
    // The block has three lines but two entries: the blank line stays as an empty entry, while the
    // line holding // is dropped whole.
    ASSERT_EQ(page->m_pNextQuestions->size(), 2u);
    EXPECT_EQ((*page->m_pNextQuestions)[0], "IF(USF1040.MARRIED) GOTO STEP2");
    EXPECT_EQ((*page->m_pNextQuestions)[1], "");
    ASSERT_EQ(page->m_pConditions->size(), 1u);
    EXPECT_EQ((*page->m_pConditions)[0], "TRUE");
    EXPECT_EQ(page->m_bClosed, 1);
    EXPECT_EQ(page->m_bFromRecord, 0);
}

TEST(ScriptFile, TheLineAfterTheNameIsSkippedEvenWhenItIsATag)
{
    auto page = Read(kScript, "STEP2");
    ASSERT_NE(page, nullptr);
    // The skipped line is <Form> itself, so "USW2,1" below it belongs to no tag.
    EXPECT_TRUE(page->m_strForm.IsEmpty());
    EXPECT_EQ(page->m_strWindows, "ID_FORMWND");
}

TEST(ScriptFile, TheSearchEndsAtTheScriptsEnd)
{
    // This page does stand in the text, but below </SCRIPT>.
    EXPECT_EQ(Read(kScript, "Late"), nullptr);
    EXPECT_EQ(Read(kScript, ""), nullptr);
    EXPECT_EQ(Read(kScript, "Nowhere"), nullptr);
}

TEST(ScriptFile, AFileEndingInsideAPageGivesWhatWasRead)
{
    // The text stops right after the tag, before its value. Bare \n line ends work here as \r\n
    // does above.
    auto page = Read("<NAME>\nP\n\n<HELPID>\nh\n<WINDOWS>", "p");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_strHelpId, "h");
    EXPECT_TRUE(page->m_strWindows.IsEmpty());
}

TEST(ScriptFile, ScriptNamesWithFolderPartsNameNoScript)
{
    for (const char* name : {"../IV_USX", "IV_US/X", "IV_US..X", "", "IV_US\\X"})
        EXPECT_FALSE(CInterviewEngine::IsScriptName(name)) << name;
    EXPECT_TRUE(CInterviewEngine::IsScriptName("IV_USInterview"));
}

}  // namespace
