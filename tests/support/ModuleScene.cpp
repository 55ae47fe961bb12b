/*
 * Lets a test of any kind use the shared return fixture, by holding a hidden subclass of it and
 * calling its steps by hand. Load has to succeed before the other methods are used, since they
 * work on the modules and the document it brings up; the destructor tears down only after a
 * successful Load. Modules are given by number and looked up afresh on each call, and forms,
 * copies and fields are then found through the module's form manager.
 */
#include "tests/support/ModuleScene.h"

#include "tests/support/ReturnFixture.h"

// The shared return fixture, run by hand inside the current test.
struct CModuleScene::Impl : public ReturnFixture {
    // testing::Test leaves this pure virtual, so an empty body is needed to create the object. The
    // using lines below open the fixture's protected members to the scene.
    void TestBody() override {}
    using ReturnFixture::SetUp;
    using ReturnFixture::TearDown;
    using ReturnFixture::m_prompter;
    using ReturnFixture::m_doc;
    using ReturnFixture::Copy;
    using ReturnFixture::AddCopy;
    using ReturnFixture::CopyNumbers;
    using ReturnFixture::Enter;
    using ReturnFixture::FillSampleReturn;
    using ReturnFixture::Field;
    using ReturnFixture::Value;
    bool loaded = false;

    CTaxModule* Module(uint8_t module) const { return theModuleList.GetModule(module); }
};

CModuleScene::CModuleScene() : m_impl(std::make_unique<Impl>()) {}

CModuleScene::~CModuleScene()
{
    if (m_impl->loaded)
        m_impl->TearDown();
}

bool CModuleScene::Load()
{
    m_impl->SetUp();
    // SetUp returns nothing and may leave early on an assertion or a skip, so success is judged by
    // what it left behind and by the running test's result. A fatal failure from earlier in the
    // same test counts too.
    m_impl->loaded = theModuleList.GetCount() == 2 && m_impl->m_doc && !testing::Test::IsSkipped() &&
                     !testing::Test::HasFatalFailure();
    return m_impl->loaded;
}

CTaxModule* CModuleScene::Module(uint8_t module) const
{
    return m_impl->Module(module);
}

CFormManager* CModuleScene::Manager(uint8_t module) const
{
    CTaxModule* m = m_impl->Module(module);
    return m ? m->GetFormManager() : nullptr;
}

void CModuleScene::JoinCalifornia()
{
    m_impl->Module(CALIFORNIA)->SetInReturn(TRUE);
}

void CModuleScene::FillSampleReturn() const
{
    m_impl->FillSampleReturn();
}

uint16_t CModuleScene::FormId(uint8_t module, const char* form) const
{
    return Manager(module)->GetFormId(form);
}

CTaxFormCopy* CModuleScene::Copy(uint8_t module, const char* form, uint16_t number) const
{
    return Impl::Copy(m_impl->Module(module), form, number);
}

CTaxFormCopy* CModuleScene::AddCopy(uint8_t module, const char* form, CTaxFormCopy* parent) const
{
    CTaxFormCopy* copy = Impl::AddCopy(m_impl->Module(module), form);
    if (copy && parent) {
        // The parent is set first, so that the calculation runs with the link in place.
        copy->SetParentCopy(parent);
        copy->Calculate();
    }
    return copy;
}

std::vector<uint16_t> CModuleScene::CopyNumbers(uint8_t module, const char* form) const
{
    return Impl::CopyNumbers(m_impl->Module(module), form);
}

void CModuleScene::Enter(uint8_t module, CTaxFormCopy* copy, const char* field, const char* text) const
{
    Impl::Enter(m_impl->Module(module), copy, field, text);
}

std::string CModuleScene::Value(uint8_t module, CTaxFormCopy* copy, const char* field) const
{
    return Impl::Value(m_impl->Module(module), copy, field);
}

void CModuleScene::Override(uint8_t module, CTaxFormCopy* copy, const char* field, const char* text) const
{
    CTaxField* f = Impl::Field(m_impl->Module(module), copy, field);
    // A field not found fails the test but leaves just this method; the caller goes on.
    ASSERT_NE(f, nullptr) << field;
    f->SetText(text);
    f->SetFlags(FF_OVERRIDDEN | FF_USERENTERED | FF_HASVALUE, 1);
    // Comes last, when the text and flags are already in place.
    f->Changed();
}

FormAddress CModuleScene::Address(uint8_t module, CTaxFormCopy* copy, const char* field) const
{
    FormAddress a;
    a.module = module;
    // Fills in what is given: without a copy just the module is set, and without a field name the
    // field keeps its default.
    if (copy) {
        a.form = copy->GetFormId();
        a.copy = copy->GetCopyNumber();
        if (field)
            a.field = Manager(module)->GetFieldId(a.form, field, 0);
    }
    return a;
}

uint16_t CModuleScene::FieldId(uint8_t module, const char* form, const char* field) const
{
    return Manager(module)->GetFieldId(FormId(module, form), field, 0);
}

void CModuleScene::Calculate(uint8_t module, const char* form) const
{
    if (CTaxFormCopy* copy = Copy(module, form))
        copy->Calculate();
}

bool CModuleScene::IsModified() const
{
    return m_impl->m_doc->IsModified() != FALSE;
}

void CModuleScene::ClearModified() const
{
    m_impl->m_doc->SetModifiedFlag(FALSE);
}

void CModuleScene::WriteRecord(const char* name) const
{
    const char body[] = "x";
    theReturnFile.WriteRecord(name, body, 1);
}

bool CModuleScene::HasRecord(const char* name) const
{
    return theReturnFile.HasRecord(name) != FALSE;
}

CScriptedPrompter& CModuleScene::Prompter() const
{
    return m_impl->m_prompter;
}

std::vector<std::string> CModuleScene::TakeAsked() const
{
    std::vector<std::string> asked;
    for (const PromptRecord& record : m_impl->m_prompter.Asked())
        asked.push_back(record.text.str());
    m_impl->m_prompter.Clear();
    // Set again after Clear, so that an unexpected question asked later still fails the test.
    m_impl->m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    return asked;
}
