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

class ReturnFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTaxModule* Federal() const { return theModuleList.GetModule(1); }
    CTaxModule* California() const { return theModuleList.GetModule(2); }
    static CFormManager* Manager(CTaxModule* module) { return module->GetFormManager(); }

    // The copy (by copy number), made when asked and missing.
    static CTaxFormCopy* Copy(CTaxModule* module, const char* form, uint16_t number = 1)
    {
        CFormManager* manager = Manager(module);
        const uint16_t formId = manager->GetFormId(form);
        return formId ? manager->GetFormCopy(formId, number) : nullptr;
    }
    static CTaxFormCopy* AddCopy(CTaxModule* module, const char* form)
    {
        CFormManager* manager = Manager(module);
        return manager->AddFormCopy(manager->GetFormId(form), TRUE);
    }
    static CTaxField* Field(CTaxModule* module, CTaxFormCopy* copy, const char* name)
    {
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
        field->SetText(text);
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        copy->SetFlags(CF_STORED, 1);
        field->Changed();
    }
    static std::string Value(CTaxModule* module, CTaxFormCopy* copy, const char* name)
    {
        CTaxField* field = Field(module, copy, name);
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
        for (uint16_t i = 1; i <= manager->GetCopyCount(formId); ++i)
            numbers.push_back(manager->GetFormCopyAt(formId, i)->GetCopyNumber());
        return numbers;
    }

    // A small return: names on Form 1040, two W-2s of which the first was
    // deleted again (so copy numbers 2 and 3 remain), and California in the
    // return with an amount of its own.
    void FillSampleReturn();
    // Expects every question asked so far to have been exactly these texts.
    void ExpectAsked(const std::vector<std::string>& texts);

    CString Path(const char* name) const { return JoinPath(m_folder, name); }

    CString m_folder;
    CString m_programFolder;
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
    std::unique_ptr<CTaxDoc> m_doc;
};
