// The interview view in the upper row of the main frame's splitter: one
// question at a time in its page window, the seven step buttons, the action
// buttons beside the page (Continue, Details, Advisor, and Delete and Open
// Supporting Form, which stay hidden), up to four pictures in the left
// margin with the logo under the steps, and the form copy of the page shown,
// which the pane view below shows too.
#pragma once

#include <cstdint>

#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "html/HTMLWnd.h"
#include "interview/InterviewEngine.h"
#include "interview/PageImage.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/framework/FormView.h"

class CSplitterWnd;
class CCmdUI;
class CTaxField;
class CTaxModule;
class CWindowView;

// The buttons' commands.
constexpr UINT ID_TAXVIEW_CONTINUE = 110;
constexpr UINT ID_TAXVIEW_DETAILS = 115;
constexpr UINT ID_TAXVIEW_ADVISOR = 127;
constexpr UINT ID_TAXVIEW_OPENSUPFORM = 32776;
constexpr UINT ID_TAXVIEW_DELETE = 32867;
constexpr UINT ID_TAXVIEW_STEP[7] = {116, 117, 118, 119, 120, 121, 123};

// The page pictures and the logo.
constexpr int PAGE_IMAGES = 5;
constexpr int LOGO_IMAGE = 4;

// The hint under the steps while the Step 4 button shows.
constexpr const char* kStartHint = "(If you are just getting started, click on Step 1. Basic Information.)";

// Small screens (a full-screen client below 800 by 600) get the small step
// buttons and logo; one at most 640 wide gets the small page font.
BOOL IsSmallInterviewScreen(int fullScreenWidth, int fullScreenHeight);
int PageFontSize(int fullScreenWidth);

class CTaxView : public CFormView {
    DECLARE_DYNCREATE(CTaxView)

public:
    CTaxView();
    ~CTaxView() override;

    void DisplayQuestion(InterviewPage* page);
    void UpdateFieldButtons();
    void OpenPageForm(InterviewPage* page, BOOL noShow, BOOL recordInHistory, BOOL storeInEngine);
    // mode -1: the value of the text; 0 or 1: that value.
    void ApplySetField(InterviewPage* page, int mode);
    void LayoutButtons();
    LRESULT ShowFormPane(InterviewPage* page, BOOL show);

    // The steps and Continue (InterviewSteps.cpp).
    void OnStep1();
    void OnStep2();
    void OnStep3();
    void OnStep4();
    void OnStep5();
    void OnStep6();
    void OnStep7();
    void OnContinue();

    // The buttons beside the page (TaxViewCommands.cpp).
    void OnAdvisor();
    void OnDetails();
    void OnOpenSupportingForm();
    void OnDelete();

    // The Edit menu's field commands on the focused field
    // (TaxViewFieldCommands.cpp).
    void OnMarkEstimate();
    void OnOverrideField();
    void OnClearOverride();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();

    // The support keys (SupportKeys.cpp).
    void OnSetEFileBypass();
    void OnClearEFileAlerted();
    void OnSupportKeyC();
    void OnSupportKeyT();
    void OnSupportKeyW();

    // The buttons' tips (TaxViewToolTips.cpp).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

    // The three flags every interview view shares, as at program start.
    static void ResetProgramFlagsForTests();
    static BOOL IsQuestionShown() { return s_bQuestionShown; }

    CInterviewEngine m_engine;
    CWindowView* m_pWindowView = nullptr;
    CString m_strResumePage;
    int32_t m_bResume = 0;
    int32_t m_bKeepPageForm = 0;
    uint8_t m_nPageKind = 2;
    CTaxModule* m_pCurModule = nullptr;
    int32_t m_nHistoryIndex = 0;
    CDIBButton m_btnAdvisor;
    CDIBButton m_btnDelete;
    CDIBButton m_btnOpenSupForm;
    CDIBButton m_btnDetails;
    CDIBButton m_btnContinue;
    CPageImage m_images[PAGE_IMAGES];
    CDIBButton m_btnStep[7];
    CHTMLWnd m_wndPage;
    int32_t m_bDeletePending = 0;
    FormAddress m_addrPageForm{};
    FormAddress m_addrDeleteCopy{};
    CDIBitmap m_bmpTile;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    void OnDraw(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

protected:
    // The client size of a full-screen window (SM_CXFULLSCREEN,
    // SM_CYFULLSCREEN), which every size rule of the view reads.
    virtual CSize FullScreenSize() const;

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnGetCurModule(WPARAM, LPARAM);
    LRESULT OnGetLocation(WPARAM, LPARAM);

    // What other windows ask of the interview (TaxViewMessages.cpp).
    LRESULT OnRememberPage(WPARAM resume, LPARAM page);
    LRESULT OnGoToQuestion(WPARAM words, LPARAM request);
    LRESULT OnGoToPage(WPARAM, LPARAM name);
    LRESULT OnGoToForm(WPARAM kind, LPARAM what);
    LRESULT OnCommitEntry(WPARAM, LPARAM);
    LRESULT OnReturnChanged(WPARAM, LPARAM);
    LRESULT OnFieldNotice(WPARAM, LPARAM);
    LRESULT OnGetFieldMaxLen(WPARAM, LPARAM);
    void OnUpdateOpenSupportingForm(CCmdUI* cmdUI);

    // The field commands' states (TaxViewFieldCommands.cpp).
    void OnUpdateMarkEstimate(CCmdUI* cmdUI);
    void OnUpdateOverrideField(CCmdUI* cmdUI);
    void OnUpdateClearOverride(CCmdUI* cmdUI);
    void OnUpdateAddDetails(CCmdUI* cmdUI);
    void OnUpdateEditCut(CCmdUI* cmdUI);
    void OnUpdateEditCopy(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    void OnUpdateFilePrint(CCmdUI* cmdUI);
    void OnUpdateFilePrintPreview(CCmdUI* cmdUI);

    // A link of the question page (TaxViewLinks.cpp).
    LRESULT OnLinkClicked(WPARAM link, LPARAM);

    // A push button of the page: its NAME and SCRIPT texts
    // (TaxViewPageCommands.cpp). Always 1.
    LRESULT OnPageCommand(WPARAM name, LPARAM value);

    DECLARE_MESSAGE_MAP()

private:
    CSplitterWnd* Splitter() const;
    CWindowView* PaneView();
    // Places the right column, the margin pictures, the logo and the step
    // buttons; the resize places them a little differently.
    void PlaceButtons(int width, BOOL resize);
    int TopRowHeight() const;
    void LoadPageImages(const InterviewPage& page);
    void DeletePendingCopy();
    void SetHelpTopicOf(const InterviewPage& page);
    // The engine to a step's script and its first page shown.
    void GoToStep(const char* script);
    // The Step 1 reminder; TRUE when the user chose to start with Step 1,
    // which then runs in place of the step asked for.
    BOOL RemindOfStepOne();
    // The details total into the focused edit of the page, committed there.
    void PutDetailsTotal(CTaxField* field, const CString& total, BOOL overrides);

    static int32_t s_bFirstResize;
    static int32_t s_bQuestionShown;
    static int32_t s_bStepOneReminder;
};
