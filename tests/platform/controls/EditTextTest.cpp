// The edit control's text model and line layout, without windows.
#include <gtest/gtest.h>

#include "platform/controls/EditLayout.h"
#include "platform/controls/EditText.h"

namespace {

// Every character 5 pixels wide.
void Fixed5(std::string_view s, std::vector<int>& ends)
{
    // Each entry is the right edge of a character measured from the start of the string: "abc"
    // gives 5, 10, 15.
    ends.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        ends[i] = 5 * static_cast<int>(i + 1);
}

void Type(CEditText& t, std::string_view s)
{
    // One call per character, as from the keyboard, so the tests can see which calls are joined
    // into one undo step.
    for (char c : s)
        t.ReplaceSel(std::string_view(&c, 1), CEditText::Undo::Typing);
}

}  // namespace

TEST(EditText, SelectionClampsAndNeverSplitsALineEnd)
{
    CEditText t;
    t.SetText("ab\r\ncd");
    // The text has 6 characters, so 99 is clamped to 6.
    t.SetSel(3, 99);
    EXPECT_EQ(t.Anchor(), 2);   // inside "\r\n" moves to its start
    EXPECT_EQ(t.Caret(), 6);
    EXPECT_EQ(t.SelectedText(), "\r\ncd");
    t.SetSel(-5, 1);
    EXPECT_EQ(t.SelStart(), 0);
    EXPECT_EQ(t.SelEnd(), 1);
    // Stepping treats "\r\n" as one character in both directions, from 2 to 4 and back.
    EXPECT_EQ(t.NextChar(2), 4);
    EXPECT_EQ(t.PreviousChar(4), 2);
}

TEST(EditText, SetTextClearsModifiedAndUndoTypingSetsModified)
{
    CEditText t;
    // Typing first gives SetText a flag and an undo step to clear.
    Type(t, "x");
    EXPECT_TRUE(t.Modified());
    EXPECT_TRUE(t.CanUndo());
    t.SetText("new");
    EXPECT_FALSE(t.Modified());
    EXPECT_FALSE(t.CanUndo());
    EXPECT_EQ(t.Caret(), 0);
}

TEST(EditText, TypingUndoesAsOneStepAndUndoAgainRedoes)
{
    CEditText t;
    t.SetText("12");
    t.SetSel(2, 2);
    // Three separate insertions, yet one undo takes all of them back and returns the caret to 2.
    Type(t, "345");
    EXPECT_EQ(t.Text(), "12345");
    ASSERT_TRUE(t.UndoLast());
    EXPECT_EQ(t.Text(), "12");
    EXPECT_EQ(t.Caret(), 2);
    ASSERT_TRUE(t.UndoLast());
    EXPECT_EQ(t.Text(), "12345");
}

TEST(EditText, MovingTheCaretStartsANewUndoStep)
{
    CEditText t;
    Type(t, "ab");
    // Setting the selection ends the typing run. Without that break the undo below would remove
    // "ab" along with "X".
    t.SetSel(0, 0);
    Type(t, "X");
    EXPECT_EQ(t.Text(), "Xab");
    t.UndoLast();
    EXPECT_EQ(t.Text(), "ab");
}

TEST(EditText, BackspacesJoinOneUndoStep)
{
    CEditText t;
    t.SetText("hello");
    t.SetSel(5, 5);
    for (int i = 0; i < 3; ++i) {
        const int c = t.Caret();
        // Removes the character before the caret, as Backspace does; the caret goes from 5 to 4, 3
        // and 2.
        t.Replace(c - 1, c, {}, CEditText::Undo::Deleting);
    }
    EXPECT_EQ(t.Text(), "he");
    t.UndoLast();
    EXPECT_EQ(t.Text(), "hello");
}

TEST(EditText, ReplaceWithoutUndoEmptiesTheUndoBuffer)
{
    CEditText t;
    Type(t, "a");
    // A change made without undo would leave the recorded step describing a text that no longer
    // exists, so the step is dropped.
    t.ReplaceSel("b", CEditText::Undo::None);
    EXPECT_FALSE(t.CanUndo());
    EXPECT_EQ(t.Text(), "ab");
}

TEST(EditText, LimitCutsWhatIsInsertedOnly)
{
    CEditText t;
    t.SetText("abcdef");   // longer than the limit: setting is not cut
    t.SetLimit(4);
    EXPECT_EQ(t.Text(), "abcdef");
    t.SetSel(0, 0);
    // Six characters already exceed the limit of 4, so there is no room and nothing of the
    // insertion is left.
    EXPECT_EQ(t.FitToLimit(0, 0, "x"), "");
    t.SetSel(0, 3);
    EXPECT_EQ(t.FitToLimit(0, 3, "wxyz"), "w");   // 3 left + 1 = 4
    CEditText u;
    u.SetLimit(2);
    EXPECT_EQ(u.FitToLimit(0, 0, "a\r\nb"), "a");  // never half a line end
    // A limit of 0 stands for the largest one, not for an empty field.
    u.SetLimit(0);
    EXPECT_EQ(u.Limit(), CEditText::kMaxLimit);
}

TEST(EditText, Words)
{
    CEditText t;
    t.SetText("one  two\r\nthree");
    struct Case {
        // Position 3, right behind "one", still counts as that word. Position 4 lies between the
        // two blanks, and the run of blanks from 3 to 5 is treated as a word of its own. Position
        // 10 follows the line end and starts "three".
        int pos, start, end;
    } cases[] = {{1, 0, 3}, {0, 0, 3}, {3, 0, 3}, {4, 3, 5}, {6, 5, 8}, {10, 10, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.WordStart(c.pos), c.start) << c.pos;
        EXPECT_EQ(t.WordEnd(c.pos), c.end) << c.pos;
    }
    // Skips both blanks to reach the next word's first letter.
    EXPECT_EQ(t.NextWord(0), 5);
    EXPECT_EQ(t.PreviousWord(8), 5);
    // Going back from the start of the second line crosses the line end to "two".
    EXPECT_EQ(t.PreviousWord(10), 5);
}

TEST(EditText, LineEndHelpers)
{
    // Lone "\n" and lone "\r" each become a pair, while an existing pair is not doubled.
    EXPECT_EQ(NormalizeLineEnds("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(FirstLine("abc\r\ndef"), "abc");
    EXPECT_EQ(FirstLine("abc"), "abc");
}

TEST(EditLayout, HardAndSoftBreaks)
{
    CEditLayout layout;
    // 30 pixels: six characters a line.
    const std::string text = "aaa bbb cccccccccc\r\n\r\nz";
    layout.Build(text, true, true, 30, Fixed5);
    // "aaa " | "bbb " | "cccccc" | "cccc", the hard break, an empty line, "z".
    ASSERT_EQ(layout.LineCount(), 6);
    struct Want {
        int start, length, next;
    } want[] = {{0, 4, 4}, {4, 4, 8}, {8, 6, 14}, {14, 4, 20}, {20, 0, 22}, {22, 1, 23}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(layout.Line(i).start, want[i].start) << i;
        EXPECT_EQ(layout.Line(i).length, want[i].length) << i;
        EXPECT_EQ(layout.Line(i).next, want[i].next) << i;
    }
}

TEST(EditLayout, PositionsAndPixels)
{
    CEditLayout layout;
    const std::string text = "ab\r\ncdef";
    layout.Build(text, true, false, 0, Fixed5);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(layout.LineOf(0), 0);
    EXPECT_EQ(layout.LineOf(2), 0);
    EXPECT_EQ(layout.LineOf(4), 1);
    EXPECT_EQ(layout.XOf(2), 10);
    // Pixels count from the start of the line: position 6 is two characters into "cdef", so 10.
    EXPECT_EQ(layout.XOf(6), 10);
    EXPECT_EQ(layout.PosAt(1, 0), 4);
    EXPECT_EQ(layout.PosAt(1, 7), 5);     // nearer the boundary at 5 than at 10
    EXPECT_EQ(layout.PosAt(1, 8), 6);
    // A point beyond the text gives the end of the line.
    EXPECT_EQ(layout.PosAt(1, 1000), 8);
    EXPECT_EQ(layout.MaxWidth(), 20);

    CEditLayout single;
    // With the first flag off, neither the "\r\n" nor the width of 5 pixels breaks the text.
    single.Build(text, false, true, 5, Fixed5);
    EXPECT_EQ(single.LineCount(), 1);
}
