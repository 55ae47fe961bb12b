// Lines of an edit control's text: hard breaks at "\r\n" and, for a
// multi-line edit that wraps, soft breaks at the last blank that fits the
// width (long words break anywhere). Positions map to pixels and back
// through a measuring function, so the logic needs no window.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

struct EditLine {
    int start = 0;    // first character
    int length = 0;   // characters shown, without the line end
    int next = 0;     // start of the next line
};

class CEditLayout {
public:
    // Fills ends[i] with the width of text[0..i] (so ends.back() is the
    // whole width); ends is empty for empty text.
    using Measure = std::function<void(std::string_view text, std::vector<int>& ends)>;

    // width <= 0 or !wrap: no soft breaks.
    void Build(std::string_view text, bool multiLine, bool wrap, int width, const Measure& measure);

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const EditLine& Line(int i) const { return m_lines[static_cast<size_t>(i)]; }
    // The line holding a position; a position at a soft break belongs to
    // the line it starts.
    int LineOf(int pos) const;
    // Pixel offset of a position inside its line.
    int XOf(int pos) const;
    // The position on a line closest to x (pixels from the line's start).
    int PosAt(int line, int x) const;
    // The widest line, in pixels.
    int MaxWidth() const;

private:
    void Measured(int line, std::vector<int>& ends) const;

    std::vector<EditLine> m_lines;
    std::string_view m_text;
    Measure m_measure;
};
