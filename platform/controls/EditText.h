// The text of an edit control with its selection, one level of undo and
// the modified flag; no window, no drawing. Text is Windows-1252 and line
// ends are "\r\n"; no position ever falls between the two.
#pragma once

#include <string>
#include <string_view>

class CEditText {
public:
    // How a change joins the undo step before it: consecutive typing (or
    // consecutive deleting) at the caret undoes as one step.
    enum class Undo { None, Typing, Deleting, Step };

    const std::string& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }

    // The anchor stays put while the caret (the moving end) follows the
    // keys or the mouse.
    int Anchor() const { return m_anchor; }
    int Caret() const { return m_caret; }
    int SelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    int SelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::string SelectedText() const;
    // Clamped to the text; closes the running undo step.
    void SetSel(int anchor, int caret);
    // The position itself, or the start of the "\r\n" it falls inside.
    int Valid(int pos) const;

    // Replaces everything: selection at 0, undo emptied, not modified.
    void SetText(std::string_view text);
    // Replaces [start, end) and puts the caret after the new text. Undo::None
    // empties the undo buffer. Sets the modified flag. Answers whether the
    // text changed.
    bool Replace(int start, int end, std::string_view with, Undo undo);
    bool ReplaceSel(std::string_view with, Undo undo) { return Replace(SelStart(), SelEnd(), with, undo); }

    bool CanUndo() const { return m_hasUndo; }
    // Swaps the text with the one before the last step; undoing again
    // redoes it. Answers whether anything happened.
    bool UndoLast();
    void EmptyUndo();

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Typing limit, in characters; 0 is the largest.
    int Limit() const { return m_limit; }
    void SetLimit(int limit);
    // What of `with` fits when [start, end) is replaced, under the limit.
    std::string_view FitToLimit(int start, int end, std::string_view with) const;

    // Word boundaries: a word is a run of characters other than blanks,
    // tabs and line ends.
    int WordStart(int pos) const;
    int WordEnd(int pos) const;
    // For Ctrl+Left and Ctrl+Right: the start of the word before pos, and
    // the start of the word after it.
    int PreviousWord(int pos) const;
    int NextWord(int pos) const;
    // One character step, a line end counting as one.
    int PreviousChar(int pos) const;
    int NextChar(int pos) const;

    static constexpr int kDefaultLimit = 30000;
    static constexpr int kMaxLimit = 0x7FFFFFFE;

private:
    std::string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    bool m_modified = false;
    int m_limit = kDefaultLimit;

    bool m_hasUndo = false;
    std::string m_undoText;
    int m_undoAnchor = 0;
    int m_undoCaret = 0;
    Undo m_openStep = Undo::None;   // the step typing may still extend
    int m_openCaret = -1;
};

// Normalises pasted or set line ends: lone "\n" and "\r" become "\r\n".
std::string NormalizeLineEnds(std::string_view text);
// A single-line edit keeps what comes before the first line end.
std::string_view FirstLine(std::string_view text);
