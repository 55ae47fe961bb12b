// Sending and posting: re-entrant sends, first-in first-out posts, posts to
// windows that are gone, handles that go stale, creation refused by
// WM_CREATE, and windows destroyed inside their own handlers.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/window/Focus.h"

namespace {

class MessagesTest : public WindowTest {};

// A handler that sends waits for the inner handler's result. A answers WM_USER by sending to B,
// and B answers by sending back to A, so A is entered again before its first call has returned.
TEST_F(MessagesTest, SendInsideSendRunsToCompletionInOrder)
{
    Log log;
    CLogWnd a("A", &log, {WM_USER, WM_USER + 1, WM_USER + 2});
    CLogWnd b("B", &log, {WM_USER, WM_USER + 1, WM_USER + 2});
    // With logReturns set, each handler also logs its end as "A:/...", so the log shows how the
    // calls nest as well as when they start.
    a.logReturns = b.logReturns = true;
    CreateTop(a);
    CreateChild(b, a, CRect(0, 0, 10, 10), 1);
    a.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT* r) {
        // Only WM_USER is answered here. WM_USER+2 falls through to default handling, which ends
        // the recursion with 0.
        if (m != WM_USER)
            return false;
        *r = b.SendMessage(WM_USER + 1) + 1;
        return true;
    };
    b.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m == WM_USER + 1) {
            *r = a.SendMessage(WM_USER + 2) + 10;
            return true;
        }
        return false;
    };
    // Default handling gives 0 for WM_USER+2, B makes that 0 + 10 = 10, and A makes it 10 + 1 =
    // 11.
    const LRESULT r = a.SendMessage(WM_USER);
    EXPECT_EQ(r, 11);
    EXPECT_EQ(log, (Log{"A:WM_USER", "B:WM_USER+1", "A:WM_USER+2", "A:/WM_USER+2", "B:/WM_USER+1", "A:/WM_USER"}));
}

TEST_F(MessagesTest, PostedMessagesRunFirstInFirstOutAndSkipWindowsThatAreGone)
{
    Log log;
    CLogWnd a("A", &log, {WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3});
    // B is held by a unique_ptr so that it can be destroyed in mid-test, while a message for it is
    // still queued.
    auto b = std::make_unique<CLogWnd>("B", &log, std::set<UINT>{WM_USER, WM_USER + 1});
    CreateTop(a);
    CreateChild(*b, a, CRect(0, 0, 10, 10), 1);
    a.logParams = true;
    // The handle is copied because b cannot be asked for it after the reset.
    const HWND hb = b->m_hWnd;
    EXPECT_TRUE(PostMessage(a.m_hWnd, WM_USER, 1, 0));
    EXPECT_TRUE(PostMessage(hb, WM_USER, 2, 0));
    EXPECT_TRUE(PostMessage(a.m_hWnd, WM_USER + 1, 3, 0));
    // A handler posting more puts them behind what is already queued.
    a.onMessage = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
        // The wParam numbers the posts, so this handler posts only while the first message is
        // being handled.
        if (m == WM_USER && w == 1)
            PostMessage(a.m_hWnd, WM_USER + 3, 5, 0);
        return false;
    };
    // This is queued before any pumping starts, so post 5, made from the handler, must come out
    // after it.
    EXPECT_TRUE(PostMessage(a.m_hWnd, WM_USER + 2, 4, 0));
    b.reset();  // destroys B: its message is dropped
    EXPECT_FALSE(IsWindow(hb));
    // A post to a dead handle is refused at the call, whereas post 2 was accepted and is dropped
    // later.
    EXPECT_FALSE(PostMessage(hb, WM_USER, 9, 0));
    log.clear();
    CTestInput::PumpUntilIdle();
    // Numbers 2 and 9 are missing because their window is gone. The rest come in posting order,
    // with 5 last.
    EXPECT_EQ(log, (Log{"A:WM_USER(1,0)", "A:WM_USER+1(3,0)", "A:WM_USER+2(4,0)", "A:WM_USER+3(5,0)"}));
}

TEST_F(MessagesTest, StaleHandlesStayStaleWhenTheirSlotIsReused)
{
    CWnd top;
    CreateTop(top);
    // The handle is declared outside the block so that it outlives the window it names.
    HWND first;
    {
        CWnd child;
        CreateChild(child, top, CRect(0, 0, 5, 5), 1);
        first = child.m_hWnd;
        EXPECT_TRUE(IsWindow(first));
    }
    // Leaving the block ran the child's destructor, which destroyed its window.
    EXPECT_FALSE(IsWindow(first));
    CWnd again;
    CreateChild(again, top, CRect(0, 0, 5, 5), 1);
    // The new child has the same parent, rectangle and id, yet its handle must differ. Otherwise
    // code still holding the old handle would reach the wrong window.
    EXPECT_NE(again.m_hWnd, first);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(CWnd::FromHandle(first), nullptr);
    // A send to a dead handle reaches no window and gives 0.
    EXPECT_EQ(SendMessage(first, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(IsWindow(nullptr));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x12345))));
}

TEST_F(MessagesTest, CreationMessagesAndRefusal)
{
    Log log;
    CLogWnd top("T", &log);
    CreateTop(top);
    CLogWnd child("C", &log, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY});
    // The parent's own creation messages are dropped here, so the log starts with the child's.
    log.clear();
    CreateChild(child, top, CRect(-10, -20, 30, 40), 5);
    // The parent hears of the child after WM_CREATE, WM_SIZE and WM_MOVE, but before the child is
    // told that it is shown.
    EXPECT_EQ(log, (Log{"C:WM_NCCREATE", "C:WM_NCCALCSIZE", "C:WM_CREATE", "C:WM_SIZE", "C:WM_MOVE",
                        "T:WM_PARENTNOTIFY", "C:WM_SHOWWINDOW"}));
    CRect r;
    child.GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates. The parent's client area starts at (100, 100),
    // so left is 100 - 10 = 90 and bottom is 100 + 40 = 140.
    EXPECT_EQ(r, CRect(90, 80, 130, 140));  // negative positions are kept

    CLogWnd refused("R", &log, {WM_CREATE, WM_DESTROY, WM_NCDESTROY});
    // A result of -1 from WM_CREATE refuses the window. Returning true keeps default handling from
    // replacing that result.
    refused.onMessage = [](UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE)
            return false;
        *r = -1;
        return true;
    };
    log.clear();
    EXPECT_FALSE(refused.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &top, 6));
    EXPECT_EQ(refused.m_hWnd, nullptr);
    // A refused window still gets both destroy messages, so clean-up done there runs. The parent
    // gets no WM_PARENTNOTIFY, which it would have logged as it did for C.
    EXPECT_EQ(log, (Log{"R:WM_CREATE", "R:WM_DESTROY", "R:WM_NCDESTROY"}));
    // The refused window leaves no child with its id behind in the parent.
    EXPECT_EQ(top.GetDlgItem(6), nullptr);
}

TEST_F(MessagesTest, DestroyOrderAndIdempotence)
{
    Log log;
    const std::set<UINT> watch{WM_DESTROY, WM_NCDESTROY};
    CLogWnd top("T", &log, watch);
    CLogWnd a("A", &log, watch);
    CLogWnd a1("A1", &log, watch);
    CLogWnd b("B", &log, watch);
    CreateTop(top);
    CreateChild(a, top, CRect(0, 0, 50, 50), 1);
    CreateChild(a1, a, CRect(0, 0, 5, 5), 1);
    CreateChild(b, top, CRect(0, 0, 5, 5), 2);
    log.clear();
    EXPECT_TRUE(top.DestroyWindow());
    // WM_DESTROY goes down the tree, parents before children, while the whole tree still exists.
    // WM_NCDESTROY comes back up, children before parents, so T is the last to go.
    EXPECT_EQ(log, (Log{"T:WM_DESTROY", "A:WM_DESTROY", "A1:WM_DESTROY", "B:WM_DESTROY", "A1:WM_NCDESTROY",
                        "A:WM_NCDESTROY", "B:WM_NCDESTROY", "T:WM_NCDESTROY"}));
    EXPECT_EQ(top.m_hWnd, nullptr);
    // Descendants lose their handles too, so their objects can outlive the windows.
    EXPECT_EQ(a1.m_hWnd, nullptr);
    log.clear();
    // Without a window the call fails and sends nothing.
    EXPECT_FALSE(top.DestroyWindow());
    // DestroyWindow called again from inside WM_DESTROY does nothing more.
    CLogWnd again("G", &log, watch);
    CreateTop(again);
    again.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_DESTROY) {
            // The nested call reports success but sends no second WM_DESTROY. If it did, this
            // handler would call itself without end.
            EXPECT_TRUE(DestroyWindow(again.m_hWnd));
        }
        return false;
    };
    log.clear();
    again.DestroyWindow();
    EXPECT_EQ(log, (Log{"G:WM_DESTROY", "G:WM_NCDESTROY"}));
}

// A window that deletes itself when its window is gone.
class CSelfDeleting : public CLogWnd {
public:
    using CLogWnd::CLogWnd;
    // The count is static because it is read after the object is gone. Tests share it, so each
    // sets it to 0 before it starts counting.
    static int deleted;
    ~CSelfDeleting() override { ++deleted; }
    // Objects of this class must come from new, and no member may be used after this call.
    void PostNcDestroy() override { delete this; }
};
int CSelfDeleting::deleted = 0;

TEST_F(MessagesTest, WindowDestroyedInsideItsOwnHandlerIsFreedAfterTheHandlerReturns)
{
    Log log;
    CLogWnd top("T", &log, {WM_USER});
    CreateTop(top);
    auto* self = new CSelfDeleting("S", &log, {WM_USER, WM_DESTROY, WM_NCDESTROY});
    CreateChild(*self, top, CRect(0, 0, 5, 5), 3);
    // The handle is kept apart because self is dangling once the send has returned.
    const HWND hs = self->m_hWnd;
    CSelfDeleting::deleted = 0;
    bool aliveAfterDestroy = false;
    // This starts at the value that fails, so the check below also fails if the handler never
    // runs.
    bool deletedInside = true;
    self->onMessage = [&, self](UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_USER)
            return false;
        // PostNcDestroy falls due inside this call, but the delete must wait. The running lambda
        // is stored in the object, and freeing it now would destroy its captures while it still
        // uses them.
        self->DestroyWindow();
        // The window is gone for everyone, but this object still exists.
        aliveAfterDestroy = IsWindow(hs);
        deletedInside = CSelfDeleting::deleted != 0;
        *r = 7;
        return true;
    };
    log.clear();
    // The handler's result still reaches the sender although the window was destroyed on the way.
    EXPECT_EQ(SendMessage(hs, WM_USER, 0, 0), 7);
    EXPECT_FALSE(aliveAfterDestroy);
    EXPECT_FALSE(deletedInside);
    EXPECT_EQ(CSelfDeleting::deleted, 1);
    EXPECT_EQ(log, (Log{"S:WM_USER", "S:WM_DESTROY", "S:WM_NCDESTROY"}));
    EXPECT_EQ(top.GetDlgItem(3), nullptr);
}

TEST_F(MessagesTest, WindowThatRefusesItsCreationMayDeleteItselfBeforeCreateReturns)
{
    Log log;
    CLogWnd top("T", &log, {WM_USER});
    CreateTop(top);
    auto* self = new CSelfDeleting("S", &log, {WM_CREATE, WM_NCDESTROY});
    CSelfDeleting::deleted = 0;
    self->onMessage = [](UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE)
            return false;
        *r = -1;
        return true;
    };
    // The object is gone when CreateEx returns: nothing of it may be touched.
    EXPECT_FALSE(self->CreateEx(0, TestClass(), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &top, 4, nullptr));
    // Exactly one delete: 0 would be a leak and 2 a double free.
    EXPECT_EQ(CSelfDeleting::deleted, 1);
    EXPECT_EQ(top.GetDlgItem(4), nullptr);
}

TEST_F(MessagesTest, ParentDestroyedFromAChildsHandler)
{
    Log log;
    auto top = std::make_unique<CLogWnd>("T", &log, std::set<UINT>{WM_DESTROY});
    CreateTop(*top);
    auto* child = new CSelfDeleting("S", &log, {WM_USER, WM_NCDESTROY});
    CreateChild(*child, *top, CRect(0, 0, 5, 5), 3);
    const HWND hc = child->m_hWnd;
    CSelfDeleting::deleted = 0;
    // Minus one is no possible count, so a handler that never ran cannot pass for "nothing deleted
    // yet".
    int deletedDuring = -1;
    child->onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_USER)
            return false;
        // Destroying the parent destroys this child's window as well, while the child's handler is
        // still on the stack.
        top.reset();  // the owner of the parent deletes it
        deletedDuring = CSelfDeleting::deleted;
        return true;
    };
    SendMessage(hc, WM_USER, 0, 0);
    EXPECT_EQ(deletedDuring, 0);
    // The child is freed once its handler has returned, even though its parent object was already
    // gone by then.
    EXPECT_EQ(CSelfDeleting::deleted, 1);
    EXPECT_FALSE(IsWindow(hc));
}

TEST_F(MessagesTest, WindowsWithoutObjectsGetAStandInUntilSubclassed)
{
    CWnd top;
    CreateTop(top);
    // This window is made by handle alone, with no CWnd. For a child window the menu argument
    // carries the id, here 12.
    HWND raw = CreateWindowEx(0, TestClass(), "raw", WS_CHILD, 0, 0, 10, 10, top.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(12)), nullptr, nullptr);
    ASSERT_TRUE(raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    CWnd* standIn = CWnd::FromHandle(raw);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->GetWindowText(), "raw");
    EXPECT_EQ(CWnd::FromHandle(raw), standIn);

    Log log;
    CLogWnd mine("M", &log, {WM_USER});
    // The window is found by its id in the parent and attached to mine, which from then on
    // receives its messages.
    EXPECT_TRUE(mine.SubclassDlgItem(12, &top));
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), &mine);
    SendMessage(raw, WM_USER, 0, 0);
    EXPECT_EQ(log, (Log{"M:WM_USER"}));
    // Detach gives the handle back and leaves the window alive, so it has to be destroyed by hand
    // below.
    EXPECT_EQ(mine.Detach(), raw);
    EXPECT_TRUE(IsWindow(raw));
    DestroyWindow(raw);
}

TEST_F(MessagesTest, TextAndStyles)
{
    CWnd top;
    CreateTop(top);
    top.SetWindowText("Veltra 2001");
    EXPECT_EQ(top.GetWindowText(), "Veltra 2001");
    EXPECT_EQ(top.GetWindowTextLength(), 11);
    char small[5];
    // The size counts the terminator, so a buffer of 5 holds 4 characters and the text is cut, not
    // overrun.
    EXPECT_EQ(top.GetWindowText(small, 5), 4);
    EXPECT_STREQ(small, "Velt");

    CWnd child;
    CreateChild(child, top, CRect(0, 0, 5, 5), 1, WS_CHILD | WS_TABSTOP);
    // The first argument is removed and the second added. The result tells whether the style
    // changed, so adding WS_GROUP again below gives FALSE.
    EXPECT_TRUE(child.ModifyStyle(WS_TABSTOP, WS_GROUP));
    EXPECT_EQ(child.GetStyle() & (WS_TABSTOP | WS_GROUP), WS_GROUP);
    EXPECT_FALSE(child.ModifyStyle(0, WS_GROUP));
    // The edge takes room from the client area, and SWP_FRAMECHANGED asks for the frame to be
    // worked out again.
    EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
    CRect client;
    child.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 1, 1));  // 5 pixels less the 2-pixel edge on each side
}

}  // namespace
