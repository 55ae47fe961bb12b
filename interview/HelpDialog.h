// The help window: one modeless, resizable window beside the main window
// that shows the help pages no page window of the caller takes, with its
// book list, its own Back and Forward over the pages it showed, the book's
// start page (Index), the topic search and printing of the page shown.
//
// The one object, theHelpDialog, lives as long as the program; its window
// is made by the first page shown and destroyed when the user closes it,
// which forgets the Back / Forward list.
#pragma once

#include <memory>
#include <vector>

#include "interview/HelpBookCombo.h"
#include "interview/HelpWindowHost.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"

class CHTMLWnd;

class CHelpDialog : public CDialog {
    DECLARE_DYNAMIC(CHelpDialog)

public:
    CHelpDialog();
    ~CHelpDialog() override;

    // Shows a page of a book file, making the window when there is none.
    void ShowHelpWindow(const CString& bookPath, const CString& page);

    // The book name of the selected item ("PROGRAM HELP", "TAX GUIDE",
    // "<module id> INSTRUCTIONS"); empty without a selection.
    CString GetSelectedBook() const;
    // Selects the item whose book name the path holds; nothing changes
    // when none does.
    void SelectBook(const CString& bookPath);

    // The page window while the window exists, else null.
    CHTMLWnd* GetPage() const;
    // The pages shown, "BOOK/page" each, and the one shown now (-1: none).
    const std::vector<CString>& GetVisited() const { return m_listVisited; }
    int GetCurrent() const { return m_posCurrent; }

    CHelpBookCombo& BookList() { return m_cboBook; }
    CDIBButton& BackButton() { return m_btnBack; }
    CDIBButton& ForwardButton() { return m_btnForward; }
    CDIBButton& IndexButton() { return m_btnIndex; }
    CDIBButton& SearchButton() { return m_btnSearch; }
    CDIBButton& PrintButton() { return m_btnPrint; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The smallest size the user can drag the window to.
    static constexpr int kMinWidth = 480;
    static constexpr int kMinHeight = 360;

protected:
    BOOL OnInitDialog() override;
    void OnSelectBook();
    void OnBack();
    void OnForward();
    void OnIndex();
    void OnSearchTopics();
    void OnPrintTopic();
    LRESULT OnLinkClicked(WPARAM link, LPARAM);
    void OnClose();
    void OnDestroy();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    BOOL Build();
    void AddToHistory(const CString& bookPath, const CString& page);
    void Step(int direction);
    void UpdateBackForward();
    CRect ChildRect(const CWnd& child) const;

    CHelpBookCombo m_cboBook;
    // Made with the window (the page measures the screen when it is made).
    std::unique_ptr<CHTMLWnd> m_wndPage;
    CDIBButton m_btnBack;
    CDIBButton m_btnForward;
    CDIBButton m_btnIndex;
    CDIBButton m_btnSearch;
    CDIBButton m_btnPrint;
    CDIBitmap m_bmpTile;
    CFont m_font;
    std::vector<CString> m_listVisited;
    int m_posCurrent = -1;
    BOOL m_bRecord = TRUE;
    BOOL m_bBuilt = FALSE;
    int32_t m_cxLast = 0;
    int32_t m_cyLast = 0;
};

extern CHelpDialog theHelpDialog;

// Shows a page of a book file in the help window.
void ShowHelpWindow(const CString& bookPath, const CString& page);

// The help window and its topic search, as the help books and links reach
// them; the application installs it.
class CHelpWindowHost : public IHelpWindowHost {
public:
    void ShowHelpWindow(const CString& bookPath, const CString& page) override;
    BOOL GetHelpWindowBook(CString* bookPath) override;
    BOOL SearchTopics(const CString& bookPath, CString* page) override;
};

extern CHelpWindowHost theHelpWindowHost;
