// The topic search: the titles of one help book's topic table, sorted, with
// the title typed found as it is typed; Display Topic answers the page of
// the title chosen.
#pragma once

#include <vector>

#include "interview/HelpTopics.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"

class CSearchHelpDlg : public CDialog {
    DECLARE_DYNAMIC(CSearchHelpDlg)

public:
    explicit CSearchHelpDlg(CWnd* parent = nullptr);

    // Input: the book file to search.
    CString m_strBookPath;
    // Result: the page reference of the chosen topic.
    CString m_strPage;

    CDIBButton& DisplayButton() { return m_btnDisplay; }
    CDIBButton& CloseButton() { return m_btnClose; }
    CListBox& TopicList() { return m_list; }
    CEdit& TopicText() { return m_edit; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChangeTopicText();
    void OnSelChangeTopicList();
    void OnDblClkTopicList();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    BOOL ReadBook(CString* title);
    BOOL MakeButtons();

    CEdit m_edit;
    CListBox m_list;
    CBrush m_brBack;
    CDIBButton m_btnDisplay;
    CDIBButton m_btnClose;
    CDIBitmap m_bmpTile;
    std::vector<HelpTopic> m_topics;
    BOOL m_bInSelChange = FALSE;
};
