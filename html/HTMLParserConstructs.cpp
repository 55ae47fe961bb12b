// The page reader's nested constructs: lists, tables, preformatted text,
// the content of text areas, lists of options, image maps and scripts,
// and the style changes of FONT, BASEFONT, BIG and SMALL.
#include <algorithm>
#include <string>

#include "html/HTMLColor.h"
#include "html/HTMLDocument.h"
#include "html/HTMLImageMap.h"
#include "html/HTMLParser.h"
#include "html/HTMLTable.h"
#include "html/HTMLTokenTables.h"
#include "html/HorzLine.h"
#include "html/ListItems.h"
#include "html/Preformated.h"
#include "html/Section.h"
#include "html/FormControl.h"

namespace {

// The tokenizer hands out 26 once the text is used up and 13 for a line break of whatever form.
// The loops below compare m_ch with these values directly, so they must equal the constants in the
// tokenizer's file.
constexpr int kEndOfInput = 26;
constexpr int kLineBreak = 13;
// A line of preformatted text goes to its block in pieces of this size.
constexpr int kPreformattedPiece = 200;

// The loops for PRE and text areas call this after each character they add, so an end tag is
// noticed the moment its last character arrives, whatever its letter case.
bool EndsWithNoCase(const CString& text, const char* tail)
{
    const int n = static_cast<int>(std::char_traits<char>::length(tail));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

// The codes are 1 left, 2 centre and 3 right. An unknown word gives back current, so the caller
// passes in its fallback: a row passes 0, a cell passes what it got from its row and kind.
int CellAlignment(const CString& value, int current)
{
    CString lower = value;
    lower.MakeLower();
    if (lower == "left")
        return 1;
    if (lower == "center")
        return 2;
    if (lower == "right")
        return 3;
    return current;
}

// Here 0 is a real value, top, and so cannot stand for "not given" as it does for a row's
// horizontal alignment; ParseTable falls back on 1, middle.
int CellVAlign(const CString& value, int current)
{
    CString lower = value;
    lower.MakeLower();
    if (lower == "top")
        return 0;
    if (lower == "middle")
        return 1;
    if (lower == "bottom")
        return 2;
    return current;
}

}  // namespace

bool CHTMLParser::IsListEnd(int32_t token)
{
    // Any of the six ends the list being read, so an end tag of UL also closes an OL. BLOCKQUOTE
    // is among them because ParseList reads it too.
    return token == TAG_END_OL || token == TAG_END_UL || token == TAG_END_DIR || token == TAG_END_MENU ||
           token == TAG_END_DL || token == TAG_END_BLOCKQUOTE;
}

// --- Lists ------------------------------------------------------------------

void CHTMLParser::ParseList(int level, int32_t listToken)
{
    // The list's own attributes have to be read before NextToken, since a later tag may replace
    // m_attributes. START=5 numbers the items 5, 6, 7; a negative START leaves 1. Of TYPE just the
    // first character counts.
    int number = 1;
    char kind = '1';
    BOOL plain = FALSE;
    CHTMLAttribute a;
    if (listToken == TAG_OL) {
        if (m_attributes.Find(TOKEN_START, &a) && a.number >= 0)
            number = a.number;
        if (m_attributes.Find(TOKEN_TYPE, &a) && !a.text.IsEmpty())
            kind = a.text[0];
    } else if (listToken == TAG_UL) {
        plain = m_attributes.Find(TOKEN_PLAIN, nullptr);
    }
    FinishBlock();
    NextToken();
    // Lists and tables share this counter, so both ways out of the function, the normal end and
    // the early return, must take one off again.
    ++m_nesting;
    // The loop stops with the end token still current; taking it is the caller's part, as the
    // nested call below shows.
    while (m_token != TOKEN_END_OF_INPUT && !IsListEnd(m_token)) {
        switch (m_token) {
        case TAG_LI:
            FinishBlock();
            if (listToken == TAG_OL) {
                m_block = std::make_unique<COListItem>(level, number++, kind, TopStyle(), m_link, m_inlineFlags);
            } else {
                auto item = std::make_unique<CUListItem>(level, TopStyle(), m_link, m_inlineFlags);
                item->SetNoBullet(plain);
                m_block = std::move(item);
            }
            // White space after LI and a P that directly follows are dropped, so that ParseInline
            // does not meet that P ahead of the item's text.
            SkipWhite();
            NextToken();
            if (m_token == TAG_P)
                NextToken();
            break;
        case TAG_DT:
        case TAG_DD:
            FinishBlock();
            // A term stands one level further out than its definition: in a list at level 2, DT
            // gets 1 and DD gets 2.
            m_block = std::make_unique<CDListItem>(m_token == TAG_DT ? level - 1 : level, TopStyle(), m_link,
                                                   m_inlineFlags);
            NextToken();
            break;
        case TAG_OL:
        case TAG_UL:
        case TAG_DIR:
        case TAG_MENU:
        case TAG_DL:
        case TAG_BLOCKQUOTE:
            // ParseList itself has no depth check, so the limit must be tested before the call.
            // ParseTable tests it on its own.
            if (m_nesting >= kMaxNesting) {
                NextToken();
                break;
            }
            if (m_token == TAG_BLOCKQUOTE)
                FinishBlock();
            ParseList(level + 1, m_token);
            // Only a list's own end tag is taken; a token of an enclosing
            // construct is left to it.
            if (IsListEnd(m_token))
                NextToken();
            break;
        case TAG_CENTER:
        case TAG_DIV:
            // Raising these counters makes ParseBody stop at a list's end tag instead of dropping
            // it. The second call must name the same tokens: a count left raised would make later
            // block loops stop at a stray end tag.
            Open({TAG_END_OL, TAG_END_UL, TAG_END_DIR, TAG_END_MENU, TAG_END_DL, TAG_END_BLOCKQUOTE,
                  TOKEN_END_OF_INPUT},
                 1);
            ParseBody(level);
            Open({TAG_END_OL, TAG_END_UL, TAG_END_DIR, TAG_END_MENU, TAG_END_DL, TAG_END_BLOCKQUOTE,
                  TOKEN_END_OF_INPUT},
                 -1);
            break;
        case TAG_HR:
            FinishBlock();
            m_list->AddBlock(std::make_unique<CHorzLine>(m_attributes));
            NextToken();
            break;
        case TAG_TABLE:
            // ParseTable finishes the open block before anything else, so an item still without
            // text must be dealt with before the call.
            if (m_block && m_block->GetTextLength() == 0)
                m_block->EnsureText();
            ParseTable(level);
            break;
        case TAG_P: case TAG_END_P: case TAG_B: case TAG_I: case TAG_END_B: case TAG_END_I: case TAG_BR:
        case TAG_H: case TAG_END_H: case TAG_EM: case TAG_END_EM: case TAG_STRONG: case TAG_END_STRONG:
        case TAG_U: case TAG_END_U: case TAG_CITE: case TAG_END_CITE: case TAG_VAR: case TAG_END_VAR:
        case TAG_TT: case TAG_CODE: case TAG_KBD: case TAG_SAMP: case TAG_END_TT: case TAG_END_CODE:
        case TAG_END_KBD: case TAG_END_SAMP: case TAG_ADDRESS: case TAG_END_ADDRESS: case TAG_PRE: case TAG_IMG:
        case TAG_A: case TAG_END_A: case TOKEN_TEXT: case TAG_INPUT: case TAG_FORM:
        case TAG_END_FORM: case TAG_TEXTAREA: case TAG_END_TEXTAREA: case TAG_SELECT: case TAG_FONT:
        case TAG_END_FONT: case TAG_BASEFONT: case TAG_SUB: case TAG_END_SUB: case TAG_SUP: case TAG_END_SUP:
        case TAG_BIG: case TAG_END_BIG: case TAG_SMALL: case TAG_END_SMALL: case TAG_MAP: case TAG_PAGE:
        case TAG_SCRIPT: case TAG_S: case TAG_END_S: case TAG_STRIKE: case TAG_END_STRIKE:
            ParseInline(level);
            break;
        default:
            // Take a TD whose UL is never closed: ParseTable has opened the end tag of TD, so on
            // meeting it the list returns with that token still current and the table can close
            // the cell. An unknown token that nobody has open is skipped.
            if (IsOpen(m_token)) {
                // The list ends here, its last block left open for the caller.
                --m_nesting;
                return;
            }
            NextToken();
            break;
        }
    }
    --m_nesting;
    FinishBlock();
}

// --- Tables -----------------------------------------------------------------

namespace {

// Start tags are listed as well because a new TD, TR or TH ends a cell whose end tag was left out.
// The same list raises and lowers the counters, which keeps them balanced when tables nest and a
// count reaches 2.
constexpr std::initializer_list<int32_t> kTableTokens = {TAG_END_TABLE, TAG_TD,      TAG_END_TD,
                                                         TAG_TR,        TAG_END_TR,  TAG_TH,
                                                         TAG_END_TH,    TAG_CAPTION, TAG_END_CAPTION};

}  // namespace

void CHTMLParser::ParseTable(int level)
{
    if (m_nesting >= kMaxNesting) {
        NextToken();
        return;
    }
    // The open link and block belong to the text around the table, so they are closed while m_list
    // still points to the enclosing list.
    EndLink();
    FinishBlock();
    CSectionList* enclosing = m_list;
    auto table = std::make_unique<CHTMLTable>(m_document, m_attributes, m_alignment, enclosing, level);
    // Each cell starts from these saved values, and the text after the table goes on with them.
    const int savedAlignment = m_alignment;
    const uint16_t savedFlags = m_inlineFlags;
    const int savedDepth = StyleDepth();
    ++m_nesting;
    CHTMLTableRowArray* row = nullptr;
    // A rowAlign of 0 means the row gave no alignment, which leaves the choice to the kind of
    // cell.
    int rowAlign = 0;
    int rowValign = 1;
    bool inCell = false;
    // Does nothing outside a cell, so branches may call it without knowing whether one is open.
    // The block is finished before m_list goes back, as it belongs to the cell's content.
    const auto closeCell = [&] {
        if (!inCell)
            return;
        FinishBlock();
        m_list = enclosing;
        m_alignment = savedAlignment;
        inCell = false;
    };
    // The previous cell may still be open here. Its link is ended first, while that cell is
    // current; then styles and flags return to their state before the table, so an unclosed B or
    // FONT does not run on into the next cell.
    const auto startCell = [&] {
        EndLink();
        PopStylesTo(savedDepth);
        m_inlineFlags = savedFlags;
        closeCell();
    };
    // ParseBody returns at a table token with that token unread and the cell still open; inCell
    // stays set until closeCell runs. Content starts at level 0, however deep the table itself
    // stands.
    const auto fillCell = [&] {
        inCell = true;
        Open(kTableTokens, 1);
        ParseBody(0);
        Open(kTableTokens, -1);
    };
    NextToken();
    while (m_token != TAG_END_TABLE && m_token != TOKEN_END_OF_INPUT) {
        CHTMLAttribute a;
        switch (m_token) {
        case TAG_TR:
            EndLink();
            closeCell();
            row = table->AddRow(m_attributes);
            rowAlign = m_attributes.Find(TOKEN_ALIGN, &a) ? CellAlignment(a.text, 0) : 0;
            rowValign = m_attributes.Find(TOKEN_VALIGN, &a) ? CellVAlign(a.text, 1) : 1;
            NextToken();
            break;
        case TAG_TD:
        case TAG_TH: {
            const bool header = m_token == TAG_TH;
            startCell();
            // The pointer serves as a flag, since AddCell is given no row. It is null before the
            // first TR and after an end tag of TR; a cell met then starts a row of its own with
            // default alignments.
            if (!row) {
                row = table->AddRow(CHTMLAttributeList());
                rowAlign = 0;
                rowValign = 1;
            }
            // TR ALIGN=right followed by TH gives 3. Without a row alignment TH gets 2 and TD gets
            // 1. The cell's own ALIGN comes last and wins, while an unknown word there keeps the
            // number found so far.
            int alignment = rowAlign ? rowAlign : (header ? 2 : 1);
            if (m_attributes.Find(TOKEN_ALIGN, &a))
                alignment = CellAlignment(a.text, alignment);
            // startCell has brought back the flags from before the table, which may include bold,
            // so a TD has to clear it explicitly.
            if (header)
                m_inlineFlags |= HTML_BOLD;
            else
                m_inlineFlags &= ~HTML_BOLD;
            const int valign = m_attributes.Find(TOKEN_VALIGN, &a) ? CellVAlign(a.text, rowValign) : rowValign;
            CHTMLTableCell* cell = table->AddCell(valign, m_attributes);
            m_list = &cell->GetContent();
            m_alignment = alignment;
            // The cell's attributes must be used up by now, because NextToken may replace them. A
            // P at the very start is asked for its alignment and consumed here, not left to
            // ParseBody.
            SkipWhite();
            NextToken();
            if (m_token == TAG_P) {
                m_alignment = ParseAlign(m_alignment);
                NextToken();
            }
            fillCell();
            break;
        }
        case TAG_END_TD:
        case TAG_END_TH:
            closeCell();
            NextToken();
            break;
        case TAG_END_TR:
            EndLink();
            closeCell();
            row = nullptr;
            NextToken();
            break;
        case TAG_CAPTION: {
            startCell();
            // The caption goes below for ALIGN=bottom in any letter case and on top for everything
            // else, a missing ALIGN included.
            const bool onTop = !m_attributes.Find(TOKEN_ALIGN, &a) || a.text.CompareNoCase("bottom") != 0;
            table->SetCaptionOnTop(onTop);
            m_list = &table->GetCaption().GetContent();
            m_alignment = 2;
            NextToken();
            fillCell();
            // Points m_list back to the enclosing list. If the caption was ended by another table
            // tag, that token is kept and the loop handles it next.
            closeCell();
            if (m_token == TAG_END_CAPTION)
                NextToken();
            break;
        }
        case TOKEN_TEXT:
            if (!inCell) {
                // Text between cells stands above the table.
                m_alignment = savedAlignment;
                Open(kTableTokens, 1);
                ParseBody(0);
                Open(kTableTokens, -1);
                FinishBlock();
                break;
            }
            [[fallthrough]];
        default:
            NextToken();
            break;
        }
    }
    // Reached at the end of the text as well as at the end tag, so an unclosed table is kept with
    // the rows read so far. Link and styles are ended before the last cell closes.
    EndLink();
    PopStylesTo(savedDepth);
    closeCell();
    m_list = enclosing;
    // The table joins the list last, which is why text found between its cells ends up above it.
    enclosing->AddBlock(std::move(table));
    m_inlineFlags = savedFlags;
    m_alignment = savedAlignment;
    --m_nesting;
    NextToken();
}

// --- Preformatted text, text areas, options, maps and scripts ---------------

void CHTMLParser::ParsePre(int level)
{
    // From here on characters are read, not tokens, so tags and entities inside stay as written up
    // to the end tag. Comments do not appear, since NextChar has already skipped them.
    FinishBlock();
    PushStyle();
    TopStyle().m_face = m_document->GetFixedFace();
    TopStyle().SetRelativeSize(m_document, 10);
    TopStyle().m_fixedPitch = TRUE;
    m_preformatted = true;
    const auto newLine = [&] {
        m_block = std::make_unique<CPreformated>(level, TopStyle(), m_link, 1, m_inlineFlags);
    };
    newLine();
    CString line;
    while (m_ch != kEndOfInput) {
        // Each source line becomes a block of its own, and an empty line still produces one.
        if (m_ch == kLineBreak) {
            m_block->AppendText(line);
            line.Empty();
            FinishBlock();
            newLine();
            NextChar();
            continue;
        }
        // The character is added before the next is read, so when the end tag matches, m_ch
        // already stands behind its '>'.
        line += static_cast<char>(m_ch);
        NextChar();
        if (EndsWithNoCase(line, "</PRE>")) {
            line = line.Left(line.GetLength() - 6);
            break;
        }
        // The end tag has six characters and was just ruled out, so at most five of them can be
        // waiting. At 201 characters, 196 go to the block and 5 stay in line.
        if (line.GetLength() > kPreformattedPiece) {
            // The last few characters wait, in case they begin the end tag.
            const int keep = 5;
            m_block->AppendText(line.Left(line.GetLength() - keep));
            line = line.Right(keep);
        }
    }
    m_block->AppendText(line);
    FinishBlock();
    // Must be off before NextToken, or NextText would keep the white space of the text that
    // follows.
    m_preformatted = false;
    PopStyle();
    NextToken();
}

void CHTMLParser::ParseTextArea(CFormControl* control)
{
    CString line;
    while (m_ch != kEndOfInput) {
        if (m_ch == kLineBreak) {
            if (control)
                control->AddLine(line);
            line.Empty();
            NextChar();
            continue;
        }
        line += static_cast<char>(m_ch);
        NextChar();
        // The ten characters matched leave out the '>', so white space or attributes before it do
        // no harm; the loop further down skips to it.
        if (EndsWithNoCase(line, "</textarea")) {
            line = line.Left(line.GetLength() - 10);
            break;
        }
    }
    // A last line without a line break is added if it holds anything. Reset comes after the lines
    // are in.
    if (control) {
        if (!line.IsEmpty())
            control->AddLine(line);
        control->Reset();
    }
    while (m_ch != '>' && m_ch != kEndOfInput)
        NextChar();
    if (m_ch == '>')
        NextChar();
    NextToken();
}

void CHTMLParser::ParseSelectOptions(CFormControl* control)
{
    // Set while an option is collecting its label. Text before the first OPTION or after an end
    // tag of OPTION is therefore ignored.
    bool pending = false;
    CString text;
    CString value;
    BOOL selected = FALSE;
    const auto addPending = [&] {
        if (!pending)
            return;
        pending = false;
        text.Trim();
        if (!text.IsEmpty() && control)
            control->AddOption(text, value, selected);
    };
    NextToken();
    while (m_token != TAG_END_SELECT && m_token != TOKEN_END_OF_INPUT) {
        if (m_token == TOKEN_TEXT && pending) {
            // A label can arrive in several tokens, because NextText stops at an entity and after
            // a limited run: "Salt &amp; Pepper" comes as "Salt ", "&" and " Pepper".
            text += m_tokenText;
        } else if (m_token == TAG_OPTION || m_token == TAG_END_OPTION) {
            addPending();
            if (m_token == TAG_OPTION) {
                pending = true;
                text.Empty();
                CHTMLAttribute a;
                value = m_attributes.Find(TOKEN_VALUE, &a) ? a.text : CString();
                selected = m_attributes.Find(TOKEN_SELECTED, nullptr);
            }
        }
        NextToken();
    }
    // The last option has no tag after it to close it. A label that is empty after trimming adds
    // no option.
    addPending();
    if (control)
        control->Reset();
    NextToken();
}

void CHTMLParser::ParseMap()
{
    CHTMLAttribute a;
    CString name;
    if (m_attributes.Find(TOKEN_NAME, &a))
        name = a.text;
    name.MakeUpper();
    auto map = std::make_unique<CHTMLImageMap>(name);
    NextToken();
    while (m_token != TAG_END_MAP && m_token != TOKEN_END_OF_INPUT) {
        if (m_token == TAG_AREA)
            map->AddArea(m_attributes, &m_linkCounter);
        // Areas get the address of the page's link counter, so their ids come from the same
        // sequence as those of other links.
        NextToken();
    }
    if (m_token != TAG_END_MAP)
        return;  // a map not closed is dropped
    // Every area that leads somewhere gets its link window, so that each
    // takes the focus and answers the keyboard.
    CHTMLImageMap* added = m_document->AddImageMap(std::move(map));
    // The document owns the map after the move, so the work goes on through the pointer it
    // returned.
    for (int i = 0; i < added->GetAreaCount(); ++i)
        if (!added->GetHref(i).IsEmpty())
            AddLinkWindow(added->GetHref(i), added->GetLinkId(i));
    NextToken();
}

void CHTMLParser::ParseScript()
{
    // Read raw (no comments) and dropped: scripts are never run.
    m_raw = true;
    CString tail;
    while (m_ch != kEndOfInput) {
        tail += static_cast<char>(m_ch);
        // The last nine characters are enough to recognise the end tag, which is nine long, so a
        // long script takes no more memory than a short one.
        if (tail.GetLength() > 9)
            tail = tail.Right(9);
        if (tail.CompareNoCase("</SCRIPT>") == 0)
            break;
        NextChar();
    }
    // On a match m_ch is still the '>' of the end tag. Raw reading is switched off before moving
    // past it, so that a comment right behind the script is skipped as usual.
    m_raw = false;
    if (m_ch != kEndOfInput)
        NextChar();
    NextToken();
}

// --- FONT, BASEFONT, BIG and SMALL ------------------------------------------

bool CHTMLParser::ParseFont(int32_t token)
{
    int size = 0;
    bool hasSize = false;
    bool hasColor = false;
    COLORREF color = 0;
    CString face;
    for (const CHTMLAttribute& a : m_attributes) {
        if (a.token == TOKEN_SIZE) {
            int n = a.number;
            // A signed size counts from the base size: with base 3, "+1" gives 4, and "-5" gives
            // -2, which is held at 1. A lone sign is not taken as relative.
            if (a.text.GetLength() > 1 && (a.text[0] == '+' || a.text[0] == '-'))
                n += m_baseFontSize;
            size = std::clamp(n, 1, 7);
            hasSize = true;
            if (token == TAG_BASEFONT)
                m_baseFontSize = size;
        } else if (a.token == TOKEN_COLOR && token == TAG_FONT) {
            hasColor = ParseHTMLColor(a.text, &color);
        } else if (a.token == TOKEN_FACE && token == TAG_FONT) {
            // Of a list of faces the first is used: "cursive, serif" gives "cursive".
            const int comma = a.text.Find(',');
            face = comma >= 0 ? a.text.Left(comma) : a.text;
            face.Trim();
        }
    }
    // The new base size is already stored, so later relative sizes use it even when this returns
    // false. The current style changes just while the document has no blocks and no cell is being
    // filled.
    if (token == TAG_BASEFONT && (m_list->GetBlockCount() > 0 || m_list != m_document))
        return false;
    // The result tells the caller whether a style was pushed, and so whether there is one to pop
    // later.
    if (!PushStyle())
        return false;
    if (hasColor)
        TopStyle().m_color = color;
    if (hasSize)
        TopStyle().SetRelativeSize(m_document, FontSizeToRelative(size));
    if (!face.IsEmpty())
        TopStyle().m_face = face;
    return true;
}

bool CHTMLParser::ParseBigSmall(int32_t token)
{
    // Sizes move one step within 1 to 7: BIG takes 3 to 4, SMALL takes 3 to 2. BIG at 7 and SMALL
    // at 1 leave next at 0, and no style is pushed.
    const int position = RelativeToFontSize(TopStyle().m_relativeSize);
    int next = 0;
    if (token == TAG_BIG && position >= 1 && position <= 6)
        next = position + 1;
    else if (token == TAG_SMALL && position >= 2 && position <= 7)
        next = position - 1;
    if (next == 0 || !PushStyle())
        return false;
    TopStyle().SetRelativeSize(m_document, FontSizeToRelative(next));
    return true;
}
