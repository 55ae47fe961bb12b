// The forms view: the top pane's view of one copy of one tax form for
// direct entry. It draws nothing itself: its form window fills it, and it
// carries the form commands of the menus, the forms bar and the field
// tool strip, each on the form window's current field or on the copy it
// shows. Copy steps, new copies and closing go through the shell, which
// replaces or reloads the view.
#pragma once

#include <cstdint>
#include <memory>

#include "core/FormAddress.h"
#include "forms/FormWnd.h"
#include "platform/framework/View.h"

class CCmdUI;
class CDetailedInfoDlg;
class CFormManager;
class CTaxFormCopy;

// The view's commands (the field commands are in FieldCommands.h and
// FieldToolWnd.h).
constexpr UINT ID_FORMS_DETAILS = 32832;
constexpr UINT ID_FORMS_SUPPORTFORM = 32828;
constexpr UINT ID_FORMS_NEWCOPY = 32822;
constexpr UINT ID_FORMS_PREVCOPY = 32824;
constexpr UINT ID_FORMS_NEXTCOPY = 32825;
constexpr UINT ID_FORMS_PRINTCOPY = 32826;
constexpr UINT ID_FORMS_CLOSE = 133;
constexpr UINT ID_FORMS_EXPLORER = 138;
constexpr UINT ID_FORMS_TAXCENTER = 32830;
constexpr UINT ID_FORMS_HELP = 32831;
constexpr UINT ID_APP_CALCULATOR = 33011;
constexpr UINT IDC_FORMS_FORMWND = 1000;

// The shown copy's place among its kind and the limits of new copies.
struct FormCopySteps {
    BOOL fromFederal = FALSE;  // made from federal forms: no new or next copy
    uint16_t count = 0;        // copies counted (under the parent for a child form)
    uint16_t maximum = 0;
    uint16_t place = 0;        // the shown copy's place among them, 1-based; 0 without it
    CTaxFormCopy* parent = nullptr;  // the parent whose children are counted
};
FormCopySteps CountFormCopies(CFormManager* manager, uint16_t formId, uint16_t copyNumber);

class CFormsView : public CView {
    DECLARE_DYNCREATE(CFormsView)

public:
    CFormsView();
    ~CFormsView() override;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;

    CFormWnd m_wndForm;
    // What the view shows; the shell fills it before the initial update.
    FormAddress m_address{};
    CView* m_pPaneView = nullptr;

protected:
    // The dialog the details command runs; tests answer its commit.
    virtual std::unique_ptr<CDetailedInfoDlg> MakeDetailsDialog();

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    LRESULT OnCommitEntry(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurModule(WPARAM, LPARAM);
    LRESULT OnGetLocation(WPARAM, LPARAM);
    LRESULT OnAnswerOne(WPARAM, LPARAM) { return 1; }

    void OnAddDetails();
    void OnUpdateAddDetails(CCmdUI* cmdUI);
    void OnOpenSupporting();
    void OnUpdateOpenSupporting(CCmdUI* cmdUI);
    void OnCalculator();
    void OnNewCopy();
    void OnUpdateNewCopy(CCmdUI* cmdUI);
    void OnNextCopy() { StepCopy(1); }
    void OnUpdateNextCopy(CCmdUI* cmdUI);
    void OnPrevCopy() { StepCopy(-1); }
    void OnUpdatePrevCopy(CCmdUI* cmdUI);
    void OnFilePrint();
    void OnOverride();
    void OnUpdateOverride(CCmdUI* cmdUI);
    void OnClearOverride();
    void OnUpdateClearOverride(CCmdUI* cmdUI);
    void OnMarkEstimated();
    void OnUpdateMarkEstimated(CCmdUI* cmdUI);
    void OnCloseForm();
    void OnOpenExplorer();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopy(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    void OnFormHelp() {}
    void OnUpdateAlways(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CTaxField* CurrentField() const { return m_wndForm.GetCurrentField(); }
    // The visible one of the field edit and the list combo, the edit first.
    CWnd* VisibleEditor();
    BOOL EditorHasSelection();
    void StepCopy(int step);
    // Stores the pending entry; TRUE when it was accepted.
    BOOL CommitPending();
    void ToggleHistory();
};
