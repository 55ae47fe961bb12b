// The script packer's reading of condition lines: what it refuses because
// the engine would read the line otherwise than its writer meant, and the
// full targets it packs as the bare page names they stand for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "interview/InterviewEngine.h"

#ifdef VELTRA_IVSPACK
namespace {

// Each Pack call writes one small script, runs the packer on it through the shell and reads back
// what it left. The outcome stays in m_errors and m_page until the next call overwrites both, so a
// test checks them before it packs again.
class IvspackConditions : public testing::Test {
protected:
    void SetUp() override
    {
        // The process's own scratch folder: the shuffled run of the same
        // program may run this test at the same time.
        const char* scratch = std::getenv("VELTRA_TEST_TMP");
        // The test's name is part of the path because every test of the fixture writes the same
        // file names; tests run side by side would otherwise overwrite each other's scripts.
        m_folder = std::filesystem::path(scratch ? scratch : VELTRA_TEST_BINARY_DIR) / "ivspack-conditions" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        // A folder left from an earlier run is no error and keeps its files, which is why Pack
        // removes the old output itself.
        std::filesystem::create_directories(m_folder);
    }

    // Packs one page P of the script whose condition block holds the line
    // (its line 5) and whose <NEXT AUDIT> is the next audit (line 8).
    int Pack(const std::string& script, const std::string& line, const std::string& nextAudit = "")
    {
        const std::string text = "<Name>\nP\n\n<Conditions>\n" + line + "\n</Conditions>\n<Next Audit>\n" +
                                 nextAudit + "\n</Question>\n</SCRIPT>\n";
        // The text names only the page, so the script's own name reaches the packer through the
        // file names alone.
        const auto in = m_folder / (script + ".ivs");
        const auto out = m_folder / (script + ".bin");
        const auto err = m_folder / "errors.txt";
        // The stream is a temporary, closed at the end of this statement, so the whole script is
        // on disk before the packer starts. Binary mode and the string's own length carry a zero
        // byte through unchanged.
        std::ofstream(in, std::ios::binary) << text;
        // Without this, a refused script would leave the record of an earlier case to be read as
        // its own. Removing a file that does not exist is no error.
        std::filesystem::remove(out);
        const std::string command = std::string("'") + VELTRA_IVSPACK + "' '" + in.string() + "' '" + out.string() +
                                    "' 2>'" + err.string() + "'";
        // This is the status as system() returns it, not a plain exit code, so callers only
        // compare it with 0. It is also nonzero when the shell cannot run the packer, hence the
        // refusal tests check the message too.
        const int status = std::system(command.c_str());
        // The shell's 2> empties the file at each run, so the text read here belongs to this run
        // alone.
        std::ifstream errors(err);
        m_errors = std::string(std::istreambuf_iterator<char>(errors), {});
        std::ifstream bytes(out, std::ios::binary);
        const std::string record(std::istreambuf_iterator<char>(bytes), {});
        // A page from the call before must not pass for this one: m_page stays null unless P is
        // found in the new record.
        m_page.reset();
        size_t offset = 0;
        const auto* data = reinterpret_cast<const BYTE*>(record.data());
        // The search runs the engine's own reader over the packed bytes and yields where P starts;
        // the page is then read from there, with only the bytes that remain as its bound.
        if (CInterviewEngine::FindPageInRecord(data, record.size(), "P", &offset))
            m_page = CInterviewEngine::ReadPageFromRecord(data + offset, record.size() - offset);
        return status;
    }

    std::filesystem::path m_folder;
    std::string m_errors;
    // Null after a run whose output is missing or holds no page P.
    std::unique_ptr<InterviewPage> m_page;
};

TEST_F(IvspackConditions, RefusesLinesTheEngineWouldMisreadWithFileAndLine)
{
    struct Case {
        const char* what;
        const char* line;
        // Part of the expected error text, enough to tell this reason for refusing from the
        // others.
        const char* message;
    } cases[] = {
        {"a keyword in the target turns a field test into that keyword",
         "IF(USFInterview.HaveWages, 1) GOTO ReviewHaveStates", "holds HAVESTATES"},
        {"a keyword tried earlier takes over the test's own",
         "IF(HAVECOPY(USFW2)) GOTO NewHaveModule", "holds HAVEMODULE, which the engine tests in place of HAVECOPY"},
        {"a field whose name holds a keyword",
         "IF(USFInterview.HaveChildrenNow, 1) GOTO Kids", "holds HAVECHILDREN"},
        {"the valid word inside the target of the invalid test",
         "IF(HAVEINVALIDEMAIL) GOTO HaveValidEmailDone", "holds HAVEVALIDEMAIL"},
        {"an advisor test with a keyword in its target",
         "IF(AD_USAlerts_Start) GOTO HaveStatesReview", "holds HAVESTATES"},
        {"a next-copy word in a plain jump steps copies",
         "GOTO HaveNextCopyPage", "HAVENEXTCOPY, which steps"},
        {"a next-copy word in the target of a true test steps copies",
         "IF(TRUE) GOTO HaveNextCopyPage", "HAVENEXTCOPY, which steps"},
        {"a keyword test split by quotes in the line", "IF(HAVE\"MODULE(CA)\") GOTO Step4ca",
         "HAVEMODULE does not stand whole"},
        {"a field test without copy word is always false", "IF(USFW2.Wages) GOTO W2Amounts", "names no copy"},
        {"a copy word that reads as position 0", "IF(USFW2.Wages, 0) GOTO W2Amounts", "names no copy"},
        {"a copy word that is no number", "IF(USFW2.Wages, FIRST) GOTO W2Amounts", "names no copy"},
        {"a children test without the parent's copy", "IF(HAVECHILDREN(USF1040, , USDep)) GOTO Kids",
         "names no parent copy"},
        {"text before a script name, which GoTo drops", "IF(TRUE) GOTO Step IV_USStep3_NewWages",
         "holds text before its script name"},
        {"a full target of this script naming no page", "IF(TRUE) GOTO IV_USTest_", "names no page of this script"},
        {"a full target of this script whose page the engine cuts",
         "IF(TRUE) GOTO IV_USTest_Step_2", "names no page of this script"},
    };
    // The checks are EXPECTs, so one case that fails does not hide the ones after it; nothing here
    // dereferences m_page.
    for (const Case& c : cases) {
        EXPECT_NE(Pack("IV_USTest", c.line), 0) << c.what;
        // The location is checked apart from the reason: a right message on the wrong line would
        // send the script's writer to the wrong place.
        EXPECT_NE(m_errors.find("IV_USTest.ivs:5: "), std::string::npos) << c.what << ": " << m_errors;
        EXPECT_NE(m_errors.find(c.message), std::string::npos) << c.what << ": " << m_errors;
    }
    // A zero byte would end the packed line early and make the rest another line.
    EXPECT_NE(Pack("IV_USTest", std::string("GOTO A\0GOTO B", 13)), 0);
    // The length 13 given above counts "GOTO A", the zero byte and "GOTO B" (6 + 1 + 6); built
    // without it, the string would end after "GOTO A" and be a valid jump.
    EXPECT_NE(m_errors.find("IV_USTest.ivs:5: a zero byte"), std::string::npos) << m_errors;
}

TEST_F(IvspackConditions, KeepsLinesTheEngineReadsAsWrittenAndShortensOwnTargets)
{
    struct Case {
        const char* what;
        const char* line;
        // The whole line as it must come back from the record. It differs from the input only
        // where the target names this script: IV_USTest_Step2 becomes Step2, while
        // IV_USStep3_NewWages stays in full.
        const char* packed;
    } cases[] = {
        {"a field test with a copy", "IF(USFInterview.HaveWages, 1) GOTO ReviewWages",
         "IF(USFInterview.HaveWages, 1) GOTO ReviewWages"},
        {"the engine's copy words", "If(USFW2.Wages, currentcopy) goto W2Amounts",
         "If(USFW2.Wages, currentcopy) goto W2Amounts"},
        {"a keyword test with its own arguments", "IF(HAVEMODULE(CA)) GOTO Step4ca", "IF(HAVEMODULE(CA)) GOTO Step4ca"},
        {"a keyword holding a shorter one", "IF(NOTHAVEPREPARER) GOTO Prepare", "IF(NOTHAVEPREPARER) GOTO Prepare"},
        {"the next-copy test itself", "IF(HAVENEXTCOPY(USFW2)) GOTO W2Amounts",
         "IF(HAVENEXTCOPY(USFW2)) GOTO W2Amounts"},
        {"a test decided before any keyword", "IF(TRUE) GOTO ReviewHaveStates", "IF(TRUE) GOTO ReviewHaveStates"},
        {"children of the first copy", "IF(HAVECHILDREN(USF1040, 1, USDep)) GOTO Kids",
         "IF(HAVECHILDREN(USF1040, 1, USDep)) GOTO Kids"},
        {"another script in full", "GOTO IV_USStep3_NewWages", "GOTO IV_USStep3_NewWages"},
        {"an advisor script", "IF(AD_USAlerts_Start) GOTO AlertsFound", "IF(AD_USAlerts_Start) GOTO AlertsFound"},
        {"this script in full", "IF(USFW2.Wages, 1) GOTO IV_USTest_Step2", "IF(USFW2.Wages, 1) GOTO Step2"},
        {"this script in full, other case", "goto IV_USTEST_Step2", "goto Step2"},
        {"a name GoTo does not read as a script", "goto iv_ustest_Step2", "goto iv_ustest_Step2"},
        {"this script's variant in full", "GOTO IV_USZarTest_Step2", "GOTO Step2"},
    };
    for (const Case& c : cases) {
        // These are ASSERTs because the line below them dereferences the page.
        ASSERT_EQ(Pack("IV_USTest", c.line), 0) << c.what << ": " << m_errors;
        ASSERT_NE(m_page, nullptr) << c.what;
        // Comparing the whole array also proves that the block packed to exactly one condition,
        // with its case and spacing kept.
        EXPECT_EQ(*m_page->m_pConditions, CStringArray{c.packed}) << c.what;
    }
}

// Here the script is an AD_ one and the condition is a plain TRUE that packs without complaint, so
// the next audit alone decides the result.
TEST_F(IvspackConditions, ShortensANextAuditNamingItsOwnScript)
{
    struct Case {
        const char* nextAudit;
        const char* packed;
    } cases[] = {
        {"AD_USTest_Yellow1", "Yellow1"},
        {"AD_USZarTest_Yellow1", "Yellow1"},
        {"AD_USOverrides_Override0", "AD_USOverrides_Override0"},
        {"Yellow1", "Yellow1"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Pack("AD_USTest", "TRUE", c.nextAudit), 0) << c.nextAudit << ": " << m_errors;
        ASSERT_NE(m_page, nullptr) << c.nextAudit;
        EXPECT_EQ(m_page->m_strNextAudit, c.packed);
    }
    EXPECT_NE(Pack("AD_USTest", "TRUE", "AD_USTest_"), 0);
    EXPECT_NE(m_errors.find("AD_USTest.ivs:8: "), std::string::npos) << m_errors;
}

}  // namespace
#endif
