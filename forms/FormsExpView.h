// The forms explorer: the main view in which the user browses every form of
// the return and opens, creates or deletes its copies without the
// interview. The modules pane on the left holds each module in the return,
// its categories and their forms; the forms pane on the right holds the
// contents of the node chosen there: its children, or a form's copies and
// "New Copy". Below them sit Add State, Open, Delete and Back.
//
// The shell makes it by run-time class in the top pane, sets the opening
// mode and the start address, and runs its initial update.
#pragma once

#include <vector>

#include "core/FormAddress.h"
#include "forms/FormsExpModel.h"
#include "forms/FormTreeNode.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Static.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/framework/FormView.h"
#include "platform/gdi/GdiObjects.h"

class CCmdUI;
struct TOOLINFO;

class CFormsExpView : public CFormView {
    DECLARE_DYNCREATE(CFormsExpView)

public:
    CFormsExpView();
    ~CFormsExpView() override;

    // Set by the shell before the initial update.
    FormAddress m_addrStart;          // module, category and form; copy and field are cleared
    int32_t m_nMode = EXP_MODE_ADDRESS;
    int32_t m_nHistoryIndex = 0;      // the explorer's entry in the navigation history

    CTreeCtrl m_treeModules;
    CTreeCtrl m_treeForms;
    CStatic m_captionForms;
    CStatic m_captionModules;
    CDIBButton m_btnAddState;
    CDIBButton m_btnOpen;
    CDIBButton m_btnDelete;
    CDIBButton m_btnBack;

    // The modules-pane node the forms pane shows.
    HTREEITEM GetCurrentNode() const { return m_hCurrent; }
    // The address handed to the shell by the last open.
    const FormAddress& GetOpenedAddress() const { return m_addrOpened; }
    // The record of a node of either pane; null for none.
    const FormAddress* GetNodeRecord(const CTreeCtrl& tree, HTREEITEM item) const;
    const CFormsExpModel& GetModel() const { return m_model; }

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Back: the interview again.
    virtual void OnBack();

    void OnOpen();
    void OnDelete();
    void OnAddState();
    void OnOpenAddress();

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    void OnExpandFolder();
    void OnCollapseFolder();
    void OnUpdateMarkEstimate(CCmdUI* cmdUI);
    void OnModulesClick(NMHDR* notice, LRESULT* result);
    void OnModulesDblClk(NMHDR* notice, LRESULT* result);
    void OnModulesRClick(NMHDR* notice, LRESULT* result);
    void OnModulesSetFocus(NMHDR* notice, LRESULT* result);
    void OnModulesSelChanging(NMHDR* notice, LRESULT* result);
    void OnModulesSelChanged(NMHDR* notice, LRESULT* result);
    void OnFormsClick(NMHDR* notice, LRESULT* result);
    void OnFormsDblClk(NMHDR* notice, LRESULT* result);
    void OnFormsRClick(NMHDR* notice, LRESULT* result);
    void OnFormsSetFocus(NMHDR* notice, LRESULT* result);
    void OnFormsSelChanged(NMHDR* notice, LRESULT* result);
    void OnFormsKeyDown(NMHDR* notice, LRESULT* result);
    LRESULT OnCommitEntry(WPARAM, LPARAM);
    LRESULT OnGetLocation(WPARAM, LPARAM);
    LRESULT OnGetCurModule(WPARAM, LPARAM);
    LRESULT OnOpenSelectedMessage(WPARAM, LPARAM);
    LRESULT OnOpenAddressMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void FillModulesTree();
    // Shows the node's contents in the forms pane; nothing for the current
    // node unless forced.
    void FillFormsTree(HTREEITEM node, BOOL force);
    void SetContentsCaption(HTREEITEM node);
    // The modules-pane node at a path of child indexes.
    HTREEITEM NodeAtPath(const std::vector<size_t>& path) const;
    HTREEITEM FindAddressNode(const FormAddress& address) const;
    // Makes the node current with its ancestors open and the first
    // forms-pane node selected.
    void ShowFoundNode(HTREEITEM node);
    // Makes the node current after opening its parent and grandparent.
    void ShowFirstForm(const std::vector<size_t>& path);
    void SetModulesImages(HTREEITEM node, ExpNodeEvent event);
    int FormsImage(HTREEITEM item) const;
    BOOL CanDeleteSelected(BOOL refuseRequired) const;
    void ShowContextMenu(int submenu, BOOL deleteEnabled);
    void Layout();

    CWnd* m_pLowerPane = nullptr;
    FormAddress m_addrOpened;
    CImageList m_images;
    CFormsExpModel m_model;
    std::vector<FormTreeNode> m_modules;  // the modules pane as it was built
    HTREEITEM m_hCurrent = nullptr;
    BOOL m_bRebuilding = FALSE;
    CDIBitmap m_bmpTile;
    CBrush m_brCaption;
};
