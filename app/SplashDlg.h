// The window that tells which program this is (template 228): at start-up a
// borderless splash that stays on top for four seconds and goes by itself;
// from Help > About the same picture as a modal box with License, Credits
// and Close under it.
#pragma once

#include "kit/CaptionBar.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/dialogs/Dialog.h"

class CSplashDlg : public CDialog {
    DECLARE_DYNAMIC(CSplashDlg)

public:
    static constexpr UINT_PTR kTimer = 1;
    static constexpr UINT SPLASH_MS = 4000;
    // The band under the picture that holds the About box's buttons.
    static constexpr int kButtonBand = 50;

    explicit CSplashDlg(CWnd* parent = nullptr);
    ~CSplashDlg() override;

    // Before the window is made: the modal About box rather than the splash.
    void SetAboutMode(BOOL about) { m_bAboutMode = about; }
    BOOL IsAboutMode() const { return m_bAboutMode; }
    // The start-up splash, modeless; FALSE when it could not be made.
    BOOL CreateSplash(CWnd* parent);
    BOOL HasTimer() const { return m_nTimer != 0; }
    CDIBButton* GetButton(UINT id);

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnLicense();
    void OnCredits();
    DECLARE_MESSAGE_MAP()

private:
    // The client area made the size given, the frame kept around it.
    void SizeClient(int width, int height);

    CCaptionBar m_wndCaption;
    CDIBitmap m_bmpSplash;
    UINT_PTR m_nTimer = 0;
    BOOL m_bAboutMode = FALSE;
    CDIBButton m_btnLicense;
    CDIBButton m_btnCredits;
    CDIBButton m_btnClose;
};

// The start-up splash: made the first time, kept until the program ends.
CSplashDlg& TheStartupSplash();
