// The edit control in a window: notifications and their order, a handler
// rewriting the text inside EN_UPDATE, the limit, the modified flag, undo,
// the clipboard, subclassed keys, the mouse, multi-line text and colours.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/Clipboard.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PopupMenu.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/SystemMetrics.h"

namespace {

class EditTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Tests share the clipboard, so each starts with an empty one.
        EmptyClipboardText();
    }

    // A single-line edit of 20 visible characters, no border, margins 0.
    void Make(CEdit& edit, DWORD style = ES_AUTOHSCROLL, UINT id = 100, CRect rect = CRect(10, 10, 150, 30))
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, rect, &m_parent, id));
        // With the 7 pixel font and no margins, character i starts at x = 7 * i, which the mouse
        // and width tests rely on. The default width of 140 pixels holds 20 characters.
        edit.SetFont(&m_font);
        edit.SetMargins(0, 0);
    }

    void Focus(CEdit& edit)
    {
        edit.SetFocus();
        CTestInput::PumpUntilIdle();
        // Throws away the focus notifications, so a test's log starts with its own actions.
        m_parent.Take();
    }

    // Gives the ordered start and end, so it does not tell which of the two holds the caret.
    static std::pair<int, int> Sel(const CEdit& edit)
    {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return {s, e};
    }
};

// Counts the paints of an edit, so that a test can tell whether a change
// was shown.
class CCountingEdit : public CEdit {
public:
    int paints = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts before the base class paints, so a paint in progress is already included.
        if (message == WM_PAINT)
            ++paints;
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST_F(EditTest, TypingSendsUpdateBeforeItIsShownThenChange)
{
    CCountingEdit edit;
    Make(edit);
    Focus(edit);
    std::vector<std::string> seen;
    // Reads the text at the moment of the notification and notes whether any paint has happened
    // since the counter was reset.
    m_parent.onCommand = [&](UINT, UINT code, HWND) {
        if (code == EN_UPDATE || code == EN_CHANGE)
            seen.push_back(std::string(code == EN_UPDATE ? "update " : "change ") + edit.GetWindowText().c_str() +
                           (edit.paints > 0 ? " shown" : " unshown"));
    };
    // Paints left over from creation and focus must be finished before the counter is reset, or
    // the first entry would read "shown".
    CTestInput::PumpUntilIdle();
    edit.paints = 0;
    CTestInput::TypeText("ab");
    CTestInput::PumpUntilIdle();
    // The counter is not reset between the letters, so "update ab" reads "shown" because of the
    // paint for "a". The order of update and paint is proved by the first two entries.
    const std::vector<std::string> want = {"update a unshown", "change a shown", "update ab shown", "change ab shown"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(edit.GetWindowText(), "ab");
    EXPECT_EQ(Sel(edit), std::make_pair(2, 2));
}

TEST_F(EditTest, HandlerRewritesTextAndCaretInsideUpdate)
{
    // As a date mask does: "1" then "/" becomes "01/" with the caret after it.
    CEdit edit;
    Make(edit);
    Focus(edit);
    // Marks the EN_UPDATE that the handler's own SetWindowText sends, so that the nested call
    // returns without acting.
    bool own = false;
    m_parent.onCommand = [&](UINT, UINT code, HWND) {
        if (code != EN_UPDATE)
            return;
        if (own) {
            own = false;
            return;
        }
        if (edit.GetWindowText() == "1/") {
            own = true;
            // Sends EN_UPDATE and EN_CHANGE from inside this call, while the outer EN_UPDATE is
            // still being handled.
            edit.SetWindowText("01/");
            // Setting the text puts the caret at 0, so it has to be moved behind the slash for
            // typing to go on there.
            edit.SetSel(3, 3, TRUE);
            // SetWindowText clears the modified flag, though the change began with the user's
            // typing.
            edit.SetModify(TRUE);
        }
    };
    CTestInput::TypeText("1/");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "01/");
    EXPECT_EQ(Sel(edit), std::make_pair(3, 3));
    EXPECT_TRUE(edit.GetModify());
    // The first pair belongs to "1". For "/" the outer EN_UPDATE comes first, then the nested
    // EN_UPDATE and EN_CHANGE of the rewrite, and at last the outer EN_CHANGE.
    const std::vector<std::string> want = {"EN_UPDATE", "EN_CHANGE", "EN_UPDATE", "EN_UPDATE", "EN_CHANGE", "EN_CHANGE"};
    EXPECT_EQ(m_parent.Take(), want);
    // Typing goes on after the rewritten text.
    CTestInput::TypeText("3");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "01/3");
}

TEST_F(EditTest, LimitStopsTypingAndPastingButNotSetWindowText)
{
    CEdit edit;
    Make(edit);
    edit.LimitText(3);
    Focus(edit);
    // Empties the beep record, so that only beeps from the typing below are counted.
    CTestInput::TakeBeeps();
    // "1", "2" and "3" fit; "4" and "5" are refused one by one, each with a beep and an
    // EN_MAXTEXT.
    CTestInput::TypeText("12345");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "123");
    EXPECT_EQ(CTestInput::TakeBeeps().size(), 2u);
    const auto log = m_parent.Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "EN_MAXTEXT"), 2);

    edit.SetWindowText("123456");
    EXPECT_EQ(edit.GetWindowText(), "123456");

    SetClipboardText("abcdef");
    edit.SetWindowText("1");
    edit.SetSel(1, 1);
    // One character is there and the limit is 3, so the first two of the pasted six go in.
    edit.Paste();
    EXPECT_EQ(edit.GetWindowText(), "1ab");
    EXPECT_EQ(edit.GetLimitText(), 3u);
}

TEST_F(EditTest, ModifiedFlagFollowsTheUserNotTheProgram)
{
    CEdit edit;
    Make(edit);
    Focus(edit);
    EXPECT_FALSE(edit.GetModify());
    CTestInput::TypeText("x");
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(edit.GetModify());
    edit.SetWindowText("set");
    EXPECT_FALSE(edit.GetModify());
    edit.SetModify(TRUE);
    EXPECT_TRUE(edit.GetModify());
    // Cleared again so that the flag seen after Backspace can only come from that key.
    edit.SetModify(FALSE);
    edit.SetSel(3, 3);
    CTestInput::PressKey(VK_BACK);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(edit.GetModify());
}

TEST_F(EditTest, UndoIsOneLevelAndToggles)
{
    CEdit edit;
    Make(edit);
    // Text set by the program leaves nothing to undo, as the check below shows.
    edit.SetWindowText("tax");
    Focus(edit);
    EXPECT_FALSE(edit.CanUndo());
    edit.SetSel(3, 3);
    CTestInput::TypeText("es");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "taxes");
    ASSERT_TRUE(edit.CanUndo());
    CTestInput::PressKey('Z', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "tax");
    // The key did the undo, so this call undoes the undo and brings "taxes" back.
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(edit.GetWindowText(), "taxes");
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.Undo());
}

TEST_F(EditTest, ClipboardRoundTripKeepsWindows1252)
{
    CEdit from, to;
    Make(from, ES_AUTOHSCROLL, 100);
    Make(to, ES_AUTOHSCROLL, 101, CRect(10, 40, 150, 60));
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
    // and the 5 would become part of it.
    const CString text("Caf\xE9 \x80" "5 \xBD\xA7");
    from.SetWindowText(text);
    // An end of -1 means the end of the text, so everything is selected.
    from.SetSel(0, -1);
    from.Copy();
    CString clip;
    ASSERT_TRUE(GetClipboardText(clip));
    EXPECT_EQ(clip, text);
    to.Paste();
    EXPECT_EQ(to.GetWindowText(), text);

    // The first five characters are "Caf", the accented letter and the blank; they move to the
    // clipboard and the rest stays.
    from.SetSel(0, 5);
    from.Cut();
    EXPECT_EQ(from.GetWindowText(), "\x80" "5 \xBD\xA7");
    GetClipboardText(clip);
    EXPECT_EQ(clip, "Caf\xE9 ");
    // Keys too: Ctrl+V, and a single line keeps only the first pasted line.
    SetClipboardText("one\r\ntwo");
    Focus(to);
    to.SetWindowText("");
    CTestInput::PressKey('V', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(to.GetWindowText(), "one");
}

TEST(EditClipboard, ToolkitClipboardRoundTrip)
{
    // Uses the toolkit's store directly and needs no window. The text mixes characters above 127
    // with a line end, so a loss in either conversion would show.
    IClipboardStore& qt = QtClipboardStore();
    const CString text("Caf\xE9 \x80\r\nline two");
    ASSERT_TRUE(qt.SetText(text));
    CString back;
    ASSERT_TRUE(qt.GetText(back));
    EXPECT_EQ(back, text);
}

TEST_F(EditTest, PasswordEditHidesTextAndRefusesCopy)
{
    CEdit edit;
    Make(edit, ES_AUTOHSCROLL | ES_PASSWORD);
    EXPECT_EQ(edit.GetPasswordChar(), '*');
    edit.SetWindowText("secret");
    edit.SetSel(0, -1);
    edit.Copy();
    // SetUp emptied the clipboard, so text found here could only come from the refused Copy.
    EXPECT_FALSE(IsClipboardTextAvailable());
    // Only the display is masked; the program still reads the real text.
    EXPECT_EQ(edit.GetWindowText(), "secret");
}

// A derived edit sees the keys first: this one lets digits through and
// takes Up for itself.
class CDigitsEdit : public CEdit {
public:
    std::vector<UINT> keys;
    void OnChar(UINT ch, UINT repeat, UINT flags)
    {
        // Other characters end here and never reach the edit, so they cause no change.
        if (ch >= '0' && ch <= '9')
            CEdit::OnChar(ch, repeat, flags);
    }
    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        // Recorded before the filter, so the list also holds the key that is not passed on.
        keys.push_back(key);
        if (key != VK_HOME)
            CEdit::OnKeyDown(key, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

// Routes both messages to the handlers above; messages without an entry go on to the map of CEdit.
BEGIN_MESSAGE_MAP(CDigitsEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(EditTest, SubclassSeesKeysFirstAndPassesOnTheRest)
{
    CEdit plain;
    Make(plain);
    CDigitsEdit digits;
    // Detach releases the window from the first object, so that only one object is attached to it
    // when the second takes over.
    ASSERT_TRUE(digits.SubclassWindow(plain.Detach()));
    Focus(digits);
    CTestInput::TypeText("a1b2");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(digits.GetWindowText(), "12");
    CTestInput::PressKey(VK_HOME);   // taken by the subclass: the caret stays
    CTestInput::PressKey(VK_LEFT);   // passed on
    CTestInput::PumpUntilIdle();
    // The caret stood at 2 after "12". Home changed nothing and Left moved it to 1; had Home been
    // passed on, it would be at 0.
    EXPECT_EQ(Sel(digits), std::make_pair(1, 1));
    EXPECT_NE(std::find(digits.keys.begin(), digits.keys.end(), VK_HOME), digits.keys.end());
}

TEST_F(EditTest, SetSelForms)
{
    CEdit edit;
    Make(edit);
    edit.SetWindowText("abcdef");
    edit.SetSel(0, -1);
    EXPECT_EQ(Sel(edit), std::make_pair(0, 6));
    // The packed form carries the start in the low word and the end in the high word.
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(0, 6)));
    edit.SetSel(4, 2);   // the caret goes to the second position
    EXPECT_EQ(Sel(edit), std::make_pair(2, 4));
    edit.SetSel(-1, 0);  // selection removed, the caret stays where it was
    EXPECT_EQ(Sel(edit), std::make_pair(2, 2));
    edit.SetSel(1, 99);
    EXPECT_EQ(Sel(edit), std::make_pair(1, 6));
    // Replaces the selected "bcdef" and, unlike SetWindowText, sets the modified flag.
    edit.ReplaceSel("XY");
    EXPECT_EQ(edit.GetWindowText(), "aXY");
    EXPECT_TRUE(edit.GetModify());
    // The unselected characters of the selected line.
    edit.SetSel(1, 2);
    // The line has three characters and one is selected, so 2 remain.
    EXPECT_EQ(edit.LineLength(-1), 2);
    edit.SetSel(0, -1);
    EXPECT_EQ(edit.LineLength(-1), 0);
}

TEST_F(EditTest, KeysMoveAndExtendTheSelection)
{
    CEdit edit;
    Make(edit);
    edit.SetWindowText("one two three");
    Focus(edit);
    edit.SetSel(0, 0);
    CTestInput::PressKey(VK_END);
    // End goes to 13, and Ctrl+Left from there to the start of "three" at 8.
    CTestInput::PressKey(VK_LEFT, CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Sel(edit), std::make_pair(8, 8));
    // Shift keeps the anchor at 8 while the caret goes to 0.
    CTestInput::PressKey(VK_HOME, CTestInput::kShift);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Sel(edit), std::make_pair(0, 8));
    // With a selection Delete removes just that, here "one two ".
    CTestInput::PressKey(VK_DELETE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "three");
}

TEST_F(EditTest, MousePlacesTheCaretDragsAndDoubleClickSelectsAWord)
{
    CEdit edit;
    Make(edit);
    edit.SetWindowText("alpha beta gamma");
    // x is 22, one pixel past the boundary at 21, so the caret goes before the fourth character.
    CTestInput::Click(edit, CPoint(3 * kCharWidth + 1, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(Sel(edit), std::make_pair(3, 3));
    // The press sets the anchor at 1, and the drag to x = 63 takes the caret to 9.
    CTestInput::MouseDown(edit, CPoint(1 * kCharWidth, 5));
    CTestInput::MouseMove(edit, CPoint(9 * kCharWidth, 5));
    CTestInput::MouseUp(edit, CPoint(9 * kCharWidth, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Sel(edit), std::make_pair(1, 9));
    // Lets the double-click time run out, so the earlier presses are not counted into the double
    // click that follows.
    CTestInput::AdvanceTime(1000);
    CTestInput::DoubleClick(edit, CPoint(7 * kCharWidth + 2, 5));
    CTestInput::PumpUntilIdle();
    // The click falls inside "beta", which covers 6 to 10; the blank behind it is not selected.
    EXPECT_EQ(Sel(edit), std::make_pair(6, 10));
}

TEST_F(EditTest, FocusNotifications)
{
    CEdit a, b;
    Make(a, ES_AUTOHSCROLL, 100);
    Make(b, ES_AUTOHSCROLL, 101, CRect(10, 40, 150, 60));
    // Both edits send the same codes, so the ids are needed to tell who lost and who gained the
    // focus.
    m_parent.logIds = true;
    m_parent.Take();
    a.SetFocus();
    b.SetFocus();
    // The old edit hears of its loss before the new one hears of its gain. Nothing is pumped in
    // between, so these are sent directly.
    const std::vector<std::string> want = {"EN_SETFOCUS:100", "EN_KILLFOCUS:100", "EN_SETFOCUS:101"};
    EXPECT_EQ(m_parent.Take(), want);
}

TEST_F(EditTest, ReadOnlyRefusesTypingAndAsksForStaticColours)
{
    CEdit edit;
    Make(edit, ES_AUTOHSCROLL | ES_READONLY);
    edit.SetWindowText("fixed");
    std::vector<UINT> asked;
    m_parent.onCtlColor = [&](CDC*, HWND, UINT message) -> HBRUSH {
        asked.push_back(message);
        // Only records the question; without a brush the default colours apply.
        return nullptr;
    };
    Focus(edit);
    CTestInput::TakeBeeps();
    CTestInput::TypeText("x");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "fixed");
    EXPECT_EQ(CTestInput::TakeBeeps().size(), 1u);
    // Colours are asked for while painting, so a repaint is forced before the record is checked.
    edit.Invalidate();
    CTestInput::PumpUntilIdle();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), WM_CTLCOLORSTATIC);
    edit.SetReadOnly(FALSE);
    CTestInput::TypeText("x");
    CTestInput::PumpUntilIdle();
    // The caret is still at 0 from SetWindowText, so the letter goes in front.
    EXPECT_EQ(edit.GetWindowText(), "xfixed");
    EXPECT_EQ(asked.back(), WM_CTLCOLOREDIT);
}

TEST_F(EditTest, ParentColoursOneEdit)
{
    CEdit plain, coloured;
    Make(plain, ES_AUTOHSCROLL, 100);
    Make(coloured, ES_AUTOHSCROLL, 101, CRect(10, 40, 150, 60));
    CBrush green(RGB(227, 238, 227));
    m_parent.onCtlColor = [&](CDC* dc, HWND control, UINT) -> HBRUSH {
        if (control != coloured.GetSafeHwnd())
            return nullptr;
        dc->SetTextColor(RGB(255, 0, 0));
        return &green;
    };
    // Without text, the pixel read below is sure to be background and not part of a letter.
    coloured.SetWindowText("");
    EXPECT_EQ(PixelOf(coloured, CPoint(100, 5)), RGB(227, 238, 227));
    EXPECT_EQ(PixelOf(plain, CPoint(100, 5)), GetSysColor(COLOR_WINDOW));
}

TEST_F(EditTest, MultiLineTextLinesAndScrolling)
{
    CEdit edit;
    // Four lines visible, wrapping at 20 characters.
    Make(edit, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 100,
         CRect(10, 10, 10 + 20 * kCharWidth + GetSystemMetrics(SM_CXVSCROLL), 10 + 4 * kLineHeight));
    edit.SetWindowText("first\r\nsecond line\r\nthird");
    EXPECT_EQ(edit.GetLineCount(), 3);
    // "first" takes 0 to 4 and its line end 5 and 6, so the second line starts at 7. Its 11
    // characters and line end put "third" at 20.
    EXPECT_EQ(edit.LineIndex(1), 7);
    // The argument is a character position, not a line number; 7 lies in the second line.
    EXPECT_EQ(edit.LineLength(7), 11);
    EXPECT_EQ(edit.LineFromChar(20), 2);
    CString line;
    edit.GetLine(1, line);
    EXPECT_EQ(line, "second line");

    Focus(edit);
    edit.SetSel(-1, -1);
    edit.SetSel(edit.GetWindowTextLength(), edit.GetWindowTextLength());
    CTestInput::PressKey(VK_RETURN);
    // The "\r" in the typed text acts like the Return key and is stored as "\r\n".
    CTestInput::TypeText("fourth\rfifth");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetWindowText(), "first\r\nsecond line\r\nthird\r\nfourth\r\nfifth");
    EXPECT_EQ(edit.GetLineCount(), 5);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 1);   // the caret's line came into view
    SCROLLINFO si;
    ASSERT_TRUE(edit.GetScrollInfo(SB_VERT, &si));
    // nMax is the last line's index, not the line count. With a page of 4 lines the highest
    // position is 4 - 4 + 1 = 1, where the view now stands.
    EXPECT_EQ(si.nMax, 4);
    EXPECT_EQ(si.nPage, 4u);
    EXPECT_EQ(si.nPos, 1);
    // Scrolls the view and leaves the caret at the end of "fifth", from where the next key starts.
    edit.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    // Up keeps the column.
    CTestInput::PressKey(VK_UP);
    CTestInput::PumpUntilIdle();
    // The caret was in column 5 of "fifth", and "fourth" starts at 27, so it lands on 27 + 5.
    EXPECT_EQ(Sel(edit), std::make_pair(32, 32));   // "fourth" has the column too

    // A long line wraps at a blank.
    edit.SetWindowText("aaaa bbbb cccc dddd eeee ffff");
    EXPECT_EQ(edit.GetLineCount(), 2);
    // Four words with their blanks fill exactly 20 characters, and the blank at the break stays on
    // the first line.
    EXPECT_EQ(edit.LineIndex(1), 20);
}

TEST_F(EditTest, SingleLineScrollsToKeepTheCaretInView)
{
    CEdit edit;
    Make(edit, ES_AUTOHSCROLL, 100, CRect(10, 10, 10 + 10 * kCharWidth, 30));
    Focus(edit);
    CTestInput::TypeText("0123456789abcdef");
    CTestInput::PumpUntilIdle();
    // For a single-line edit this call gives a character index. Ten characters fit and 16 were
    // typed, so the view must have moved.
    EXPECT_GT(edit.GetFirstVisibleLine(), 0);   // the first visible character
    CTestInput::PressKey(VK_HOME);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);

    // Without horizontal scrolling the text stops at the field's width.
    CEdit fixedWidth;
    // Without ES_AUTOHSCROLL the 35 pixels hold five characters, and the last two typed are
    // refused.
    Make(fixedWidth, 0, 101, CRect(10, 40, 10 + 5 * kCharWidth, 60));
    Focus(fixedWidth);
    CTestInput::TypeText("1234567");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(fixedWidth.GetWindowText(), "12345");
}

namespace {

// Runs the steps one by one as the menu loop waits for input.
void Script(std::vector<std::function<void()>> steps)
{
    // The hook outlives this call, so it shares ownership of the steps and of the position, and
    // copies of it would advance together.
    auto shared = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto next = std::make_shared<size_t>(0);
    CTestInput::SetWaitHook([shared, next] {
        // False says that no step is left. The position is advanced before a step runs, so a step
        // that itself waits for input would go on to the next one instead of repeating.
        if (*next >= shared->size())
            return false;
        (*shared)[(*next)++]();
        return true;
    });
}

}  // namespace

TEST_F(EditTest, ContextMenuOffersTheEditCommands)
{
    CEdit edit;
    Make(edit);
    edit.SetWindowText("Form 1040");
    bool menuShown = false;
    // Set before the click, because the menu runs its own input loop and the test body continues
    // only after it has closed.
    Script({[&] {
        menuShown = GetMenuWindow(0) != nullptr;
        CTestInput::TypeChar('a');   // Select All
    }});
    CTestInput::Click(edit, CPoint(5, 5), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(menuShown);
    // The click that opened the menu also gave the edit the focus.
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(Sel(edit), std::make_pair(0, 9));
    EXPECT_EQ(GetMenuWindow(0), nullptr);

    // The selection made by the first menu survives the second click, so Copy takes the whole
    // text.
    Script({[] { CTestInput::TypeChar('c'); }});   // Copy
    CTestInput::Click(edit, CPoint(5, 5), 1);
    CTestInput::PumpUntilIdle();
    CString clip;
    ASSERT_TRUE(GetClipboardText(clip));
    EXPECT_EQ(clip, "Form 1040");

    // On a read-only edit Delete is greyed: the letter chooses nothing.
    edit.SetReadOnly(TRUE);
    // The greyed choice leaves the menu open, so a second step is needed to close it with Escape.
    Script({[] { CTestInput::TypeChar('d'); }, [] { CTestInput::PressKey(VK_ESCAPE); }});
    CTestInput::Click(edit, CPoint(5, 5), 1);
    CTestInput::PumpUntilIdle();
    // The whole text is still selected, so a Delete that worked would have left the edit empty.
    EXPECT_EQ(edit.GetWindowText(), "Form 1040");
    // The hook is not part of the fixture's state, so it is removed here and later tests do not
    // inherit it.
    CTestInput::SetWaitHook(nullptr);
}
