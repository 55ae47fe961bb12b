/*
 * Turns button flags, a height step and a button size into a client size and button rectangles by
 * arithmetic alone, so it can be called before the buttons exist.
 */
#include "kit/MessageDlgLayout.h"

CSize MessageDlgClientSize(int sizeStep)
{
    if (sizeStep < 0)
        sizeStep = 0;
    return CSize(kMessageClientWidth, kMessageBaseHeight + kMessageStepHeight * sizeStep);
}

MessageDlgLayout LayoutMessageDlg(UINT flags, int sizeStep, CSize buttonSize)
{
    MessageDlgLayout layout;
    layout.client = MessageDlgClientSize(sizeStep);

    struct Wanted {
        UINT id;
        const char* text;
    };
    std::vector<Wanted> wanted;
    if (flags & MDB_UPDATE)
        wanted.push_back({kMessageUpdateId, "Check Updates"});
    if (flags & MDB_OK)
        wanted.push_back({kMessageAcceptId, "OK"});
    else if (flags & MDB_YES)
        wanted.push_back({kMessageAcceptId, "Yes"});
    if (flags & MDB_CANCEL)
        wanted.push_back({kMessageRefuseId, "Cancel"});
    else if (flags & MDB_NO)
        wanted.push_back({kMessageRefuseId, "No"});
    else if (flags & MDB_TRYLATER)
        wanted.push_back({kMessageRefuseId, "Try Later"});

    int n = 0;
    // Flags are counted here, not buttons: MDB_OK with MDB_YES gives one button but n = 2.
    for (UINT flag : {MDB_UPDATE, MDB_OK, MDB_YES, MDB_CANCEL, MDB_NO, MDB_TRYLATER})
        n += (flags & flag) ? 1 : 0;
    if (n < 1)
        n = 1;

    const int top = layout.client.cy - (buttonSize.cy + 8);
    int k = 0;
    for (const Wanted& w : wanted) {
        ++k;
        // For OK and Cancel with buttons 80 wide, n is 2 and 425 / 3 is 141, so the left edges are
        // 141 - 40 = 101 and 282 - 40 + 10 = 252.
        const int left = (layout.client.cx / (n + 1)) * k - buttonSize.cx / 2 + (k - 1) * 10;
        layout.buttons.push_back({w.id, w.text, CRect(left, top, left + buttonSize.cx, top + buttonSize.cy)});
    }
    return layout;
}
