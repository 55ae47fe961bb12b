#include "app/CalculatorCommands.h"

#include "app/TaxApp.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/File.h"
#include "platform/base/Process.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"

namespace {

constexpr const char* kDefaultCalculator = "calc.exe";

void Start(const CString& program)
{
    CString error;
    if (StartProcess({program}, &error))
        return;
    CString text = "The calculator \"" + program + "\" could not be started.";
    if (!error.IsEmpty())
        text += "\n\n" + error;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The file dialog keeps its words, lists every file (programs here carry
// no extension) and takes only a file this user may run.
BOOL AskForCalculator(CString& chosen)
{
    FileDialogRequest request;
    request.open = true;
    request.title = "Select a calculator application file";
    request.filter = "Calculator Application Files (*.exe)|*||";
    request.flags = OFN_READONLY | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    for (;;) {
        if (!ThePrompter().FileDialog(request, &chosen))
            return FALSE;
        if (IsProgramFile(chosen))
            return TRUE;
        AfxMessageBox("\"" + chosen + "\" is not a program that can be started.\n\nPlease select a calculator program.",
                      MB_OK | MB_ICONEXCLAMATION);
    }
}

}  // namespace

CString AddingMachinePath()
{
    CString folder = GetPrivateProfileString("DATA", "MAINDIR", "", "tallypad.ini");
    if (folder.IsEmpty())
        return folder;
    if (folder.Right(1) != "/")
        folder += "/";
    return folder + "Tallypad.exe";
}

void StartDeskCalculator(CWnd* /*owner*/)
{
    // No window of another program can be looked for on this desktop, so
    // neither a running adding machine nor a running calculator is brought
    // forward: the program is started.
    const CString addingMachine = AddingMachinePath();
    if (!addingMachine.IsEmpty() && FileExists(addingMachine)) {
        Start(addingMachine);
        return;
    }
    const CString program = theProfile().GetProfileString("DATA", "CALCULATOR", kDefaultCalculator);
    if (!FindProgramFile(program).IsEmpty()) {
        Start(program);
        return;
    }
    CString chosen;
    if (!AskForCalculator(chosen))
        return;
    theProfile().WriteProfileString("DATA", "CALCULATOR", chosen);
    Start(chosen);
}

void CTaxApp::OnViewCalculator() { StartDeskCalculator(m_pMainWnd); }
