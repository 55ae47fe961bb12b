// The print dialog: a dialog of our own from a template (the standard one,
// IDD_PRINT_DIALOG, or the program's own with PD_ENABLEPRINTTEMPLATE,
// which carries the same controls and adds its own). It offers the
// printers the system knows and the PDF printer, copies, the page range
// and a Properties step for orientation and paper. On OK, m_pd holds the
// chosen printer (hDevNames), its settings (hDevMode), the range and the
// copies, and with PD_RETURNDC a printer DC.
//
// The print set-up command runs the same dialog with printSetupOnly: the
// printer and its properties, no range or copies.
#pragma once

#include <memory>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/PrinterSettings.h"

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

struct PRINTDLG {
    DWORD Flags = 0;
    HWND hwndOwner = nullptr;
    HDEVMODE hDevMode;       // null: the printer's defaults
    HDEVNAMES hDevNames;     // null: the default printer
    CDC* hDC = nullptr;      // PD_RETURNDC: owned by the dialog object
    WORD nFromPage = 0xFFFF;
    WORD nToPage = 0xFFFF;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;
    WORD nCopies = 1;
    // PD_ENABLEPRINTTEMPLATE: the program's template in place of ours.
    LPCTSTR lpPrintTemplateName = nullptr;
};

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)

public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    ~CPrintDialog() override;

    INT_PTR DoModal() override;
    // The default printer and its settings into m_pd, without asking.
    BOOL GetDefaults();

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODE GetDevMode() const;
    int GetCopies() const;
    BOOL PrintCollate() const;
    BOOL PrintSelection() const;
    BOOL PrintAll() const;
    BOOL PrintRange() const;
    BOOL PrintToFile() const;
    int GetFromPage() const;
    int GetToPage() const;
    // A DC for the chosen printer (kept by the dialog object, and in
    // m_pd.hDC); null when the printer cannot print.
    CDC* CreatePrinterDC();
    CDC* GetPrinterDC() const { return m_pd.hDC; }

    PRINTDLG m_pd;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPrinterChanged();
    void OnProperties();
    void OnPagesChanged();
    DECLARE_MESSAGE_MAP()

    // The printer and settings while the dialog runs.
    DEVNAMES m_names;
    DEVMODE m_mode;

private:
    void ShowPrinter();
    void Show(UINT id, bool show);
    void Enable(UINT id, bool enable);

    BOOL m_bPrintSetup;
    std::unique_ptr<CDC> m_printerDC;
    std::vector<PrinterDescription> m_printers;
};

// The orientation and paper of a printer's settings.
class CPrintPropertiesDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintPropertiesDialog)

public:
    CPrintPropertiesDialog(const DEVMODE& mode, CWnd* parent = nullptr);
    DEVMODE m_mode;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
