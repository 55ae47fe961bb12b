#pragma once
// The form window: one copy of a tax form drawn from its layout stream as it
// looks on paper, in twips with y upward, scrolled by its bars, with the
// field editor (an edit, or the list combo) laid over the current field and
// the field tool strip beside the edit. Its hosts are the forms view, the
// window pane below the interview and the details and summary dialogs.
//
// Several windows may show one copy; the copy is let go (and deleted when
// empty) by the last of them to close (FormCopyViews.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/FormAddress.h"
#include "forms/AutoComboBox.h"
#include "forms/FieldToolWnd.h"
#include "forms/LayoutBinding.h"
#include "forms/LayoutStream.h"
#include "forms/ValueFonts.h"
#include "kit/DIBButton.h"
#include "kit/FormFieldEdit.h"
#include "kit/MessageTipWnd.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"

class CDC;
class CFormManager;
class CTaxField;
class CTaxFormCopy;
class CTaxModule;

// Child ids of the form window.
constexpr UINT IDC_FORM_TIP = 1002;
constexpr UINT IDC_FORM_TOOLSTRIP = 1003;
constexpr UINT IDC_FORM_BACK = 138;
constexpr UINT IDC_FORM_EDIT = 2000;
constexpr UINT IDC_FORM_COMBO = 2001;
constexpr UINT IDB_FORM_BACK = 251;

// Scroll steps, in pixels.
constexpr int kFormLineUp = 100;
constexpr int kFormLineDown = 50;

// The position a scroll request gives, for a bar at `pos` of range
// 0 .. maxPos with a page of `page` pixels; pos itself when it does nothing.
int FormScrollPosition(UINT code, int pos, int thumb, int page, int maxPos);

// Where the vertical bar goes to bring a field's pixel rectangle (on the
// page, unscrolled) into a client of `clientHeight` scrolled to `pos`;
// nothing when it is in view.
std::optional<int> FormScrollIntoView(const CRect& field, int clientHeight, int pos);

class CFormWnd : public CWnd {
    DECLARE_DYNAMIC(CFormWnd)

public:
    CFormWnd();
    ~CFormWnd() override;

    // Keeps a copy of the address (the previous one goes).
    void SetAddress(const FormAddress* address);
    // Loads and shows the form at the address; the window stays empty when
    // its module, copy or layout is missing.
    void LoadForm();
    // Drops the address and the layout.
    void FreeLayout();
    void SetOrigin(int32_t x, int32_t y) { m_ptOrigin = CPoint(x, y); }
    void SetSendCaption(BOOL send) { m_bSendCaption = send; }
    void SetShowEditors(BOOL show) { m_bShowEditors = show; }

    CFormManager* GetFormManager() const { return m_pFormManager; }
    FormAddress* GetAddress() const { return m_pAddress.get(); }
    CTaxField* GetCurrentField() const { return m_pCurField; }
    CTaxFormCopy* GetFormCopy() const { return m_pCopy; }
    CTaxModule* GetModule() const { return m_pModule; }
    uint16_t GetCurrentFieldNumber() const { return m_nCurFieldNo; }
    const CString& GetFormName() const { return m_strFormName; }
    const LayoutStream& GetLayout() const { return m_stream; }

    // Makes the first acceptable record with the number current and lays
    // its editor over it; FALSE (nothing moves) when there is none.
    BOOL ActivateField(uint16_t number, BOOL scrollIntoView);
    void SetCurrentField(CTaxField* field);
    // Redraws at once what a change may have touched: the calculated edit
    // fields and every box, list and button.
    void RepaintCalculated();

    // The screen mapping: 1440 logical units to the inch, y upward.
    static void SetFormMapping(CDC* dc);
    // A record's rectangle, relative to the origin, in pixels on the page.
    CRect LogicalToDeviceRect(const LayoutRect& rect) const;
    // The scroll positions as logical offsets (twips).
    CPoint ScrollOffsets() const;
    // The pixels per inch of the screen the window draws on.
    int PixelsPerInch() const;
    // A record's rectangle in client pixels, as it is scrolled now.
    CRect ClientRectOf(const LayoutRect& rect) const;

    CFormFieldEdit& Edit() { return m_edit; }
    CAutoComboBox& Combo() { return m_combo; }
    CFieldToolWnd& ToolStrip() { return m_toolStrip; }
    CDIBButton& BackButton() { return m_backButton; }
    CMessageTipWnd& Tip() { return m_tip; }
    BOOL StripRight() const { return m_bStripRight; }

    // Host settings, written directly before creation or load.
    uint8_t m_nMode = 1;          // 1 forms view, 2 interview pane
    BOOL m_bToolStrip = FALSE;    // the host wants the tool strip
    BOOL m_bReleased = FALSE;     // the copy was let go
    int m_nHistoryIndex = 0;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnVScroll(UINT code, UINT pos, HWND bar);
    void OnHScroll(UINT code, UINT pos, HWND bar);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnCloseForm(WPARAM, LPARAM);
    LRESULT OnFieldFocus(WPARAM fieldId, LPARAM formId);
    LRESULT OnGetLocation(WPARAM, LPARAM);
    LRESULT OnBadEntry(WPARAM, LPARAM);
    LRESULT OnRefreshForm(WPARAM, LPARAM);
    void OnFieldDetails() { ForwardCommand(ID_FIELD_DETAILS); }
    void OnSupportingForm() { ForwardCommand(ID_FIELD_SUPPORTFORM); }
    void OnCalculator() { ForwardCommand(ID_FIELD_CALCULATOR); }
    DECLARE_MESSAGE_MAP()

private:
    void ForwardCommand(UINT command);
    void InitScrollSizes();
    void Scroll(int bar, UINT code, int thumb);
    void PlaceBackButton();
    void HideEditors();
    // Forgets the current field and the combo's changed mark, so that
    // nothing of a previous form is stored into the next one.
    void ResetCurrentField();
    // Lets the copy go as a closing window does.
    void ReleaseCopy();
    COLORREF BackgroundColor() const;

    std::vector<uint8_t> m_pLayout;
    LayoutStream m_stream;
    LayoutBinding m_binding;
    int32_t m_nPageHeight = 0;
    int32_t m_nPageWidth = 0;
    CFormFieldEdit m_edit;
    CAutoComboBox m_combo;
    CMessageTipWnd m_tip;
    CFieldToolWnd m_toolStrip;
    CDIBButton m_backButton;
    CBrush m_brEditor;
    CFont m_fontValue;
    CFont m_fontLayout;
    CValueFonts m_valueFonts;
    CString m_strFormName;
    std::unique_ptr<FormAddress> m_pAddress;
    CTaxField* m_pCurField = nullptr;
    CTaxModule* m_pModule = nullptr;
    CFormManager* m_pFormManager = nullptr;
    CTaxFormCopy* m_pCopy = nullptr;
    bool m_bCopyShown = false;  // this window counts among the copy's views
    uint16_t m_nFormId = 0;
    uint16_t m_nCopyNumber = 0;
    uint16_t m_nFieldId = 0;
    CPoint m_ptOrigin{-125, 500};
    uint16_t m_nCurFieldNo = 0;
    BOOL m_bSendCaption = TRUE;
    BOOL m_bStripRight = TRUE;
    BOOL m_bShowEditors = TRUE;
};
