// The loan and savings calculators: one modal dialog in two kinds, with
// the user's named scenarios of each kind kept in the return file so that
// they travel with the return. The result box follows every change of an
// amount, the rate, the length or the frequency; Display Schedule shows
// the scenario's full schedule in the report window.
#pragma once

#include <memory>
#include <vector>

#include "kit/DIBButton.h"
#include "kit/MaskEdit.h"
#include "kit/TrackToolTip.h"
#include "output/CalcScenario.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"

// The months of each length choice of the kind, in list order.
const std::vector<int>& CalcLengthChoices(int kind);

// A masked edit whose changes also reach the dialog, which recalculates on
// each of them.
class CCalcMaskEdit : public CMaskEdit {
protected:
    BOOL OnChangeToo();
    DECLARE_MESSAGE_MAP()
};

class CCalculatorDlg : public CDialog {
    DECLARE_DYNAMIC(CCalculatorDlg)

public:
    explicit CCalculatorDlg(CWnd* parent = nullptr);
    ~CCalculatorDlg() override;

    // Set by the caller before the dialog runs.
    int m_nKind = CALC_LOAN;

    // The controls into a scenario, as they stand.
    CalcScenario ReadScenario();
    // The selected scenario into the controls.
    void LoadScenario();
    // The result box from the scenario.
    void Compute(const CalcScenario& scenario);
    void SaveScenario();
    void ClearValues();
    void OnDisplaySchedule();

    CComboBox& GetScenarioList() { return m_listScenarios; }
    CMaskEdit* GetEdit(int id);
    CComboBox& GetLengthList() { return m_listLength; }
    CComboBox& GetFrequencyList() { return m_listFrequency; }
    CEdit& GetResult() { return m_editResult; }
    CTrackToolTip& GetTip() { return m_tip; }

protected:
    BOOL OnInitDialog() override;
    LRESULT OnCommitEntry(WPARAM wParam, LPARAM lParam);
    LRESULT OnBadEntry(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveFocus(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnValuesChanged();
    void OnSelectScenario();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateControls();
    BOOL CreateButtons(int resultBottom);
    // Stores the edit's entry in its own form; FALSE (with the tip, the
    // focus back on the edit) for an entry that cannot be taken.
    BOOL CommitEdit(CMaskEdit* edit);
    // Every edit, the first refused one stopping the rest.
    BOOL CommitAll();
    void ShowTip(CWnd* edit, const char* text);
    void WriteRecord();
    bool IsSavings() const { return m_nKind == CALC_SAVINGS; }

    CComboBox m_listScenarios;
    CCalcMaskEdit m_editBalance;
    CCalcMaskEdit m_editAmount;
    CCalcMaskEdit m_editRate;
    CComboBox m_listLength;
    CComboBox m_listFrequency;
    CCalcMaskEdit m_editDate;
    CEdit m_editResult;
    CDIBButton m_btnSchedule;
    CDIBButton m_btnSave;
    CDIBButton m_btnClear;
    CDIBButton m_btnClose;
    CTrackToolTip m_tip;
    CFont m_font;
    CFont m_labelFont;
    CBrush m_resultBrush;
    // The list items' scenarios; each item's data points at one.
    std::vector<std::unique_ptr<CalcScenario>> m_scenarios;
    CString m_rateTip;
    // While the program fills the controls, changes do not recalculate.
    BOOL m_bLoading = FALSE;
};
