/*
 * Shows the browser choice as radio buttons with a command line for the other program.
 * OnInitDialog runs the detection, then fills the controls from theBrowserSettings; OnChoose and
 * OnBrowse change only what the dialog shows. The user's picks therefore live in the controls
 * until OnOK reads them back and stores them both in the shared settings and in the profile.
 */
#include "kit/BrowserDlg.h"

#include <vector>

#include "kit/KitDialogIds.h"
#include "kit/WebBrowser.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/controls/Button.h"

namespace {

// The program-help command; the application answers it.
constexpr UINT kProgramHelpCommand = 32951;

struct ChoiceButton {
    UINT id;
    int choice;
};
// The order matters: OnInitDialog pairs these rows by index with its array of detected commands,
// so a row added or moved here needs the same change there.
constexpr ChoiceButton kChoices[] = {
    {IDC_BROWSER_DEFAULT, BROWSER_DEFAULT}, {IDC_BROWSER_EXPLORER, BROWSER_EXPLORER},
    {IDC_BROWSER_NETSCAPE, BROWSER_NETSCAPE}, {IDC_BROWSER_AOL, BROWSER_AOL},
    {IDC_BROWSER_OTHER, BROWSER_OTHER},
};

// A program path as the first word of a command: quoted when it holds a
// blank or a quote.
CString QuoteProgram(const CString& path)
{
    if (path.FindOneOf(" \t\"'") < 0)
        return path;
    // A path holding a double quote is wrapped in single quotes, other paths in double ones:
    // /opt/my app/run becomes "/opt/my app/run".
    const char quote = path.Find('"') >= 0 ? '\'' : '"';
    return CString(quote) + path + CString(quote);
}

}  // namespace

IMPLEMENT_DYNAMIC(CBrowserDlg, CDialog)

BEGIN_MESSAGE_MAP(CBrowserDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BROWSER_DEFAULT, IDC_BROWSER_OTHER, OnChoose)
    ON_COMMAND(IDC_BROWSER_BROWSE, OnBrowse)
    ON_COMMAND(IDHELP, OnHelp)
END_MESSAGE_MAP()

CBrowserDlg::CBrowserDlg(CWnd* parent) : CDialog(IDD_BROWSERDLG, parent) {}

BOOL CBrowserDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Runs before the commands are tested below, since an empty command disables its browser's
    // button.
    DetectBrowsers();
    const BrowserSettings& s = theBrowserSettings();
    // A null entry marks a row that depends on no detection and so stays enabled.
    const CString* detected[] = {nullptr, &s.explorerCommand, &s.netscapeCommand, &s.aolCommand, nullptr};
    int choice = s.choice;
    for (size_t i = 0; i < std::size(kChoices); ++i) {
        if (!detected[i])
            continue;
        const BOOL found = !detected[i]->IsEmpty();
        if (CWnd* button = GetDlgItem(kChoices[i].id))
            button->EnableWindow(found);
        // A named browser that is no longer there is shown as the default,
        // which is what opens the pages now.
        if (!found && choice == kChoices[i].choice)
            choice = BROWSER_DEFAULT;
    }
    // A stored number that fits no row would leave every button unchecked, so it is shown as the
    // default.
    if (choice != BROWSER_OTHER && choice != BROWSER_EXPLORER && choice != BROWSER_NETSCAPE && choice != BROWSER_AOL)
        choice = BROWSER_DEFAULT;
    for (const ChoiceButton& c : kChoices)
        if (c.choice == choice)
            CheckRadioButton(IDC_BROWSER_DEFAULT, IDC_BROWSER_OTHER, c.id);
    SetDlgItemText(IDC_BROWSER_COMMAND, s.otherCommand);
    EnableOther(choice == BROWSER_OTHER);
    return TRUE;
}

void CBrowserDlg::EnableOther(BOOL enable)
{
    for (UINT id : {IDC_BROWSER_COMMAND, IDC_BROWSER_BROWSE})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enable);
}

void CBrowserDlg::OnChoose(UINT id)
{
    EnableOther(id == IDC_BROWSER_OTHER);
}

void CBrowserDlg::OnBrowse()
{
    FileDialogRequest request;
    request.open = true;
    request.filter = "All Files (*.*)|*||";
    request.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    // Start where the program named now lives.
    CString command;
    GetDlgItemText(IDC_BROWSER_COMMAND, command);
    std::vector<CString> words;
    // Only a first word with a slash gives a folder; a bare program name leaves the start folder
    // unset.
    if (SplitCommandLine(command, &words) && !words.empty() && words[0].Find('/') >= 0)
        request.initialFolder = PathFolderPart(words[0]);
    CString chosen;
    if (!ThePrompter().FileDialog(request, &chosen))
        return;
    // The whole command is replaced, including arguments typed earlier.
    SetDlgItemText(IDC_BROWSER_COMMAND, QuoteProgram(chosen) + " " + kOtherAddressPlaceholder);
}

void CBrowserDlg::OnHelp()
{
    SendMessage(WM_COMMAND, kProgramHelpCommand);
}

void CBrowserDlg::OnOK()
{
    // The default stands unless another button is checked, so having none checked also stores the
    // default.
    int choice = BROWSER_DEFAULT;
    for (const ChoiceButton& c : kChoices)
        if (c.choice != BROWSER_DEFAULT && IsDlgButtonChecked(c.id) == BST_CHECKED)
            choice = c.choice;
    CString other;
    GetDlgItemText(IDC_BROWSER_COMMAND, other);
    theBrowserSettings().choice = choice;
    theBrowserSettings().otherCommand = other;
    theProfile().WriteProfileInt(kBrowserSection, kBrowserChoiceKey, choice);
    theProfile().WriteProfileString(kBrowserSection, kBrowserOtherKey, other);
    EndDialog(IDOK);
}

void SelectBrowser()
{
    CBrowserDlg dlg;
    dlg.DoModal();
}
