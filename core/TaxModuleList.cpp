#include "core/TaxModuleList.h"

#include "core/DataFile.h"
#include "core/module/FormManager.h"
#include "core/StateMenus.h"
#include "platform/base/Settings.h"

// Constant initialisation: no order of static start-up can find the list
// unbuilt. theHostServices is initialised the same way with its address.
constinit CTaxModuleList theModuleList(&theReturnFile);

CTaxModuleList::~CTaxModuleList()
{
    for (auto& module : m_modules)
        (void)module.release();
}

BOOL CTaxModuleList::Init()
{
    RemoveAll();
    auto federal = std::make_unique<CTaxModule>();
    federal->SetOwner(this);
    if (!federal->Load(FEDERAL_MODULE_ID))
        return FALSE;
    m_pFederal = federal.get();
    m_modules.push_back(std::move(federal));
    BOOL added = FALSE;
    LoadStateModules(&added);
    return TRUE;
}

BOOL CTaxModuleList::LoadStateModules(BOOL* added)
{
    if (added)
        *added = FALSE;
    // States attach to the federal module; without it there is nothing to add to.
    if (!m_pFederal)
        return TRUE;
    CProfile& profile = theProfile();
    if (!profile.HasSection(STATE_MODULES_SECTION))
        return TRUE;
    for (CString name : profile.GetValueNames(STATE_MODULES_SECTION)) {
        // The names become library and data file names: anything but a
        // plain id is passed over, and the rest are still tried.
        if (!IsValidModuleId(name))
            continue;
        name.MakeUpper();
        if (FindByName(name))
            continue;
        auto module = std::make_unique<CTaxModule>();
        module->SetOwner(this);
        if (!module->Load(name))
            continue;
        m_modules.push_back(std::move(module));
        if (added)
            *added = TRUE;
    }
    return TRUE;
}

void CTaxModuleList::RemoveAll()
{
    // States hold on to the federal manager: the last loaded goes first.
    while (!m_modules.empty()) {
        std::unique_ptr<CTaxModule> module = std::move(m_modules.back());
        m_modules.pop_back();
        if (module.get() == m_pFederal)
            m_pFederal = nullptr;
        module.reset();
    }
    m_pFederal = nullptr;
}

void CTaxModuleList::ResetModules()
{
    // The states are detached and cleared before the federal module they
    // point into.
    for (auto& module : m_modules) {
        if (module.get() != m_pFederal)
            module->ClearFromReturn();
    }
    if (m_pFederal)
        m_pFederal->ClearFromReturn();
    RebuildStateMenus();
}

BOOL CTaxModuleList::NewReturn()
{
    ResetModules();
    for (auto& module : m_modules) {
        if (!module->ResetToEmpty())
            return FALSE;
    }
    RebuildStateMenus();
    return TRUE;
}

WORD CTaxModuleList::CountInReturn() const
{
    WORD count = 0;
    for (const auto& module : m_modules) {
        if (module->IsInReturn())
            ++count;
    }
    return count;
}

CTaxModule* CTaxModuleList::GetModule(WORD position) const
{
    if (position == 0 || position > m_modules.size())
        return nullptr;
    return m_modules[position - 1].get();
}

CTaxModule* CTaxModuleList::GetModuleInReturn(WORD n) const
{
    if (n == 0)
        return nullptr;
    WORD seen = 0;
    for (const auto& module : m_modules) {
        if (module->IsInReturn() && ++seen == n)
            return module.get();
    }
    return nullptr;
}

CTaxModule* CTaxModuleList::FindByName(const char* moduleId) const
{
    if (!moduleId)
        return nullptr;
    for (const auto& module : m_modules) {
        if (module->GetId().CompareNoCase(moduleId) == 0)
            return module.get();
    }
    return nullptr;
}

WORD CTaxModuleList::IndexOfName(const char* moduleId) const
{
    if (!moduleId)
        return 0;
    for (size_t i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i]->GetId().CompareNoCase(moduleId) == 0)
            return static_cast<WORD>(i + 1);
    }
    return 0;
}

CTaxModule* CTaxModuleList::FindByFormManager(const CFormManager* manager) const
{
    if (!manager)
        return nullptr;
    for (const auto& module : m_modules) {
        if (module->GetFormManager() == manager)
            return module.get();
    }
    return nullptr;
}
