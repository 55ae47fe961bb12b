// Dialog data exchange: copying member values into controls (loading) and
// back (saving, with validation). A failed save shows why, puts the focus
// on the control and stops the exchange; UpdateData then answers FALSE.
//
//   void CMyDlg::DoDataExchange(CDataExchange* pDX)
//   {
//       DDX_Text(pDX, IDC_NAME, m_name);
//       DDV_MaxChars(pDX, m_name, 30);     // also limits typing
//       DDX_Text(pDX, IDC_COUNT, m_count); // numbers are checked
//       DDX_Check(pDX, IDC_KEEP, m_keep);
//       DDX_Radio(pDX, IDC_FIRST, m_kind); // index within the group
//   }
#pragma once

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control with that id; the exchange fails when there is none.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends a failed save: the last control gets the focus (an edit with its
    // text selected) and the exchange stops.
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Runs exchange over window's controls; FALSE when a save failed.
BOOL RunDataExchange(CWnd* window, BOOL saveAndValidate, const std::function<void(CDataExchange*)>& exchange);

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, short& value);
void DDX_Text(CDataExchange* pDX, int id, BYTE& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);

// Follows the DDX_Text of an edit: loading limits what can be typed,
// saving refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
