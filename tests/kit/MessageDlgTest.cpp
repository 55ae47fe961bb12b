// The styled message box as a dialog: its size for the steps, the buttons
// for the flags and where they stand, the results of each way out, a
// refused start, the painted message and a look in the gallery.
#include "tests/kit/KitTestSupport.h"

#include "kit/MessageDlg.h"
#include "platform/gdi/Resources.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "tests/kit/ModalSteps.h"

namespace {

// Runs the message box modally over an owner window and checks it from inside its own loop.
// DoModal does not return before the box ends, so a test hands its checks to CModalSteps first,
// and the last step ends the box by a click, a key, the close box or EndDialog. The result of
// DoModal is compared afterwards. Button places are held against LayoutMessageDlg or fixed
// numbers, and the painted box against its bitmaps.
class MessageDlgTest : public KitWindowTest {
protected:
    // The base class comes first, as it starts the test input and the fixed font metrics that the
    // windows then use. The owner's own messages are worked off before a box opens over it.
    void SetUp() override
    {
        KitWindowTest::SetUp();
        CreateTop(m_owner, 800, 700);
        CTestInput::PumpUntilIdle();
    }

    // The client area of a top-level window as its pixels.
    static CImageBuffer ClientPixels(CWnd& wnd)
    {
        // Paints still waiting must reach the image before it is read.
        CTestInput::PumpUntilIdle();
        const CImageBuffer* image = GetWindowImage(wnd.m_hWnd);
        CRect window, client;
        wnd.GetWindowRect(&window);
        wnd.GetClientRect(&client);
        CPoint origin(0, 0);
        // The client origin on the screen less the window's corner gives the offset of the client
        // area inside the frame.
        wnd.ClientToScreen(&origin);
        // The backing image holds the whole window or only its client area.
        const CPoint offset = image->Width() == window.Width() ? CPoint(origin.x - window.left, origin.y - window.top) : CPoint(0, 0);
        CImageBuffer out(client.Width(), client.Height());
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                out.SetPixel(x, y, image->Pixel(offset.x + x, offset.y + y));
        return out;
    }
    // Goes through screen coordinates to the dialog's client coordinates, in which the layout
    // gives its rectangles.
    static CRect InClient(CWnd& dlg, CWnd* child)
    {
        CRect r;
        child->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    }

    // As a member it outlives the dialogs, which are locals of the tests and refer to it as their
    // owner.
    CWnd m_owner;
};

}  // namespace

TEST_F(MessageDlgTest, ButtonsStandWhereTheRowPutsThemAndEndTheDialog)
{
    struct Case {
        UINT flags;
        int step;
        UINT press;     // the button clicked
        int result;
        std::vector<std::pair<UINT, const char*>> buttons;
    };
    // The result is the id of the pressed button. OK and Yes share 1, and Cancel, No and Try Later
    // share 2, so a caller tells them apart only by the flags it set.
    const Case cases[] = {
        {MDB_OK | MDB_CANCEL, 1, 1, 1, {{1, "OK"}, {2, "Cancel"}}},
        {MDB_OK | MDB_CANCEL, 0, 2, 2, {{1, "OK"}, {2, "Cancel"}}},
        {MDB_YES | MDB_NO, 3, 1, 1, {{1, "Yes"}, {2, "No"}}},
        {MDB_YES | MDB_NO, 2, 2, 2, {{1, "Yes"}, {2, "No"}}},
        {MDB_UPDATE | MDB_OK | MDB_TRYLATER, 1, 6, 6, {{6, "Check Updates"}, {1, "OK"}, {2, "Try Later"}}},
        {MDB_UPDATE | MDB_OK | MDB_TRYLATER, 1, 2, 2, {{6, "Check Updates"}, {1, "OK"}, {2, "Try Later"}}},
    };
    for (const Case& c : cases) {
        CMessageDlg dlg(&m_owner);
        dlg.SetTitle("Veltra 2001");
        dlg.SetMessage("A message.");
        dlg.SetButtons(c.flags);
        dlg.SetSizeStep(c.step);
        // Set after the checks in the step, so a box that ends without them cannot pass.
        bool looked = false;
        CModalSteps steps({[&] {
            CRect client;
            dlg.GetClientRect(&client);
            EXPECT_EQ(client.Size(), MessageDlgClientSize(c.step));
            EXPECT_EQ(dlg.GetWindowText(), "Veltra 2001");
            // The expected row is worked out for buttons of 100 by 24: for OK and Cancel the left
            // edges are 141 - 50 = 91 and 292 - 50 = 242.
            const MessageDlgLayout layout = LayoutMessageDlg(c.flags, c.step, CSize(100, 24));
            ASSERT_EQ(layout.buttons.size(), c.buttons.size());
            for (size_t i = 0; i < c.buttons.size(); ++i) {
                CDIBButton* b = dlg.GetButton(c.buttons[i].first);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->m_text, c.buttons[i].second);
                EXPECT_EQ(InClient(dlg, b), layout.buttons[i].rect);
            }
            // The first button has the focus.
            EXPECT_EQ(CWnd::GetFocus(), dlg.GetButton(c.buttons[0].first));
            looked = true;
            // Comes last because the click ends the box; the point is in the button's own
            // coordinates.
            CTestInput::Click(dlg.GetButton(c.press)->m_hWnd, CPoint(20, 12));
        }});
        EXPECT_EQ(dlg.DoModal(), c.result) << std::hex << c.flags;
        EXPECT_TRUE(looked);
    }
}

// Uses fixed numbers and not the layout function, so a change there shows up here: 425 / 3 = 141,
// and 2 * 141 + 10 = 292.
TEST_F(MessageDlgTest, OkAndCancelCentresLieWhereTheBoxPutsThem)
{
    CMessageDlg dlg(&m_owner);
    dlg.SetButtons(MDB_OK | MDB_CANCEL);
    CModalSteps steps({[&] {
        EXPECT_EQ(InClient(dlg, dlg.GetButton(1)).CenterPoint().x, 141);
        EXPECT_EQ(InClient(dlg, dlg.GetButton(2)).CenterPoint().x, 292);
        // Centred on its owner.
        CRect me, owner;
        dlg.GetWindowRect(&me);
        m_owner.GetWindowRect(&owner);
        // One pixel of play, since halving an odd width such as 425 rounds.
        EXPECT_NEAR(me.CenterPoint().x, owner.CenterPoint().x, 1);
        EXPECT_NEAR(me.CenterPoint().y, owner.CenterPoint().y, 1);
        // Enter on the focused OK button ends the box with 1.
        CTestInput::PressKey(VK_RETURN);
    }});
    EXPECT_EQ(dlg.DoModal(), 1);
}

// Enter is pressed in the first step, and the second can only run if the box survived it. Escape
// and the close box both answer 2, the same as a Cancel button.
TEST_F(MessageDlgTest, WithoutButtonsOnlyEscapeOrTheCloseBoxEndIt)
{
    for (bool closeBox : {false, true}) {
        CMessageDlg dlg(&m_owner);
        dlg.SetButtons(0);
        dlg.SetSizeStep(0);
        CModalSteps steps({[&] {
                               EXPECT_EQ(dlg.GetButton(1), nullptr);
                               CRect client;
                               dlg.GetClientRect(&client);
                               EXPECT_EQ(client.Size(), CSize(425, 225));
                               CTestInput::PressKey(VK_RETURN);
                           },
                           [&] {
                               // Enter did nothing: still running.
                               EXPECT_TRUE(dlg.IsWindowVisible());
                               if (closeBox)
                                   CTestInput::CloseBox(dlg.m_hWnd);
                               else
                                   CTestInput::PressKey(VK_ESCAPE);
                           }});
        EXPECT_EQ(dlg.DoModal(), 2);
        // The result alone would not show that both steps ran.
        EXPECT_TRUE(steps.Done());
    }
}

// A label name without a bitmap makes the start fail. The 0 differs from every button's id, and
// the owner must be left enabled or it would take no more input. No steps are set, as no loop is
// expected to run.
TEST_F(MessageDlgTest, AStartThatCannotBeCompletedAnswersZero)
{
    CMessageDlg dlg(&m_owner);
    dlg.m_labelName = "IDB_NOSUCHLABEL";
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(MessageDlgTest, MessageIsDrawnInsideItsRectangleAndCutAtTheBottom)
{
    const CImageBuffer* tile = FindBitmapResource("IDB_GTILE3");
    const CImageBuffer* label = FindBitmapResource("IDB_PLANLABEL");
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(label, nullptr);
    for (bool withLabel : {true, false}) {
        CMessageDlg dlg(&m_owner);
        dlg.SetButtons(0);
        dlg.SetSizeStep(0);
        // An empty name means no label and the box still starts, unlike an unknown name.
        if (!withLabel)
            dlg.m_labelName.Empty();
        // 60 sentences of 44 characters, 2640 in all, are far more than the 375 by 121 pixels of
        // the message can hold.
        CString longText;
        for (int i = 0; i < 60; ++i)
            longText += "Every word of a long notice goes on and on. ";
        dlg.SetMessage(longText);
        CModalSteps steps({[&] {
            const CImageBuffer shot = ClientPixels(dlg);
            // The tile repeats from the client area's top left corner, so the remainder gives the
            // matching tile pixel.
            auto isTile = [&](int x, int y) { return shot.Pixel(x, y) == tile->Pixel(x % tile->Width(), y % tile->Height()); };
            int white = 0, off = 0;
            for (int y = 0; y < shot.Height(); ++y)
                for (int x = 0; x < shot.Width(); ++x) {
                    const bool text = shot.Pixel(x, y) == RGB(255, 255, 255);
                    white += text ? 1 : 0;
                    // Outside (25, 84)-(400, 205) only the tile, the logo
                    // and the label show: no text.
                    const bool inside = x >= 24 && x < 401 && y >= 84 && y < 206;
                    // Rows above 84 belong to the logo and the label and are not counted. What is
                    // checked are the strips beside and below the message, which hold no buttons
                    // here.
                    if (!inside && y >= 84 && !isTile(x, y))
                        ++off;
                }
            EXPECT_GT(white, 100);
            EXPECT_EQ(off, 0);
            // The label under the logo, or the tile where it would be.
            CDIBitmap logo;
            ASSERT_TRUE(logo.LoadFromResource("IDB_VELTRA"));
            // The label is centred in the width of 425 and starts 5 pixels below the logo. Its
            // middle pixel is enough to tell it from the bare tile.
            const int lx = (425 - label->Width()) / 2, ly = logo.GetHeight() + 5;
            const int cx = lx + label->Width() / 2, cy = ly + label->Height() / 2;
            if (withLabel)
                EXPECT_EQ(shot.Pixel(cx, cy), label->Pixel(label->Width() / 2, label->Height() / 2));
            else
                EXPECT_TRUE(isTile(cx, cy));
            CTestInput::PressKey(VK_ESCAPE);
        }});
        EXPECT_EQ(dlg.DoModal(), 2);
    }
}

TEST_F(MessageDlgTest, Gallery)
{
    // The picture is to show real text, so the fixed metrics from the set-up are switched off
    // before the box is created.
    SetTestFontMetrics(false);
    CMessageDlg dlg(&m_owner);
    dlg.SetTitle("Veltra 2001");
    dlg.SetMessage("You can not enter information directly into forms 1040A and 1040EZ. These forms are for your "
                   "reference only.\n\nThese forms will automatically calculate as you complete your return.");
    dlg.SetButtons(MDB_UPDATE | MDB_OK | MDB_CANCEL);
    dlg.SetSizeStep(1);
    CModalSteps steps({[&] {
        // The pointer rests on Cancel, and pumping lets any repaint finish before the picture is
        // taken.
        CTestInput::MouseMove(dlg.GetButton(2)->m_hWnd, CPoint(10, 10));
        CTestInput::PumpUntilIdle();
        EXPECT_TRUE(SaveToGallery(ClientPixels(dlg), "kit-messagebox.png"));
        // Ends the box without a button; DoModal hands back the 1 given here.
        dlg.EndDialog(1);
    }});
    EXPECT_EQ(dlg.DoModal(), 1);
}
