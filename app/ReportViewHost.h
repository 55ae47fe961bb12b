// The main window's side of the report view: the top pane, the bars and
// caption of a report, and its history entries.
#pragma once

#include "output/ReportViewHost.h"

class CReportViewHost : public IReportViewHost {
public:
    CWnd* GetTopView() override;
    void HideStatusBar() override;
    CView* ReplaceTopView(const CRuntimeClass* viewClass) override;
    void ReopenInterview() override;
    CString ShowReportBars(const CString& caption) override;
    void RestoreCaption(const CString& caption) override;
    void AddReportHistory(int reportType, const CString& title) override;
    void GoBack() override;
    void OpenFormsExplorer() override;
};

extern CReportViewHost theReportViewHost;
