// The interview step bar above the interview view: the topic list
// ("Select a step"), from which the user jumps to any part of the
// interview and which follows the interview as its pages are shown, with
// a check mark on each finished topic; the refund-or-owed button with the
// amount beside it; and the e-file button.
//
// The list is filled once, from the topic file beside the program or else
// the federal module's topic record: when the bar is made, or, for a bar
// made before the federal module was loaded, as soon as it is there.
// Entries keep their data (level|target|check) in the bar.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/GreenBar.h"
#include "app/RefundOwedDisplay.h"
#include "app/TopicList.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Static.h"
#include "platform/gdi/GdiObjects.h"

class CTaxModule;
class CDataFileReader;

constexpr UINT IDC_STEP_COMBO = 101;
constexpr UINT IDC_EFILE_BUTTON = 1121;

// What choosing the entry at a position of the list does. The positions
// are those of the program's own topic list.
struct StepAction {
    // Sent to the interview view in the top pane, in place of the jump;
    // without the interview view there, the jump is made.
    UINT viewCommand = 0;
    // Sent to the main window, in place of any jump.
    UINT mainCommand = 0;
    // Copy 1 of the federal "USFAudit" is calculated before the jump.
    BOOL calculateAudit = FALSE;
    CString script;
    CString page;
};
// flagSet answers the federal module's named flags.
StepAction StepActionAt(int position, const CString& target, const std::function<BOOL(const char*)>& flagSet);

// Reads the topic list: the topic file at filePath, and when that fails
// (missing, or an entry refused after some were added) the record of the
// federal data file too, when it has one.
void LoadTopicList(const CString& filePath, CDataFileReader* federalData, const TopicSink& add);

class CInterviewBar : public CGreenBar {
public:
    CInterviewBar();
    ~CInterviewBar() override;

    // The selected entry's position, CB_ERR when none.
    int GetSelectedStep() const;
    CComboBox& GetStepList() { return m_cbSteps; }
    CStatic& GetAmountLabel() { return m_stAmount; }
    CRefundOwedDisplay& GetRefundOwedDisplay() { return m_display; }
    // The entry's data record.
    const CString* GetEntryData(int index) const;

    // The colours and fonts an entry is drawn in: the check mark's place
    // comes from TopicMarkOffset; the title starts at the tab stops 20, 40
    // and 60 from the entry's left.
    void DrawEntry(CDC& dc, const CRect& rect, int index, BOOL selected);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    // A repaint without erasing (the frame asks for one at start-up) draws
    // the background all the same.
    void OnPaint();
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnSelectStep();
    void OnRefundOwed();
    void OnEFile();
    LRESULT OnQuestionShown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefundOweChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintBackground(CDC* dc);
    // Fills the list once the federal module is there; nothing after that.
    void LoadTopics();
    BOOL AddEntry(const CString& display, const CString& data);
    void GoTo(const CString& script, const CString& page);
    // The interview view when it is the top pane of the frame, else null.
    CWnd* InterviewView() const;

    // Looked up at each use: the module list may be loaded anew.
    static CTaxModule* FederalModule();

    CComboBox m_cbSteps;
    CFont m_fontItem;
    CFont m_fontParent;
    CDIBButton m_btnRefund;
    CDIBButton m_btnOwed;
    CDIBButton m_btnEFile;
    CDIBitmap m_bmpCheck;
    CDIBitmap m_bmpSteps;
    CDIBitmap m_bmpMarker;
    CStatic m_stAmount;
    CRefundOwedDisplay m_display;
    std::vector<std::unique_ptr<CString>> m_entryData;
    bool m_bTopicsLoaded = false;
};
