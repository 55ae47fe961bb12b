// The table of private messages: fixed numbers in their range, each once,
// and the protocol's rules for windows with and without handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "kit/TaxMessages.h"
#include "platform/window/CWnd.h"
#include "platform/window/TestInput.h"

TEST(TaxMessages, NumbersAreFixedUniqueAndInTheirRange)
{
    // The expected values are literals rather than sums from WM_USER, so renumbering a message
    // fails here even when the table still agrees with itself.
    EXPECT_EQ(WM_TAX_MOVEFOCUS, 0x800u);
    EXPECT_EQ(WM_TAX_BADENTRY, 0x802u);
    EXPECT_EQ(WM_TAX_COMMITENTRY, 0x809u);
    EXPECT_EQ(WM_TAX_FIELDCHANGED, 0x812u);
    EXPECT_EQ(WM_TAX_PAINTBKGND, 0x814u);
    EXPECT_EQ(WM_TAX_GOTOFORM, 0x81Au);
    EXPECT_EQ(WM_TAX_LINKCLICKED, 0x825u);
    EXPECT_EQ(WM_TAX_SHOWWAIT, 0x830u);

    std::set<UINT> seen;
    UINT previous = 0;
    for (const TaxMessageName& m : kTaxMessages) {
        EXPECT_GE(m.message, WM_USER + 0x400) << m.name;
        EXPECT_LE(m.message, WM_USER + 0x430) << m.name;
        // Starting from 0, each number must exceed the one before it, so the table has to stay
        // sorted as well as free of duplicates.
        EXPECT_GT(m.message, previous) << m.name;
        EXPECT_TRUE(seen.insert(m.message).second) << m.name;
        EXPECT_EQ(std::strncmp(m.name, "WM_TAX_", 7), 0);
        EXPECT_STREQ(TaxMessageNameOf(m.message), m.name);
        previous = m.message;
    }
    // The range 0x800 to 0x830 has room for 49 numbers and 39 are taken. Adding a message to the
    // table means raising this count.
    EXPECT_EQ(seen.size(), 39u);
    // Gaps of the range mean nothing.
    for (UINT gap : {0x804u, 0x80Du, 0x817u, 0x819u, 0x820u, 0x829u, 0x82Au, 0x82Du, 0x82Fu})
        EXPECT_EQ(TaxMessageNameOf(gap), nullptr) << gap;
}

TEST(TaxMessages, FieldChangeRecordStartsCleared)
{
    // No member is set here, so a sender that fills in only some of them passes zero or null for
    // the others.
    const FieldChangeRecord r;
    EXPECT_EQ(r.form, 0);
    EXPECT_EQ(r.field, nullptr);
    EXPECT_EQ(r.text, nullptr);
    EXPECT_EQ(r.listIndex, 0);
}

namespace {

// A receiver with handlers for two messages of the protocol.
class CReceiverWnd : public CWnd {
public:
    // A member-by-member copy of the last record received. Its text pointer is cleared, and the
    // characters are kept in gotText instead.
    FieldChangeRecord got;
    CString gotText;
    LRESULT OnFieldChanged(WPARAM, LPARAM lParam)
    {
        // The record belongs to the sender: copy what is needed.
        got = *reinterpret_cast<const FieldChangeRecord*>(lParam);
        gotText = got.text ? got.text : "";
        // The pointer still leads into the sender's buffer, which may change or go away once
        // SendMessage returns.
        got.text = nullptr;
        return 1;
    }
    LRESULT OnMoveFocus(WPARAM wParam, LPARAM) { return wParam == kMoveFocusPrevious ? 0 : 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReceiverWnd, CWnd)
    ON_MESSAGE(WM_TAX_FIELDCHANGED, OnFieldChanged)
    ON_MESSAGE(WM_TAX_MOVEFOCUS, OnMoveFocus)
END_MESSAGE_MAP()

}  // namespace

TEST(TaxMessages, WindowsWithoutAHandlerAnswerZero)
{
    // The windows live in the inner block so that they are destroyed before Reset ends the test
    // input.
    CTestInput::Begin();
    {
        CWnd plain;
        ASSERT_TRUE(plain.CreateEx(0, nullptr, "plain", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        CReceiverWnd receiver;
        ASSERT_TRUE(receiver.CreateEx(0, nullptr, "receiver", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        for (const TaxMessageName& m : kTaxMessages) {
            EXPECT_EQ(plain.SendMessage(m.message, 0, 0), 0) << m.name;
            // These two have handlers here. With an lParam of 0, OnFieldChanged would read a
            // record through a null pointer.
            if (m.message != WM_TAX_FIELDCHANGED && m.message != WM_TAX_MOVEFOCUS) {
                EXPECT_EQ(receiver.SendMessage(m.message, 0, 0), 0) << m.name;
            }
        }

        FieldChangeRecord record;
        record.form = 0x1234;
        record.text = "1,250.00";
        record.listIndex = kNoListSelection;
        char buffer[16];
        std::strcpy(buffer, record.text);
        record.text = buffer;
        EXPECT_EQ(receiver.SendMessage(WM_TAX_FIELDCHANGED, 0, reinterpret_cast<LPARAM>(&record)), 1);
        // Overwriting the sender's buffer after the call proves that the receiver copied the
        // characters and did not just keep the pointer.
        std::strcpy(buffer, "changed");
        EXPECT_EQ(receiver.got.form, 0x1234);
        EXPECT_EQ(receiver.got.listIndex, 0xFFFF);
        EXPECT_EQ(receiver.gotText, "1,250.00");
        EXPECT_EQ(receiver.SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext, 0), 1);
        EXPECT_EQ(receiver.SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusPrevious, 0), 0);
    }
    CTestInput::Reset();
}
