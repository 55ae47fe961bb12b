// Help > About > Credits (template 586): under a heading, one credit line at
// a time turns like a drum about its middle, rests, and gives way to the
// next; after the last line the first comes again.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/DIBButton.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"

// The credit lines: NUL-terminated, one after the other, the list ended by
// an empty line.
extern const char kCreditLines[];
// The line after the given one, the first again after the last.
const char* NextCreditLine(const char* line);

// The turned line of one frame, for a line of the given height at a flip
// step from -6 to 6: the height it is stretched to (negative draws it
// upside down) and the top it is drawn from.
struct CreditFrame {
    int32_t height;
    int32_t top;
};
CreditFrame CreditFrameAt(int32_t lineHeight, int32_t step);

// The flip's position, and what one timer tick after the frame at that
// step asks for: a new timer period (0 keeps it), and whether the next
// line becomes current.
struct CreditFlip {
    int32_t step = -1;
    bool rising = false;
};
struct CreditTick {
    uint32_t timerMs = 0;
    bool nextLine = false;
};
// The rest at the upright line, and the pace of the turn.
constexpr uint32_t CREDIT_REST_MS = 1500;
constexpr uint32_t CREDIT_FRAME_MS = 50;
CreditTick AdvanceCreditFlip(CreditFlip& flip);

class CCreditsDlg : public CDialog {
    DECLARE_DYNAMIC(CCreditsDlg)

public:
    static constexpr UINT_PTR kTimer = 1;
    static constexpr int kLineTop = 65;

    explicit CCreditsDlg(CWnd* parent = nullptr);
    ~CCreditsDlg() override;

    int32_t GetStep() const { return m_flip.step; }
    const char* GetLine() const { return m_pszLine; }
    CDIBButton& GetOKButton() { return m_btnOK; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The current line drawn once on the tile, into m_bmpLine.
    void RenderLine();
    // One frame of the turn, built off screen and copied to the dialog.
    void DrawFrame(CDC& dc);
    void TileArea(CDC& dc, const CRect& area);

    CreditFlip m_flip;
    UINT_PTR m_nTimer = 0;
    CDIBButton m_btnOK;
    std::unique_ptr<CBitmap> m_bmpLine;
    std::unique_ptr<CBitmap> m_bmpWork;
    CSize m_lineSize{0, 0};
    CFont m_font;
    const char* m_pszLine = nullptr;
};
