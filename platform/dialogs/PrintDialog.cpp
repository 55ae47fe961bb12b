/*
 * Runs the print and print setup dialogs on working copies. DoModal fills m_names and m_mode from
 * m_pd or the default printer, the printer list and the properties dialog change those copies, and
 * OnOK checks the fields before it writes the result to m_pd. Cancelling therefore leaves the
 * caller's names and mode as they were. The getters read m_pd, so they see a choice once OK has
 * stored it. The properties dialog works the same way, on its own copy of the device mode.
 */
#include "platform/dialogs/PrintDialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/AfxMessageBox.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/DialogManager.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/PrintDialogIds.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

namespace {

// A missing control gives 0 with present false, and an empty field gives -1, which OnOK reads as
// "not filled in". Other text goes through atoi, so "12abc" is 12 and "abc" is 0.
int NumberIn(CWnd* dlg, UINT id, bool* present)
{
    CWnd* c = dlg->GetDlgItem(static_cast<int>(id));
    *present = c != nullptr;
    if (!c)
        return 0;
    const CString text = c->GetWindowText().Trim();
    return text.IsEmpty() ? -1 : std::atoi(text);
}

}  // namespace

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_PRINT_PRINTER, OnPrinterChanged)
    ON_COMMAND(IDC_PRINT_PROPERTIES, OnProperties)
    ON_CONTROL(EN_CHANGE, IDC_PRINT_FROM, OnPagesChanged)
    ON_CONTROL(EN_CHANGE, IDC_PRINT_TO, OnPagesChanged)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : CDialog(IDD_PRINT_DIALOG, parent), m_bPrintSetup(printSetupOnly)
{
    m_pd.Flags = flags;
    if (printSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
}

CPrintDialog::~CPrintDialog() = default;

// Fills m_pd from the default printer without showing a window, replacing names set earlier. The
// DC comes last because it is made from the names and mode stored just before.
BOOL CPrintDialog::GetDefaults()
{
    m_pd.hDevNames = DefaultPrinterNames();
    if (!m_pd.hDevNames)
        return FALSE;
    m_pd.hDevMode = DefaultPrinterMode(*m_pd.hDevNames);
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return TRUE;
}

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.Flags & PD_RETURNDEFAULT)
        return GetDefaults() ? IDOK : IDCANCEL;
    HDEVNAMES names = m_pd.hDevNames;
    if (!names)
        names = DefaultPrinterNames();
    // Without names from the caller or a default printer there is nothing to show, and the answer
    // is IDCANCEL with no window opened.
    if (!names)
        return IDCANCEL;
    m_names = *names;
    // m_names must be set first, as the default mode is looked up for that printer.
    m_mode = m_pd.hDevMode ? *m_pd.hDevMode : *DefaultPrinterMode(m_names);
    // A program's template comes as a resource id or as a name. The name form clears the id, and
    // OnInitDialog compares the id with IDD_PRINT_DIALOG to tell our own template from a
    // program's.
    if ((m_pd.Flags & PD_ENABLEPRINTTEMPLATE) && m_pd.lpPrintTemplateName) {
        if (IS_INTRESOURCE(m_pd.lpPrintTemplateName)) {
            m_nIDTemplate = RESOURCE_ID(m_pd.lpPrintTemplateName);
        } else {
            m_nIDTemplate = 0;
            m_strTemplateName = m_pd.lpPrintTemplateName;
        }
    }
    // A parent given to the constructor wins over hwndOwner.
    if (!m_pParentWnd && m_pd.hwndOwner)
        m_pParentWnd = CWnd::FromHandle(m_pd.hwndOwner);
    return CDialog::DoModal();
}

// A program's template may leave controls out, so a missing one is skipped.
void CPrintDialog::Show(UINT id, bool show)
{
    if (CWnd* c = GetDlgItem(static_cast<int>(id)))
        c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPrintDialog::Enable(UINT id, bool enable)
{
    if (CWnd* c = GetDlgItem(static_cast<int>(id)))
        c->EnableWindow(enable ? TRUE : FALSE);
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_printers = EnumeratePrinters();
    if (CWnd* list = GetDlgItem(static_cast<int>(IDC_PRINT_PRINTER))) {
        // The list is filled in the order of m_printers, because OnPrinterChanged uses the
        // selected position as an index into that vector.
        int selected = 0;
        for (size_t i = 0; i < m_printers.size(); ++i) {
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_printers[i].name.c_str()));
            if (m_printers[i].name == m_names.device)
                selected = static_cast<int>(i);
        }
        list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        if (m_printers[static_cast<size_t>(selected)].name != m_names.device) {
            // The printer asked for is gone: the first one stands in.
            m_names.device = m_printers[static_cast<size_t>(selected)].name;
            m_names.driver = m_printers[static_cast<size_t>(selected)].driver;
            m_mode = *DefaultPrinterMode(m_names);
        }
    }
    // Comes after the list is set up, since a printer that is gone changes m_names above.
    ShowPrinter();

    const DWORD f = m_pd.Flags;
    if (m_bPrintSetup) {
        SetWindowText("Print Setup");
        for (UINT id : {IDC_PRINT_RANGE_GROUP, IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_SELECTION, IDC_PRINT_FROM_LABEL,
                        IDC_PRINT_FROM, IDC_PRINT_TO_LABEL, IDC_PRINT_TO, IDC_PRINT_COPIES_GROUP, IDC_PRINT_COPIES_LABEL,
                        IDC_PRINT_COPIES, IDC_PRINT_COLLATE, IDC_PRINT_COLLATE_PICTURE, IDC_PRINT_TO_FILE})
            Show(id, false);
    }
    // With both flags set, the page range wins over the selection. CheckRadioButton clears the ids
    // from the first to the last, so IDC_PRINT_SELECTION has to lie between the other two.
    const UINT range = (f & PD_PAGENUMS) ? IDC_PRINT_PAGES : (f & PD_SELECTION) ? IDC_PRINT_SELECTION : IDC_PRINT_ALL;
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES, static_cast<int>(range));
    Enable(IDC_PRINT_SELECTION, !(f & PD_NOSELECTION));
    for (UINT id : {IDC_PRINT_PAGES, IDC_PRINT_FROM_LABEL, IDC_PRINT_FROM, IDC_PRINT_TO_LABEL, IDC_PRINT_TO})
        Enable(id, !(f & PD_NOPAGENUMS));
    // 0xFFFF means no page is given and leaves the field empty; OnOK then puts the lowest or
    // highest page in its place.
    if (m_pd.nFromPage != 0xFFFF)
        SetDlgItemInt(static_cast<int>(IDC_PRINT_FROM), m_pd.nFromPage, FALSE);
    if (m_pd.nToPage != 0xFFFF)
        SetDlgItemInt(static_cast<int>(IDC_PRINT_TO), m_pd.nToPage, FALSE);
    // PD_USEDEVMODECOPIES decides where copies and collation live: in the device mode when set,
    // otherwise in m_pd. OnOK, GetCopies and PrintCollate follow the same flag. A count of zero or
    // less shows as 1.
    const int copies = (f & PD_USEDEVMODECOPIES) ? m_mode.dmCopies : m_pd.nCopies;
    SetDlgItemInt(static_cast<int>(IDC_PRINT_COPIES), static_cast<UINT>(copies > 0 ? copies : 1), FALSE);
    const bool collate = (f & PD_USEDEVMODECOPIES) ? m_mode.dmCollate == DMCOLLATE_TRUE : (f & PD_COLLATE) != 0;
    CheckDlgButton(static_cast<int>(IDC_PRINT_COLLATE), collate ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_PRINT_TO_FILE), (f & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
    // Hiding wins when both flags are set.
    if (f & PD_HIDEPRINTTOFILE)
        Show(IDC_PRINT_TO_FILE, false);
    else if (f & PD_DISABLEPRINTTOFILE)
        Enable(IDC_PRINT_TO_FILE, false);
    // Our own template shows Help only when asked; a program's keeps its own.
    if (m_nIDTemplate == IDD_PRINT_DIALOG)
        Show(IDHELP, (f & PD_SHOWHELP) != 0);
    return TRUE;
}

// A device that is not in m_printers blanks the four fields, so no details of the printer shown
// before stay behind.
void CPrintDialog::ShowPrinter()
{
    const PrinterDescription* p = nullptr;
    for (const PrinterDescription& d : m_printers) {
        if (d.name == m_names.device)
            p = &d;
    }
    SetDlgItemText(static_cast<int>(IDC_PRINT_STATUS), p ? p->status.c_str() : "");
    SetDlgItemText(static_cast<int>(IDC_PRINT_TYPE), p ? p->type.c_str() : "");
    SetDlgItemText(static_cast<int>(IDC_PRINT_WHERE), p ? p->where.c_str() : "");
    SetDlgItemText(static_cast<int>(IDC_PRINT_COMMENT), p ? p->comment.c_str() : "");
}

void CPrintDialog::OnPrinterChanged()
{
    CWnd* list = GetDlgItem(static_cast<int>(IDC_PRINT_PRINTER));
    const LRESULT sel = list ? list->SendMessage(CB_GETCURSEL) : CB_ERR;
    // Covers a missing list as well as no selection, since CB_ERR is negative.
    if (sel < 0 || static_cast<size_t>(sel) >= m_printers.size())
        return;
    const PrinterDescription& p = m_printers[static_cast<size_t>(sel)];
    // Choosing the same printer again must not reset what was set in its properties.
    if (p.name == m_names.device)
        return;
    // The new printer starts from its own settings, keeping the sheet.
    const DEVMODE old = m_mode;
    // Starting from empty names drops the old printer's output, and the new names must be in place
    // before DefaultPrinterMode reads them.
    m_names = DEVNAMES{};
    m_names.device = p.name;
    m_names.driver = p.name == kPdfPrinterName ? CString(kPdfPrinterDriver) : p.driver;
    m_mode = *DefaultPrinterMode(m_names);
    m_mode.dmOrientation = old.dmOrientation;
    m_mode.dmPaperSize = old.dmPaperSize;
    m_mode.dmPaperWidth = old.dmPaperWidth;
    m_mode.dmPaperLength = old.dmPaperLength;
    m_mode.dmCopies = old.dmCopies;
    m_mode.dmCollate = old.dmCollate;
    ShowPrinter();
}

void CPrintDialog::OnProperties()
{
    // The properties dialog edits its own copy, so its Cancel leaves m_mode alone.
    CPrintPropertiesDialog props(m_mode, this);
    if (props.DoModal() == IDOK)
        m_mode = props.m_mode;
}

void CPrintDialog::OnPagesChanged()
{
    // Typing a page number chooses the page range.
    const CWnd* focus = GetFocus();
    // Filling the fields in OnInitDialog can raise EN_CHANGE too; the focus test keeps that from
    // switching the choice to the page range.
    if (focus && (focus->GetDlgCtrlID() == static_cast<int>(IDC_PRINT_FROM) ||
                  focus->GetDlgCtrlID() == static_cast<int>(IDC_PRINT_TO)))
        CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_PAGES);
}

// Results are gathered in locals and the working copies. A field that fails its check returns
// early, which keeps the dialog open and m_pd unchanged.
void CPrintDialog::OnOK()
{
    // These four flags are decided anew from the controls; the others pass through as the caller
    // set them.
    DWORD flags = m_pd.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE | PD_PRINTTOFILE);
    WORD from = m_pd.nFromPage, to = m_pd.nToPage;
    WORD copies = m_pd.nCopies;
    // A hidden check box can still be checked, as when PD_HIDEPRINTTOFILE comes with
    // PD_PRINTTOFILE, and must not count then.
    const auto visible = [this](UINT id) {
        CWnd* c = GetDlgItem(static_cast<int>(id));
        return c && (c->GetStyle() & WS_VISIBLE);
    };
    // Print setup hides these fields, so the page numbers and copies stay as m_pd had them.
    if (!m_bPrintSetup) {
        bool present = false;
        if (IsDlgButtonChecked(static_cast<int>(IDC_PRINT_PAGES)) == BST_CHECKED) {
            bool hasTo = false;
            const int f = NumberIn(this, IDC_PRINT_FROM, &present);
            const int t = NumberIn(this, IDC_PRINT_TO, &hasTo);
            const int lo = m_pd.nMinPage, hi = m_pd.nMaxPage;
            // An empty field takes the limit on its side: with pages 1 to 10, an empty From and a
            // To of 4 give 1 to 4. A From of 8 and a To of 3 are both within the limits but in the
            // wrong order, so the message appears and the focus goes to To.
            const int first = f < 0 ? lo : f;
            const int last = t < 0 ? hi : t;
            if (first < lo || first > hi || last < lo || last > hi || first > last) {
                CString message;
                message.Format("The page range is not valid.\nEnter page numbers from %d to %d.", lo, hi);
                AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
                DialogSetFocus(m_hWnd, ::GetDlgItem(m_hWnd, static_cast<int>(first < lo || first > hi ? IDC_PRINT_FROM
                                                                                                       : IDC_PRINT_TO)));
                return;
            }
            flags |= PD_PAGENUMS;
            from = static_cast<WORD>(first);
            to = static_cast<WORD>(last);
        } else if (IsDlgButtonChecked(static_cast<int>(IDC_PRINT_SELECTION)) == BST_CHECKED) {
            flags |= PD_SELECTION;
        }
        const int n = NumberIn(this, IDC_PRINT_COPIES, &present);
        // A template without the copies field keeps the caller's count. An empty field arrives as
        // -1 and is refused.
        if (present) {
            if (n < 1 || n > 9999) {
                AfxMessageBox("Enter a number of copies from 1 to 9999.", MB_OK | MB_ICONEXCLAMATION);
                DialogSetFocus(m_hWnd, ::GetDlgItem(m_hWnd, static_cast<int>(IDC_PRINT_COPIES)));
                return;
            }
            copies = static_cast<WORD>(n);
        }
        const bool collate = IsDlgButtonChecked(static_cast<int>(IDC_PRINT_COLLATE)) == BST_CHECKED;
        // The count goes into the device mode and nCopies becomes 1, so that it is not applied
        // twice: 3 copies give dmCopies 3 and nCopies 1, and GetCopies answers 3.
        if (m_pd.Flags & PD_USEDEVMODECOPIES) {
            m_mode.dmCopies = static_cast<short>(copies);
            m_mode.dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
            copies = 1;
        } else if (collate) {
            flags |= PD_COLLATE;
        }
        // Cleared first, so a file chosen in an earlier run is not used again.
        m_names.output.Empty();
        if (visible(IDC_PRINT_TO_FILE) && IsDlgButtonChecked(static_cast<int>(IDC_PRINT_TO_FILE)) == BST_CHECKED &&
            m_names.driver != kPdfPrinterDriver) {
            CFileDialog file(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                             "Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||", this);
            file.m_ofn.lpstrTitle = "Print to File";
            // Cancelling the file dialog goes back to the print dialog with nothing stored.
            if (file.DoModal() != IDOK)
                return;
            m_names.output = file.GetPathName();
            flags |= PD_PRINTTOFILE;
        }
    }
    // A name too long for the field is cut, and snprintf still ends it with a zero.
    std::snprintf(m_mode.dmDeviceName, sizeof m_mode.dmDeviceName, "%s", m_names.device.c_str());
    m_pd.Flags = flags;
    m_pd.nFromPage = from;
    m_pd.nToPage = to;
    m_pd.nCopies = copies;
    // New objects are made instead of writing through the old pointers, so others who share the
    // earlier names or mode see no change.
    m_pd.hDevNames = std::make_shared<DEVNAMES>(m_names);
    m_pd.hDevMode = std::make_shared<DEVMODE>(m_mode);
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    EndDialog(IDOK);
}

CString CPrintDialog::GetDeviceName() const { return m_pd.hDevNames ? m_pd.hDevNames->device : CString(); }
CString CPrintDialog::GetDriverName() const { return m_pd.hDevNames ? m_pd.hDevNames->driver : CString(); }
// For printing to a file this is the path chosen in OnOK.
CString CPrintDialog::GetPortName() const { return m_pd.hDevNames ? m_pd.hDevNames->output : CString(); }
LPDEVMODE CPrintDialog::GetDevMode() const { return m_pd.hDevMode.get(); }

int CPrintDialog::GetCopies() const
{
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_pd.hDevMode)
        return m_pd.hDevMode->dmCopies;
    return m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const
{
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_pd.hDevMode)
        return m_pd.hDevMode->dmCollate == DMCOLLATE_TRUE;
    return (m_pd.Flags & PD_COLLATE) != 0;
}

BOOL CPrintDialog::PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
BOOL CPrintDialog::PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
// Follows from the other two, so a caller that set neither flag gets the whole document.
BOOL CPrintDialog::PrintAll() const { return !PrintRange() && !PrintSelection(); }
BOOL CPrintDialog::PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
// The page numbers in m_pd count while PD_PAGENUMS is set; otherwise both getters answer -1.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

// m_printerDC owns the DC and m_pd.hDC merely points to it, valid until the next call or the end
// of this dialog object. Both are cleared first, so a return without names leaves no stale
// pointer. The "::" below is needed because this member hides the free function of the same name.
CDC* CPrintDialog::CreatePrinterDC()
{
    m_printerDC.reset();
    m_pd.hDC = nullptr;
    if (!m_pd.hDevNames)
        return nullptr;
    const DEVMODE mode = m_pd.hDevMode ? *m_pd.hDevMode : *DefaultPrinterMode(*m_pd.hDevNames);
    m_printerDC = ::CreatePrinterDC(*m_pd.hDevNames, mode);
    m_pd.hDC = m_printerDC.get();
    return m_pd.hDC;
}

IMPLEMENT_DYNAMIC(CPrintPropertiesDialog, CDialog)

CPrintPropertiesDialog::CPrintPropertiesDialog(const DEVMODE& mode, CWnd* parent)
    : CDialog(IDD_PRINT_PROPERTIES, parent), m_mode(mode)
{
}

// An orientation other than landscape shows as portrait, and a paper id that is not in PaperSizes
// selects the first entry.
BOOL CPrintPropertiesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_PROPS_PORTRAIT, IDC_PROPS_LANDSCAPE,
                     m_mode.dmOrientation == DMORIENT_LANDSCAPE ? IDC_PROPS_LANDSCAPE : IDC_PROPS_PORTRAIT);
    if (CWnd* paper = GetDlgItem(static_cast<int>(IDC_PROPS_PAPER))) {
        int selected = 0;
        const std::vector<PaperSize>& sizes = PaperSizes();
        for (size_t i = 0; i < sizes.size(); ++i) {
            paper->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sizes[i].name));
            if (sizes[i].id == m_mode.dmPaperSize)
                selected = static_cast<int>(i);
        }
        paper->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    }
    return TRUE;
}

void CPrintPropertiesDialog::OnOK()
{
    m_mode.dmOrientation = IsDlgButtonChecked(static_cast<int>(IDC_PROPS_LANDSCAPE)) == BST_CHECKED ? DMORIENT_LANDSCAPE
                                                                                                    : DMORIENT_PORTRAIT;
    if (CWnd* paper = GetDlgItem(static_cast<int>(IDC_PROPS_PAPER))) {
        const LRESULT sel = paper->SendMessage(CB_GETCURSEL);
        const std::vector<PaperSize>& sizes = PaperSizes();
        // With no selection the paper stays as it was. The id, width and length are set together
        // so that they describe the same sheet.
        if (sel >= 0 && static_cast<size_t>(sel) < sizes.size()) {
            const PaperSize& p = sizes[static_cast<size_t>(sel)];
            m_mode.dmPaperSize = p.id;
            m_mode.dmPaperWidth = p.width;
            m_mode.dmPaperLength = p.length;
        }
    }
    EndDialog(IDOK);
}
