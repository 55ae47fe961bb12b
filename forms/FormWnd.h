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
struct TOOLINFO;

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
    // The return's data were replaced under the window (an import): the copy
    // it showed is gone with its fields, and the layout binds to this one.
    void SetFormCopy(CTaxFormCopy* copy);
    CTaxModule* GetModule() const { return m_pModule; }
    uint16_t GetCurrentFieldNumber() const { return m_nCurFieldNo; }
    const CString& GetFormName() const { return m_strFormName; }
    const LayoutStream& GetLayout() const { return m_stream; }

    // Stores the entry of the current field, then makes the first
    // acceptable record with the number current and lays its editor over
    // it; FALSE (nothing moves) when the entry is refused or there is no
    // such record.
    BOOL ActivateField(uint16_t number, BOOL scrollIntoView);
    void SetCurrentField(CTaxField* field);
    // Checks and stores the editor's entry for the record with the number;
    // FALSE when it was refused (the tip tells why).
    BOOL CommitField(uint16_t number);
    // A click at a client point: the record under it is activated, a box
    // is toggled or chosen in its group.
    void ClickAt(CPoint point);
    // One pixel inside the current box's corner; nothing when no box is
    // current.
    std::optional<CPoint> GetCurrentBoxPoint() const;
    // Only the back button has a tool tip.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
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
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnCloseForm(WPARAM, LPARAM);
    LRESULT OnFieldFocus(WPARAM fieldId, LPARAM formId);
    LRESULT OnGetLocation(WPARAM, LPARAM);
    LRESULT OnFieldError(WPARAM reason, LPARAM field);
    LRESULT OnRefreshForm(WPARAM, LPARAM);
    LRESULT OnMoveField(WPARAM direction, LPARAM);
    LRESULT OnShowActiveField(WPARAM, LPARAM);
    LRESULT OnHideTip(WPARAM, LPARAM);
    LRESULT OnCommitCurrent(WPARAM closing, LPARAM scrollRejected);
    LRESULT OnGoBack(WPARAM, LPARAM);
    void OnBackButton() { OnGoBack(0, 0); }
    LRESULT OnUpdateFieldEditor(WPARAM, LPARAM change);
    LRESULT OnGetFieldMaxLength(WPARAM, LPARAM field);
    void OnFieldDetails() { ForwardCommand(ID_FIELD_DETAILS); }
    void OnSupportingForm() { ForwardCommand(ID_FIELD_SUPPORTFORM); }
    void OnCalculator() { ForwardCommand(ID_FIELD_CALCULATOR); }
    DECLARE_MESSAGE_MAP()

private:
    void ForwardCommand(UINT command);
    // The first input record with the number (the one a commit stores).
    std::optional<LayoutRecord> RecordNumbered(uint16_t number) const;
    // The first record with the number that may become current.
    std::optional<LayoutRecord> ActivatableRecord(uint16_t number) const;
    // The nearest number past this one, in the step's direction, that has
    // a record to activate.
    std::optional<uint16_t> StepFrom(uint16_t number, int step) const;
    void ClickBox(const LayoutRecord& record, uint16_t number);
    void RefuseEntry(CTaxField* field, WPARAM reason);
    // After a stored entry: the host hears of it, the form is repainted.
    void AfterStore();
    // Stores the list combo's choice when it changed; tell: with AfterStore.
    void StoreListChoice(CTaxField* field, bool tell);
    void BringRejectedIntoView(const CRect& field);
    // A rectangle of the page in pixels, invalidated where it shows now.
    void InvalidateClientRect(CRect rect);
    void InvalidateEditorShadow();
    void HideTip();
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
    // Before the editor, which is given its fonts: they outlive it.
    CValueFonts m_valueFonts;
    CFormFieldEdit m_edit;
    CAutoComboBox m_combo;
    CMessageTipWnd m_tip;
    CFieldToolWnd m_toolStrip;
    CDIBButton m_backButton;
    CBrush m_brEditor;
    CFont m_fontValue;
    CFont m_fontLayout;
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
