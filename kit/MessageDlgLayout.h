// Where the styled message box puts its buttons and how large it makes
// itself: which buttons a set of button flags shows, with their texts and
// results, the client size for a height step, and the row of buttons along
// the bottom edge.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// Button flags. Within one place the first flag named wins.
constexpr UINT MDB_UPDATE = 0x20;   // "Check Updates" (left)
constexpr UINT MDB_OK = 0x01;       // "OK" (middle)
constexpr UINT MDB_YES = 0x80;      // "Yes" (middle, without MDB_OK)
constexpr UINT MDB_CANCEL = 0x40;   // "Cancel" (right)
constexpr UINT MDB_NO = 0x100;      // "No" (right, without MDB_CANCEL)
constexpr UINT MDB_TRYLATER = 0x200;  // "Try Later" (right, without the two above)

// Control ids of the buttons, which are also the dialog's results.
constexpr UINT kMessageAcceptId = 1;   // OK or Yes
constexpr UINT kMessageRefuseId = 2;   // Cancel, No or Try Later (and the close box)
constexpr UINT kMessageUpdateId = 6;   // Check Updates

constexpr int kMessageClientWidth = 425;
constexpr int kMessageBaseHeight = 225;
constexpr int kMessageStepHeight = 110;

struct MessageDlgButton {
    UINT id;
    const char* text;
    CRect rect;     // in the client area
};

struct MessageDlgLayout {
    CSize client;
    // Left to right: update, accept, refuse, as the flags ask for them.
    std::vector<MessageDlgButton> buttons;
};

// The client size for a height step: 425 wide, 225 + 110 per step high
// (a negative step counts as 0).
CSize MessageDlgClientSize(int sizeStep);

// The buttons and the client area. Each of the six flags counts towards
// the spacing of the row, even one that loses its place to another; the
// k-th button from the left is centred near client width / (n + 1) * k
// and moved 10 pixels further right per button before it; the row sits 8
// pixels above the bottom edge.
MessageDlgLayout LayoutMessageDlg(UINT buttonFlags, int sizeStep, CSize buttonSize);
