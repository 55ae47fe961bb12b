// The program's own federal and California modules in a program folder of
// the test's own, an open return document, and a prompter that fails the
// test on any question it was not told to expect.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/ReturnRecords.h"
#include "core/TaxDoc.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/framework/RecentFileList.h"
#include "tests/platform/ScratchFolder.h"

// Derived tests start with both modules loaded and a new, empty return open. The modules and
// theReturnFile are process-wide, so the helpers reach them through theModuleList, and TearDown
// has to undo what SetUp did to them.
class ReturnFixture : public testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        // A missing library skips the test before anything is created. TearDown still runs after a
        // skip, so it must cope with a document that was never made.
        for (const char* library : {"FEDCALC.so", "FEDPRINT.so", "CACALC.so", "CAPRINT.so"}) {
            if (!fs::exists(fs::path(VELTRA_PROGRAM_BIN_DIR) / library))
                GTEST_SKIP() << library << " is not built";
        }
        m_folder = MakeScratchFolder();
        m_programFolder = JoinPath(m_folder, "program");
        ASSERT_TRUE(CreateFolder(m_programFolder));
        for (const char* library : {"FEDCALC.so", "FEDPRINT.so", "CACALC.so", "CAPRINT.so"})
            fs::create_symlink(fs::path(VELTRA_PROGRAM_BIN_DIR) / library,
                               fs::path(m_programFolder.c_str()) / library);
        for (const char* data : {"FEDERAL.DAT", "CA.DAT"}) {
            const fs::path built = fs::path(VELTRA_PROGRAM_BIN_DIR) / data;
            const CString target = JoinPath(m_programFolder, data);
            // A missing data file does not skip the test: an empty container of the same name
            // takes its place, so that the module has a file to open.
            if (fs::exists(built)) {
                fs::create_symlink(built, fs::path(target.c_str()));
            } else {
                CDataFile empty;
                ASSERT_EQ(empty.Create(target), DATAFILE_OK);
                ASSERT_TRUE(empty.Save());
            }
        }
        // The folder and the state list must both be set before Init, which uses them to find what
        // to load.
        SetProgramFolderForTests(m_programFolder);
        theProfile().DeleteSection(STATE_MODULES_SECTION);
        theProfile().DeleteSection(CRecentFileList::kSection);
        theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1");
        ASSERT_TRUE(theModuleList.Init());
        ASSERT_EQ(theModuleList.GetCount(), 2);
        // The handler is set before the services and the document start, so a question asked
        // during start-up also fails the test.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
        theApp.InstallServices();
        m_doc = std::make_unique<CTaxDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
    }

    void TearDown() override
    {
        // The order reverses SetUp: the document goes while its modules are still loaded, then the
        // services, then the modules. Unloading the libraries earlier would leave the document
        // with copies whose code is gone.
        m_doc.reset();
        theApp.ClearHistory();
        theApp.InstallServices(FALSE);
        theModuleList.RemoveAll();
        theReturnFile.Close(TRUE);
        theReturnFile.m_strSummary.Empty();
        SetProgramFolderForTests("");
        theProfile().DeleteSection(STATE_MODULES_SECTION);
    }

    // Federal is at position 1, and the single listed state follows at 2; SetUp confirms the count
    // of two.
    CTaxModule* Federal() const { return theModuleList.GetModule(1); }
    CTaxModule* California() const { return theModuleList.GetModule(2); }
    static CFormManager* Manager(CTaxModule* module) { return module->GetFormManager(); }

    // The copy (by copy number), made when asked and missing.
    static CTaxFormCopy* Copy(CTaxModule* module, const char* form, uint16_t number = 1)
    {
        CFormManager* manager = Manager(module);
        const uint16_t formId = manager->GetFormId(form);
        // An id of 0 means that the form name is unknown, and the caller then gets null.
        return formId ? manager->GetFormCopy(formId, number) : nullptr;
    }
    static CTaxFormCopy* AddCopy(CTaxModule* module, const char* form)
    {
        CFormManager* manager = Manager(module);
        return manager->AddFormCopy(manager->GetFormId(form), TRUE);
    }
    static CTaxField* Field(CTaxModule* module, CTaxFormCopy* copy, const char* name)
    {
        // A null copy is let through, so a call to Copy can be nested in the arguments and one
        // null check on the field covers both failures.
        if (!copy)
            return nullptr;
        const uint16_t id = Manager(module)->GetFieldId(copy->GetFormId(), name, 0);
        return id ? copy->GetField(id) : nullptr;
    }
    // Stores a text as the user would.
    static void Enter(CTaxModule* module, CTaxFormCopy* copy, const char* name, const char* text)
    {
        CTaxField* field = Field(module, copy, name);
        ASSERT_NE(field, nullptr) << name;
        // The text is stored first, then the field is marked as entered and the copy as stored,
        // and Changed comes last so that whatever reacts to it finds the finished state.
        field->SetText(text);
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        copy->SetFlags(CF_STORED, 1);
        field->Changed();
    }
    static std::string Value(CTaxModule* module, CTaxFormCopy* copy, const char* name)
    {
        CTaxField* field = Field(module, copy, name);
        // The marker differs from an empty string, so a misspelt name cannot pass for a blank
        // field.
        if (!field)
            return "<no field>";
        char buffer[256] = {};
        field->GetText(buffer, sizeof buffer);
        return buffer;
    }
    static std::vector<uint16_t> CopyNumbers(CTaxModule* module, const char* form)
    {
        CFormManager* manager = Manager(module);
        const uint16_t formId = manager->GetFormId(form);
        std::vector<uint16_t> numbers;
        // Positions run from 1 without gaps, while copy numbers may have them: in the sample
        // return, positions 1 and 2 give the numbers 2 and 3.
        for (uint16_t i = 1; i <= manager->GetCopyCount(formId); ++i)
            numbers.push_back(manager->GetFormCopyAt(formId, i)->GetCopyNumber());
        return numbers;
    }

    // A small return: names on Form 1040, two W-2s of which the first was
    // deleted again (so copy numbers 2 and 3 remain), and California in the
    // return with an amount of its own.
    void FillSampleReturn()
    {
        CTaxFormCopy* f1040 = Copy(Federal(), "USF1040");
        ASSERT_NE(f1040, nullptr);
        Enter(Federal(), f1040, "FName", "John");
        Enter(Federal(), f1040, "LName", "Smith");
        Enter(Federal(), f1040, "SSN", "123-45-6789");
        // This copy takes number 1 and stays until the two others exist. Deleted any sooner, it
        // could free its number for one of them, and the gap that the tests depend on would be
        // lost.
        CTaxFormCopy* first = AddCopy(Federal(), "USFW2");
        ASSERT_NE(first, nullptr);
        for (const char* employer : {"Acme", "Globex"}) {
            CTaxFormCopy* w2 = AddCopy(Federal(), "USFW2");
            ASSERT_NE(w2, nullptr);
            Enter(Federal(), w2, "EmployerName", employer);
            Enter(Federal(), w2, "Wages", "1234.56");
        }
        Federal()->DeleteFormCopy(first);
        California()->SetInReturn(TRUE);
        ASSERT_TRUE(California()->IsInReturn());
        Enter(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior", "250");
    }

    // Expects every question asked so far to have been exactly these texts.
    void ExpectAsked(const std::vector<std::string>& texts)
    {
        std::vector<std::string> asked;
        for (const PromptRecord& record : m_prompter.Asked())
            asked.push_back(record.kind == PromptKind::fileDialog ? "<file dialog>" : record.text.str());
        // The comparison covers order and count as well as wording. An empty list therefore
        // asserts that nothing was asked.
        EXPECT_EQ(asked, texts);
        // Clearing the record makes the next call cover just the questions asked after this one,
        // and the handler is installed again behind it.
        m_prompter.Clear();
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }

    CString Path(const char* name) const { return JoinPath(m_folder, name); }

    CString m_folder;
    CString m_programFolder;
    // Members are destroyed in reverse order, so the prompter must be declared before the scope
    // that points to it, and the document after both.
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
    std::unique_ptr<CTaxDoc> m_doc;
};
