// A sample federal return printed from the federal module's own layouts to
// the PDF printer, read back as text and kept as PNG pages in the gallery
// (gallery/federal-return-N.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Money.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormPagePrint.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintDevice.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ProgramModules.h"
#include "tests/support/ToolRun.h"

namespace {

// Runs a command with an argument and answers what it wrote.
std::string RunCommand(const std::string& command) { return CommandOutput(command + " 2>/dev/null"); }

// The single quotes stop the shell from splitting the path at spaces or expanding characters in
// it. The string itself must hold no single quote, since that would end the quoting early.
std::string Quoted(const std::string& s)
{
    return "'" + s + "'";
}

class FederalReturnPrint : public testing::Test {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the body can count on
    // m_module and m_manager being set. TearDown still runs after either, even when no return was
    // made.
    void SetUp() override
    {
        m_folder = MakeScratchFolder();
        if (!LinkProgramModules(m_folder, {"FED"}))
            GTEST_SKIP() << "the federal module is not built";
        theProfile().DeleteSection(STATE_MODULES_SECTION);
        ASSERT_TRUE(theModuleList.Init());
        ASSERT_TRUE(theModuleList.NewReturn());
        m_module = theModuleList.GetFederalModule();
        m_manager = m_module->GetFormManager();
    }
    void TearDown() override
    {
        theModuleList.RemoveAll();
        SetProgramFolderForTests("");
    }

    // The first copy of the form; with add, a new one when it has none.
    CTaxFormCopy* Copy(const char* form, bool add = true)
    {
        // An id of 0 means the form manager does not know the name, and the answer is null without
        // trying to add a copy.
        const uint16_t id = m_manager->GetFormId(form);
        if (id == 0)
            return nullptr;
        // Copy number 1 stands for the form's first copy. When the lookup finds nothing, add
        // decides between answering null and making a copy.
        CTaxFormCopy* copy = m_manager->GetFormCopy(id, 1);
        return copy || !add ? copy : m_manager->AddFormCopy(id, TRUE);
    }
    // Stores a value as the user would enter it.
    void Enter(const char* form, const char* name, const char* value)
    {
        // The fatal checks in this helper leave Enter alone, not the test that called it, so the
        // remaining entries are still made and report their own failures.
        CTaxFormCopy* copy = Copy(form);
        ASSERT_NE(copy, nullptr) << form;
        CTaxField* field = copy->GetField(m_manager->GetFieldId(copy->GetFormId(), name, 0));
        ASSERT_NE(field, nullptr) << form << " " << name;
        // The field's type decides how the text is stored. A check or radio field is set to 1
        // whatever the text says, so the "1" passed for Single serves the reader and not the code.
        if (field->GetType() == FT_MONEY)
            field->SetMoney(ParseMoney(value));
        else if (field->GetType() == FT_CHECK || field->GetType() == FT_RADIO)
            field->SetCheck(1);
        else
            field->SetText(value);
        // This comes after the value is in place, so that whatever the change sets off works with
        // the new value.
        field->Changed();
    }

    CString m_folder;
    CTaxModule* m_module = nullptr;
    CFormManager* m_manager = nullptr;
};

TEST_F(FederalReturnPrint, PrintsTheSampleReturnToPdf)
{
    // The forms of the return in the order they print.
    const char* const order[] = {"USF1040", "USFW2", "USF1099INT", "USFSchA", "USFSchB",
                                 "USFSchC", "USFSchSE", "USF4562"};
    // Keeps the print order but leaves out forms for which the data file holds no record, so a
    // data file with part of the layouts still prints what it has.
    std::vector<const char*> forms;
    for (const char* form : order)
        if (m_module->GetDataFile().GetRecordLength(form) > 0)
            forms.push_back(form);
    // The emptiness check guards forms[0]. The std::string on the right makes this a comparison of
    // the text rather than of two pointers.
    if (forms.empty() || forms[0] != std::string("USF1040"))
        GTEST_SKIP() << "the federal data file holds no layout of Form 1040";

    Enter("USF1040", "FName", "Pat");
    Enter("USF1040", "LName", "Sample");
    Enter("USF1040", "SSN", "123-45-6789");
    Enter("USF1040", "Address", "100 Main Street");
    Enter("USF1040", "City", "Springfield");
    Enter("USF1040", "Single", "1");
    Enter("USFW2", "EmployerName", "Acme Tools");
    Enter("USFW2", "Wages", "52000.00");
    Enter("USFW2", "FedWithheld", "6100.00");
    Enter("USF1099INT", "Payer", "First Bank");
    Enter("USF1099INT", "Interest", "420.00");
    // Runs after the last entry, so the printed lines rest on the complete set of values.
    Copy("USF1040")->Calculate();

    DEVNAMES names;
    names.device = kPdfPrinterName;
    names.driver = kPdfPrinterDriver;
    // The mode has to exist before the next step, which dereferences it to create the printer's
    // device context.
    const HDEVMODE mode = DefaultPrinterMode(names);
    ASSERT_TRUE(mode);
    std::unique_ptr<CDC> dc = CreatePrinterDC(names, *mode);
    ASSERT_TRUE(dc);
    const CString pdf = JoinPath(m_folder, "federal-return.pdf");
    DOCINFO info;
    info.lpszDocName = "Federal return";
    info.lpszOutput = pdf;
    ASSERT_GT(dc->StartDoc(&info), 0);
    int printed = 0;
    // Entering values added copies of Form 1040, the W-2 and the 1099-INT. The other forms print
    // if the return itself came to hold a copy; the lookup below passes false so that printing
    // adds none.
    for (const char* form : forms) {
        // The return holds the forms its entries call for.
        CTaxFormCopy* copy = Copy(form, false);
        if (!copy)
            continue;
        // The count is taken with the printer's device context, the same one the pages are then
        // drawn on. Pages are numbered from 1.
        const int pages = GetFormPageCount(dc.get(), m_module, copy);
        EXPECT_GE(pages, 1) << form;
        for (int page = 1; page <= pages; ++page) {
            ASSERT_GT(dc->StartPage(), 0);
            // Set anew on each page before drawing, so no page depends on the mapping mode the one
            // before it left behind.
            dc->SetMapMode(MM_ANISOTROPIC);
            PrintFormPage(dc.get(), m_module, copy, page);
            ASSERT_GT(dc->EndPage(), 0);
            ++printed;
        }
    }
    // The document has to be ended before the tools below read the file.
    ASSERT_GT(dc->EndDoc(), 0);
    // Form 1040 takes two pages, the W-2 and the 1099-INT one or more each.
    EXPECT_GE(printed, 4);

    const std::string path = ToSystemPath(pdf);
    // Error output is dropped, so a missing tool shows up as an empty answer. By then the printing
    // itself has been checked.
    const std::string pdfInfo = RunCommand("pdfinfo " + Quoted(path));
    if (pdfInfo.empty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const size_t pagesAt = pdfInfo.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << pdfInfo;
    // The 6 steps over the characters of "Pages:", and atoi skips the blanks that follow, so
    // "Pages:   4" reads as 4.
    EXPECT_EQ(std::atoi(pdfInfo.c_str() + pagesAt + 6), printed) << pdfInfo;

    // The values come out as text where the layouts put them.
    const std::string text = RunCommand("pdftotext -layout " + Quoted(path) + " -");
    for (const char* value : {"Pat", "Sample", "123-45-6789", "52,000.", "Acme Tools", "420."})
        EXPECT_NE(text.find(value), std::string::npos) << value;

    const std::filesystem::path gallery = std::filesystem::path(VELTRA_TEST_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(gallery);
    // Pages of an earlier run go first. Otherwise a shorter return would leave old pages behind,
    // and the check at the end could pass on a file this run did not write.
    for (const auto& old : std::filesystem::directory_iterator(gallery))
        if (old.path().filename().string().rfind("federal-return-", 0) == 0)
            std::filesystem::remove(old.path());
    // The tool adds the page number and pads it to the width of the highest one: up to nine pages
    // give federal-return-1.png, ten or more give federal-return-01.png. The check below accepts
    // both.
    RunCommand("pdftoppm -r 60 -png " + Quoted(path) + " " + Quoted((gallery / "federal-return").string()));
    EXPECT_TRUE(std::filesystem::exists(gallery / "federal-return-1.png") ||
                std::filesystem::exists(gallery / "federal-return-01.png"));
}

}  // namespace
