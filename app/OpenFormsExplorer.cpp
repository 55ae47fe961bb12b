/*
 * Puts the forms explorer in the top pane and ties it to the navigation history. The start
 * position is worked out first, then the host makes the view, and only then is a history entry
 * added, so a failed creation leaves the history as it was. The two shell objects at the end pass
 * requests from the views back to the application.
 */
#include "app/OpenFormsExplorer.h"

#include "app/StateModules.h"

#include <memory>

#include "app/TaxApp.h"
#include "core/HistoryItem.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "forms/FormsExpShell.h"
#include "forms/FormsViewShell.h"
#include "output/PrintForm.h"
#include "platform/base/Settings.h"

FormAddress ExplorerStartPosition(const FormAddress* position, BOOL fromHistory)
{
    FormAddress start;
    if (position) {
        start.module = position->module;
        start.category = position->category;
        start.form = position->form;
    } else if (!fromHistory) {
        CProfile& profile = theProfile();
        const int module = profile.GetProfileInt("DATA", "ExpMod", 1);
        const int category = profile.GetProfileInt("DATA", "ExpCat", 1);
        const int form = profile.GetProfileInt("DATA", "ExpForm", 1);
        // Category and form fall back together with the module, since they were remembered for
        // that one. With 3 modules loaded, a remembered 5 starts at 1, 1, 1, while a remembered 3
        // keeps its own category and form.
        if (module < 1 || module > theModuleList.GetCount()) {
            start.module = 1;
            start.category = 1;
            start.form = 1;
        } else {
            start.module = static_cast<uint8_t>(module);
            start.category = static_cast<uint8_t>(category);
            start.form = static_cast<uint16_t>(form);
        }
    }
    return start;
}

void CTaxApp::OpenFormsExplorer(const FormAddress* position, BOOL fromHistory, BOOL stateMode)
{
    IFormsExplorerHost& host = TheService<IFormsExplorerHost>();
    host.HideStatusBar();
    // An explorer already shown stays as it is: the position asked for is ignored and no history
    // entry is added, though the status bar is hidden by then.
    if (host.IsExplorerShown())
        return;
    const FormAddress start = ExplorerStartPosition(position, fromHistory);
    if (!host.CreateExplorer(start, stateMode))
        return;
    // A replay keeps the current index, which Back and Forward set before replaying. Otherwise it
    // is the new entry's index, or negative when none was added.
    host.ShowExplorer(fromHistory ? m_nHistoryIndex : AddExplorerHistory(&start));
}

void CTaxApp::OnFormsExplorer() { OpenFormsExplorer(nullptr, FALSE, FALSE); }

int CTaxApp::AddExplorerHistory(const FormAddress* position)
{
    CTaxModule* module = position ? theModuleList.GetModule(position->module) : nullptr;
    if (!module || !module->GetFormManager())
        return -1;
    auto item = std::make_unique<CHistoryItem>(CHistoryItem::HK_EXPLORER, 0, *position, 0);
    CString name, title;
    module->GetDisplayName(name);
    module->GetFormTitle(title, position->form);
    item->m_strTitle = "Forms Explorer - " + name + " " + title;
    // The id is kept beside the module's position, so that RestoreLastView can tell whether the
    // same module still sits there.
    item->m_strModule = module->GetId();
    const int index = AddHistory(std::move(item));
    if (index >= 0)
        SetHistoryIndex(index);
    return index;
}

namespace {

// The print command is the print job's; the rest is the shell's.
class CFormsViewShell final : public CFormsViewPrinting {
public:
    int AddFormHistory(const FormAddress& address, int detail) override
    {
        return theApp.AddFormHistory(&address, detail);
    }
    void OpenFormsExplorer() override { theApp.OnFormsExplorer(); }
};

class CFormsExplorerShell final : public IFormsExplorerShell {
public:
    BOOL SelectStates() override { return ChooseStates(FALSE); }
    void ReopenLastInterviewEntry() override { theApp.ReopenLastInterviewEntry(); }
};

}  // namespace

IFormsViewShell& AppFormsViewShell()
{
    static CFormsViewShell shell;
    return shell;
}

IFormsExplorerShell& AppFormsExplorerShell()
{
    static CFormsExplorerShell shell;
    return shell;
}
