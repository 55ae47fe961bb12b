/*
 * Edits a text together with its selection and a single undo snapshot. Incoming positions pass
 * through Valid, which keeps them in range and out of the middle of a "\r\n". Changes go through
 * Replace, which decides whether to take a new snapshot or let the running typing or deleting step
 * grow; SetSel, UndoLast and EmptyUndo close that step. The limit is not applied by Replace: a
 * caller trims the new text with FitToLimit first.
 */
#include "platform/controls/EditText.h"

#include <algorithm>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string CEditText::SelectedText() const
{
    return m_text.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart()));
}

int CEditText::Valid(int pos) const
{
    pos = std::clamp(pos, 0, Length());
    // In "a\r\nb" position 2 lies between the two characters and becomes 1.
    if (pos > 0 && pos < Length() && m_text[pos - 1] == '\r' && m_text[pos] == '\n')
        --pos;
    return pos;
}

void CEditText::SetSel(int anchor, int caret)
{
    m_anchor = Valid(anchor);
    m_caret = Valid(caret);
    m_openStep = Undo::None;
}

void CEditText::SetText(std::string_view text)
{
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    EmptyUndo();
}

bool CEditText::Replace(int start, int end, std::string_view with, Undo undo)
{
    start = Valid(start);
    end = Valid(end);
    if (start > end)
        std::swap(start, end);
    // Nothing to remove or insert: the selection collapses, but undo and the modified flag stay as
    // they are.
    if (start == end && with.empty()) {
        m_anchor = m_caret = start;
        return false;
    }
    if (undo == Undo::None) {
        EmptyUndo();
    } else {
        // A change extends the step only if it is of the same kind and touches the place where the
        // last one ended. Typing must start there. Deleting may end there (Backspace: after [4,5)
        // the caret is 4, and [3,4) follows) or start there (Delete, where the caret stays put).
        // Undo::Step never extends.
        const bool extend = (undo == Undo::Typing || undo == Undo::Deleting) && m_openStep == undo &&
                            m_hasUndo && (undo == Undo::Typing ? start == m_openCaret : end == m_openCaret ||
                                                                   start == m_openCaret);
        if (!extend) {
            m_hasUndo = true;
            // The snapshot is the whole text before the change. While a step is extended the first
            // snapshot is kept, so one undo takes back the entire run.
            m_undoText = m_text;
            m_undoAnchor = m_anchor;
            m_undoCaret = m_caret;
        }
    }
    m_text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), with);
    m_anchor = m_caret = start + static_cast<int>(with.size());
    m_modified = true;
    if (undo == Undo::Typing || undo == Undo::Deleting) {
        m_openStep = undo;
        m_openCaret = m_caret;
    } else {
        m_openStep = Undo::None;
    }
    return true;
}

bool CEditText::UndoLast()
{
    if (!m_hasUndo)
        return false;
    // The text is swapped before the old selection is restored, because Valid checks positions
    // against the current text. Storing the present selection in its place lets the next call
    // redo.
    std::swap(m_text, m_undoText);
    const int anchor = m_anchor, caret = m_caret;
    // After an undo the restored text is selected where it changed back,
    // as far as the old selection tells; the caret goes to its old place.
    m_anchor = Valid(m_undoAnchor);
    m_caret = Valid(m_undoCaret);
    m_undoAnchor = anchor;
    m_undoCaret = caret;
    m_modified = true;
    m_openStep = Undo::None;
    return true;
}

void CEditText::EmptyUndo()
{
    m_hasUndo = false;
    m_undoText.clear();
    m_undoText.shrink_to_fit();
    m_openStep = Undo::None;
}

void CEditText::SetLimit(int limit)
{
    m_limit = limit <= 0 ? kMaxLimit : limit;
}

std::string_view CEditText::FitToLimit(int start, int end, std::string_view with) const
{
    start = Valid(start);
    end = Valid(end);
    if (start > end)
        std::swap(start, end);
    // Replaced characters free their room: limit 10, length 9 and a range of 3 leave 10 - (9 - 3)
    // = 4. The result is a view into the text passed in.
    const long long room = static_cast<long long>(m_limit) - (Length() - (end - start));
    if (room <= 0)
        return {};
    if (static_cast<long long>(with.size()) <= room)
        return with;
    size_t n = static_cast<size_t>(room);
    // Never split a line end.
    if (n > 0 && with[n - 1] == '\r' && n < with.size() && with[n] == '\n')
        --n;
    return with.substr(0, n);
}

int CEditText::WordStart(int pos) const
{
    pos = Valid(pos);
    // Only a position with blanks on both sides, or a blank at the very start, counts as lying in
    // blanks. In "ab  cd" position 2 still belongs to "ab", while 3 selects the blanks from 2 to
    // 4. WordEnd uses the same test so that both ends agree.
    if (pos < Length() && IsBlank(m_text[pos]) && (pos == 0 || IsBlank(m_text[pos - 1]))) {
        while (pos > 0 && IsBlank(m_text[pos - 1]) && m_text[pos - 1] != '\n')
            --pos;
        return Valid(pos);
    }
    while (pos > 0 && !IsBlank(m_text[pos - 1]))
        --pos;
    return pos;
}

int CEditText::WordEnd(int pos) const
{
    pos = Valid(pos);
    if (pos < Length() && IsBlank(m_text[pos]) && (pos == 0 || IsBlank(m_text[pos - 1]))) {
        while (pos < Length() && (m_text[pos] == ' ' || m_text[pos] == '\t'))
            ++pos;
        return pos;
    }
    while (pos < Length() && !IsBlank(m_text[pos]))
        ++pos;
    return pos;
}

int CEditText::PreviousWord(int pos) const
{
    pos = Valid(pos);
    // Line ends are blanks here, so the step can cross to a word on an earlier line.
    while (pos > 0 && IsBlank(m_text[pos - 1]))
        --pos;
    while (pos > 0 && !IsBlank(m_text[pos - 1]))
        --pos;
    return pos;
}

int CEditText::NextWord(int pos) const
{
    pos = Valid(pos);
    // A line end is a stop of its own. In "ab  \r\ncd" the steps from 0 go to 4, before the break,
    // and then to 6.
    if (pos < Length() && m_text[pos] == '\r')
        return NextChar(pos);
    while (pos < Length() && !IsBlank(m_text[pos]))
        ++pos;
    while (pos < Length() && (m_text[pos] == ' ' || m_text[pos] == '\t'))
        ++pos;
    return pos;
}

int CEditText::PreviousChar(int pos) const
{
    pos = Valid(pos);
    if (pos >= 2 && m_text[pos - 1] == '\n' && m_text[pos - 2] == '\r')
        return pos - 2;
    return pos > 0 ? pos - 1 : 0;
}

int CEditText::NextChar(int pos) const
{
    pos = Valid(pos);
    if (pos + 1 < Length() && m_text[pos] == '\r' && m_text[pos + 1] == '\n')
        return pos + 2;
    return pos < Length() ? pos + 1 : pos;
}

std::string NormalizeLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // The "\n" of an existing pair is skipped, or it would be turned into a second line
            // end.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string_view FirstLine(std::string_view text)
{
    const size_t n = text.find_first_of("\r\n");
    return n == std::string_view::npos ? text : text.substr(0, n);
}
