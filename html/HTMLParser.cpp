// The page reader's block structure: the body loop, the inline tags, and
// the open text block with the styles and the link it is filled with.
#include "html/HTMLParser.h"

#include "html/HTMLColor.h"
#include "html/HTMLControlFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLForm.h"
#include "html/HTMLPageWindow.h"
#include "html/HorzLine.h"
#include "html/Section.h"
#include "html/SpaceBlocks.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Settings.h"
#include "platform/base/MessageBox.h"

namespace {

// Relative sizes of the heading levels 0 to 6.
constexpr int kHeadingSizes[] = {12, 24, 18, 15, 12, 10, 8};

// Alignments are 1 left, 2 centre and 3 right. Any other word keeps the alignment already in
// force, whatever the letter case.
int AlignmentOf(const CString& value, int current)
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

}  // namespace

CHTMLParser::CHTMLParser() = default;

CHTMLParser::~CHTMLParser() = default;

// NextChar and NextToken load the first character and token, because ParseBody starts from a token
// already read. On an exception the blocks already handed over stay in the document, the anchors
// are emptied and the exception goes on to the caller; only a CHTMLException is also shown to the
// user.
void CHTMLParser::ParseBuffer(CHTMLDocument* document, CHTMLAnchorMap* anchors, const char* text, int length)
{
    Init(document, anchors, text, length);
    try {
        NextChar();
        NextToken();
        // A construct lowers its counts only after its body returns, so an exception in an earlier
        // parse may have left some raised.
        for (int& n : m_open)
            n = 0;
        ParseBody(0);
    } catch (const CHTMLException& e) {
        AfxMessageBox(e.what(), MB_ICONEXCLAMATION);
        AbandonParse();
        throw;
    } catch (...) {
        AbandonParse();
        throw;
    }
    EndParse();
}

void CHTMLParser::Init(CHTMLDocument* document, CHTMLAnchorMap* anchors, const char* text, int length)
{
    // The text is not copied: the caller's buffer has to stay in place until the parse ends.
    m_text = reinterpret_cast<const unsigned char*>(text);
    m_length = text ? length : 0;
    m_pos = 0;
    m_pushedCount = 0;
    m_document = document;
    m_anchors = anchors;
    // Finished blocks go to m_list, which starts out as the document itself.
    m_list = document;
    m_link.Clear();
    m_inLink = false;
    // Ids are counted up before use, so the first link gets 1 and 0 stays free to mean no link.
    m_linkCounter = 0;
    m_alignment = 1;
    m_inlineFlags = 0;
    m_verticalPosition = 0;
    m_baseFontSize = 3;
    m_form = nullptr;
    m_nesting = 0;
    m_styles.clear();
    // Room for as many styles as PushStyle admits, so that its pushes need not move the styles
    // already there.
    m_styles.reserve(kMaxStyles);
    CHTMLTextStyle base;
    base.m_face = document->GetFace();
    base.m_color = document->GetTextColor();
    base.m_flags = document->GetDefaultStyleFlags();
    base.SetRelativeSize(document, 12);
    m_styles.push_back(base);
    NewBlock(0);
}

void CHTMLParser::EndParse()
{
    m_attributes.RemoveAll();
    if (m_block)
        m_document->AddBlock(std::move(m_block));
    m_styles.clear();
    m_link.Clear();
}

void CHTMLParser::AbandonParse()
{
    // Constructs left open by the exception took their blocks with them:
    // no anchor may stand at one of those.
    EndParse();
    if (m_anchors)
        m_anchors->clear();
}

// Counts rather than flags, because constructs nest: a DIV inside a CENTER raises the end tags to
// 2, and closing the inner one leaves 1, so the outer one can still be closed. Every raise needs
// its matching drop.
void CHTMLParser::Open(std::initializer_list<int32_t> tokens, int by)
{
    for (int32_t t : tokens)
        m_open[t] += by;
}

// --- The open block ---------------------------------------------------------

void CHTMLParser::FinishBlock()
{
    if (m_block)
        m_list->AddBlock(std::move(m_block));
}

void CHTMLParser::NewBlock(int level)
{
    NewBlock(level, m_alignment);
}

// A block still open here is destroyed with its text. Callers that want to keep it call
// FinishBlock first, which leaves m_block null.
void CHTMLParser::NewBlock(int level, int alignment)
{
    m_block = std::make_unique<CSection>(level, TopStyle(), m_link, alignment, m_inlineFlags);
    // The constructor is given the inline flags but not the vertical position, so a SUB or SUP
    // still in force has to be applied separately.
    if (m_verticalPosition != 0)
        Restyle();
}

void CHTMLParser::ReplaceBlock(int level, const CHTMLTextStyle& style)
{
    // Anchors named in the dropped block stand at the one that replaces it,
    // so that no anchor is left at a block the page no longer holds.
    std::unique_ptr<CSection> dropped = std::move(m_block);
    // The old block lives on in dropped until the return, so the new one cannot be given the same
    // address and the comparison below is unambiguous.
    m_block = std::make_unique<CSection>(level, style, m_link, m_alignment, m_inlineFlags);
    if (!dropped || !m_anchors)
        return;
    for (auto& entry : *m_anchors)
        if (entry.second == dropped.get())
            entry.second = m_block.get();
}

void CHTMLParser::Restyle()
{
    if (m_block)
        m_block->SetStyle(m_document, TopStyle(), m_inlineFlags, m_verticalPosition);
}

// Does nothing outside a link, so a stray end tag pops no style. The link is cleared and the style
// popped before SetLink, which hands the open block the empty link and the style now on top.
void CHTMLParser::EndLink()
{
    if (!m_inLink)
        return;
    m_link.Clear();
    m_inLink = false;
    PopStyle();
    if (m_block)
        m_block->SetLink(0, m_document, m_link, TopStyle(), m_inlineFlags, m_verticalPosition);
}

int CHTMLParser::ParseAlign(int current) const
{
    CHTMLAttribute a;
    if (!m_attributes.Find(TOKEN_ALIGN, &a))
        return current;
    return AlignmentOf(a.text, current);
}

bool CHTMLParser::PushStyle()
{
    if (static_cast<int>(m_styles.size()) >= kMaxStyles)
        return false;
    CHTMLTextStyle copy(TopStyle());
    m_styles.push_back(copy);
    return true;
}

// The bottom style is the page's base style and is kept however many end tags come, so there is a
// style left for TopStyle.
void CHTMLParser::PopStyle()
{
    if (m_styles.size() > 1)
        m_styles.pop_back();
}

void CHTMLParser::PopStylesTo(int depth)
{
    while (StyleDepth() > depth && m_styles.size() > 1)
        m_styles.pop_back();
}

void CHTMLParser::AddLinkWindow(const CString& url, WORD id)
{
    if (IHTMLPageWindow* window = m_document->GetPageWindow())
        window->AddLinkWindow(url, id);
}

// --- The body loop ----------------------------------------------------------

void CHTMLParser::ParseBody(int level)
{
    // Each handler has to move past its own tag and leave m_token at the next unhandled one; a
    // handler that did not would keep this loop on the same tag forever.
    while (m_token != TOKEN_END_OF_INPUT && m_token != TAG_END_BODY) {
        switch (m_token) {
        case TAG_TITLE:
        case TAG_BODY:
        case TAG_HR:
        case TAG_BASE:
        case TAG_OL:
        case TAG_UL:
        case TAG_DIR:
        case TAG_MENU:
        case TAG_DL:
        case TAG_BLOCKQUOTE:
        case TAG_CENTER:
        case TAG_DIV:
            ParseBodyTag(level);
            break;
        case TAG_P: case TAG_END_P: case TAG_B: case TAG_I: case TAG_END_B: case TAG_END_I: case TAG_BR:
        case TAG_H: case TAG_END_H: case TAG_EM: case TAG_END_EM: case TAG_STRONG: case TAG_END_STRONG:
        case TAG_U: case TAG_END_U: case TAG_CITE: case TAG_END_CITE: case TAG_VAR: case TAG_END_VAR:
        case TAG_TT: case TAG_CODE: case TAG_KBD: case TAG_SAMP: case TAG_END_TT: case TAG_END_CODE:
        case TAG_END_KBD: case TAG_END_SAMP: case TAG_ADDRESS: case TAG_END_ADDRESS: case TAG_PRE: case TAG_IMG:
        case TAG_A: case TAG_END_A: case TOKEN_TEXT: case TAG_TABLE: case TAG_INPUT: case TAG_FORM:
        case TAG_END_FORM: case TAG_TEXTAREA: case TAG_END_TEXTAREA: case TAG_SELECT: case TAG_FONT:
        case TAG_END_FONT: case TAG_BASEFONT: case TAG_SUB: case TAG_END_SUB: case TAG_SUP: case TAG_END_SUP:
        case TAG_BIG: case TAG_END_BIG: case TAG_SMALL: case TAG_END_SMALL: case TAG_MAP: case TAG_PAGE:
        case TAG_SCRIPT: case TAG_S: case TAG_END_S: case TAG_STRIKE: case TAG_END_STRIKE:
            ParseInline(level);
            break;
        default:
            // An end tag that some enclosing construct waits for is left unread, so that the
            // construct can see and consume it itself. Other tokens, such as an end-DIV with no
            // DIV open, are skipped.
            if (IsOpen(m_token))
                return;
            NextToken();
            break;
        }
    }
    NextToken();
}

void CHTMLParser::ParseBodyTag(int level)
{
    switch (m_token) {
    case TAG_TITLE: {
        CString title;
        NextToken();
        // The title is joined from consecutive text tokens. The first other token ends it and is
        // left to the body loop.
        while (m_token == TOKEN_TEXT) {
            title += m_tokenText;
            NextToken();
        }
        m_document->SetTitle(title);
        return;
    }
    case TAG_BODY:
        // BODY's attributes count only until a block has been added to the list; after that the
        // tag is skipped. The open block was built before the text colour was known, so it is
        // replaced by one made with the updated style.
        if (m_list->GetBlockCount() == 0) {
            CHTMLAttribute a;
            COLORREF color = 0;
            if (m_attributes.Find(TOKEN_TEXT, &a) && ParseHTMLColor(a.text, &color)) {
                TopStyle().m_color = color;
                m_document->SetTextColor(color);
            }
            if (m_attributes.Find(TOKEN_LINK, &a) && ParseHTMLColor(a.text, &color))
                m_document->SetLinkColor(color);
            if (m_attributes.Find(TOKEN_BGCOLOR, &a) && ParseHTMLColor(a.text, &color))
                m_document->SetBackgroundColor(color);
            if (m_attributes.Find(TOKEN_BACKGROUND, &a))
                m_document->SetBackgroundImage(a.text);
            ReplaceBlock(level, m_styles.front());
        }
        NextToken();
        return;
    case TAG_HR:
        // The text before the rule has to enter the list first to stand above it. No block is
        // opened afterwards: the next text, picture or control makes its own.
        FinishBlock();
        m_list->AddBlock(std::make_unique<CHorzLine>(m_attributes));
        NextToken();
        return;
    case TAG_BASE: {
        CHTMLAttribute a;
        if (m_attributes.Find(TOKEN_HREF, &a))
            m_baseHref = a.text;
        if (m_attributes.Find(TOKEN_TARGET, &a))
            m_baseTarget = a.text;
        NextToken();
        return;
    }
    case TAG_CENTER:
    case TAG_DIV:
        ParseCentered(level);
        return;
    default:  // the lists and BLOCKQUOTE
        if (m_nesting >= kMaxNesting) {
            NextToken();
            return;
        }
        if (m_token == TAG_BLOCKQUOTE)
            FinishBlock();
        ParseList(1, m_token);
        // Consumed only if it is a list's end tag. ParseList may also have stopped at the end of
        // input or at an outer construct's end tag, which the callers still need.
        if (IsListEnd(m_token))
            NextToken();
        return;
    }
}

void CHTMLParser::ParseCentered(int level)
{
    // Each level recurses through ParseBody, so the limit bounds the stack depth. Beyond it only
    // the tag is dropped; its contents are read as part of the enclosing construct.
    if (m_nesting >= kMaxNesting) {
        NextToken();
        return;
    }
    FinishBlock();
    const int saved = m_alignment;
    // Read before NextToken, while m_attributes still belong to this tag. A DIV without a usable
    // ALIGN keeps the surrounding alignment.
    m_alignment = m_token == TAG_CENTER ? 2 : ParseAlign(m_alignment);
    NewBlock(level);
    NextToken();
    ++m_nesting;
    // Both end tags are raised whichever tag opened the construct, so an end-DIV also closes a
    // CENTER and the reverse.
    Open({TAG_END_CENTER, TAG_END_DIV}, 1);
    ParseBody(level);
    Open({TAG_END_CENTER, TAG_END_DIV}, -1);
    --m_nesting;
    // A block takes its alignment when it is made. The inner one is therefore handed over first,
    // and the text that follows gets a new block with the saved alignment.
    FinishBlock();
    m_alignment = saved;
    NewBlock(level);
    if (m_token == TAG_END_CENTER || m_token == TAG_END_DIV)
        NextToken();
}

void CHTMLParser::ParseInline(int level)
{
    switch (m_token) {
    case TAG_P:
    case TAG_END_P:
        ParseParagraph(level);
        return;
    case TAG_B: case TAG_STRONG: case TAG_END_B: case TAG_END_STRONG:
    case TAG_I: case TAG_EM: case TAG_CITE: case TAG_VAR:
    case TAG_END_I: case TAG_END_EM: case TAG_END_CITE: case TAG_END_VAR:
    case TAG_U: case TAG_END_U: case TAG_S: case TAG_STRIKE: case TAG_END_S: case TAG_END_STRIKE:
    case TAG_SUB: case TAG_END_SUB: case TAG_SUP: case TAG_END_SUP:
        SetInlineLook(m_token);
        Restyle();
        NextToken();
        return;
    case TAG_BR: {
        // The alignment comes from the block because a P or heading gives its ALIGN to its block
        // alone, not to m_alignment: after a centred P the line below the break stays centred. It
        // has to be asked before FinishBlock takes the block away.
        const int alignment = m_block ? m_block->EnsureText() : m_alignment;
        FinishBlock();
        NewBlock(level, alignment);
        m_block->SetClear(m_attributes);
        NextToken();
        return;
    }
    case TAG_H:
        ParseHeading(level);
        return;
    case TAG_END_H:
        if (StyleDepth() > 0) {
            FinishBlock();
            m_list->AddBlock(std::make_unique<CHeadingSpace>(m_headingLevel));
            PopStyle();
        }
        NextToken();
        return;
    case TAG_TT: case TAG_CODE: case TAG_KBD: case TAG_SAMP:
        // If the push is refused the text keeps the enclosing style; changing the top style then
        // would alter the text around it as well.
        if (PushStyle()) {
            TopStyle().m_face = m_document->GetFixedFace();
            TopStyle().SetRelativeSize(m_document, 10);
            TopStyle().m_fixedPitch = TRUE;
        }
        Restyle();
        NextToken();
        return;
    case TAG_END_TT: case TAG_END_CODE: case TAG_END_KBD: case TAG_END_SAMP:
    case TAG_END_FONT: case TAG_END_BIG: case TAG_END_SMALL:
        // These end tags share one stack and take off whatever style is on top, without checking
        // which tag pushed it.
        PopStyle();
        Restyle();
        NextToken();
        return;
    case TAG_ADDRESS:
        FinishBlock();
        PushStyle();
        // The italic is put in the style, not in m_inlineFlags, so an end-I inside the address
        // does not clear it there.
        TopStyle().m_flags |= HTML_ITALIC;
        NewBlock(level);
        NextToken();
        return;
    case TAG_END_ADDRESS:
        FinishBlock();
        PopStyle();
        NextToken();
        return;
    case TAG_PRE:
        ParsePre(level);
        return;
    case TAG_IMG:
        if (!m_block)
            NewBlock(level);
        m_block->AddImage(m_attributes);
        NextToken();
        return;
    case TAG_A:
        ParseAnchor(level);
        NextToken();
        return;
    case TAG_END_A:
        EndLink();
        NextToken();
        return;
    case TOKEN_TEXT:
        if (!m_block)
            NewBlock(level);
        m_block->AppendText(m_tokenText);
        NextToken();
        return;
    case TAG_TABLE:
        ParseTable(level);
        return;
    case TAG_INPUT:
    case TAG_SELECT:
    case TAG_TEXTAREA:
        ParseFormControl(level);
        return;
    case TAG_FORM:
        // The document owns the form and m_form only points to it. The end tag just forgets the
        // pointer, and a second FORM tag makes a new form current without closing the first.
        m_form = m_document->AddForm(std::make_unique<CHTMLForm>(m_document));
        NextToken();
        return;
    case TAG_END_FORM:
        m_form = nullptr;
        NextToken();
        return;
    case TAG_FONT:
    case TAG_BASEFONT:
        if (ParseFont(m_token))
            Restyle();
        NextToken();
        return;
    case TAG_BIG:
    case TAG_SMALL:
        if (ParseBigSmall(m_token))
            Restyle();
        NextToken();
        return;
    case TAG_MAP:
        ParseMap();
        return;
    case TAG_PAGE:
        FinishBlock();
        m_list->AddBlock(std::make_unique<CPage>());
        NextToken();
        return;
    case TAG_SCRIPT:
        ParseScript();
        return;
    default:  // end-TEXTAREA
        NextToken();
        return;
    }
}

void CHTMLParser::SetInlineLook(int32_t token)
{
    // The flags are not counted: an end tag clears its flag whatever came before.
    switch (token) {
    case TAG_B: case TAG_STRONG: m_inlineFlags |= HTML_BOLD; break;
    case TAG_END_B: case TAG_END_STRONG: m_inlineFlags &= ~HTML_BOLD; break;
    case TAG_I: case TAG_EM: case TAG_CITE: case TAG_VAR: m_inlineFlags |= HTML_ITALIC; break;
    case TAG_END_I: case TAG_END_EM: case TAG_END_CITE: case TAG_END_VAR: m_inlineFlags &= ~HTML_ITALIC; break;
    case TAG_U: m_inlineFlags |= HTML_UNDERLINE; break;
    case TAG_END_U: m_inlineFlags &= ~HTML_UNDERLINE; break;
    case TAG_S: case TAG_STRIKE: m_inlineFlags |= HTML_STRIKEOUT; break;
    case TAG_END_S: case TAG_END_STRIKE: m_inlineFlags &= ~HTML_STRIKEOUT; break;
    // SUB and SUP share one value, so they do not nest: the later one wins, and the end tag of
    // either returns to the normal line.
    case TAG_SUB: m_verticalPosition = 1; break;
    case TAG_SUP: m_verticalPosition = 2; break;
    default: m_verticalPosition = 0; break;
    }
}

void CHTMLParser::ParseParagraph(int level)
{
    FinishBlock();
    m_list->AddBlock(std::make_unique<CParagraphSpace>());
    SkipWhite();
    // The ALIGN goes to this paragraph's block only; m_alignment stays as it was for the next one.
    // An end-P falls back to m_alignment.
    int alignment = m_token == TAG_END_P ? m_alignment : ParseAlign(m_alignment);
    NextToken();
    // A run of P and end-P tags makes a single space, and its last P decides the alignment. With
    // m_alignment at 1, ALIGN=RIGHT gives 3, a following end-P leaves it at 3 and a following
    // plain P sets it back to 1. White space is skipped before each read so that blanks between
    // the tags do not end the run.
    while (m_token == TAG_P || m_token == TAG_END_P) {
        if (m_token == TAG_P)
            alignment = ParseAlign(m_alignment);
        SkipWhite();
        NextToken();
    }
    NewBlock(level, alignment);
}

void CHTMLParser::ParseHeading(int level)
{
    // The room is checked first so that the push below cannot be refused; without room the
    // heading's text runs on in the open block. The style is pushed before NewBlock because the
    // block copies in the top style as it is made. Level 1 gets size 24 and bold, level 0 size 12
    // without bold.
    if (static_cast<int>(m_styles.size()) < kMaxStyles) {
        FinishBlock();
        PushStyle();
        const int headingLevel = m_headingLevel;
        TopStyle().SetRelativeSize(m_document, kHeadingSizes[headingLevel]);
        if (headingLevel > 0)
            TopStyle().m_flags |= HTML_BOLD;
        m_list->AddBlock(std::make_unique<CHeadingSpace>(headingLevel));
        NewBlock(level, ParseAlign(m_alignment));
    }
    NextToken();
}

void CHTMLParser::ParseAnchor(int level)
{
    // Attributes are taken in the order written, so one tag can both start a link and name an
    // anchor.
    for (const CHTMLAttribute& a : m_attributes) {
        if (a.token == TOKEN_HREF) {
            // Links do not nest: an HREF ends the link before it. An empty HREF does only that,
            // and takes no id.
            EndLink();
            if (a.text.IsEmpty())
                continue;
            m_inLink = true;
            ++m_linkCounter;
            CHTMLAttribute reg;
            CString url = a.text;
            CString target;
            const bool hasReg = m_attributes.Find(TOKEN_REG, &reg);
            if (hasReg) {
                // A setting stored under the REG name replaces the HREF, which serves as the
                // fallback when the setting is empty. With REG present, TARGET is ignored in
                // either case.
                const CString stored = theProfile().GetProfileString("Online", reg.text, "");
                if (!stored.IsEmpty())
                    url = stored;
            }
            CHTMLAttribute t;
            if (!hasReg && m_attributes.Find(TOKEN_TARGET, &t))
                target = t.text;
            m_link.Set(url, target, m_linkCounter);
            // A refused push styles the top style in place.
            PushStyle();
            TopStyle().m_flags |= HTML_UNDERLINE;
            TopStyle().m_color = m_document->GetLinkColor();
            // The window gets the same address and id as m_link, so that the focus can be matched
            // to the link's text.
            AddLinkWindow(url, m_linkCounter);
            if (m_block)
                m_block->SetLink(TOKEN_HREF, m_document, m_link, TopStyle(), m_inlineFlags, m_verticalPosition);
        } else if (a.token == TOKEN_NAME && !a.text.IsEmpty()) {
            // An anchor points at a block, so one has to exist. The pointer stays good when
            // FinishBlock hands the block over, since only its ownership moves.
            if (!m_block)
                NewBlock(level);
            if (m_anchors) {
                // Names are stored in upper case, so names differing only in case are one anchor,
                // and the last one read wins.
                CString name = a.text;
                name.MakeUpper();
                (*m_anchors)[name] = m_block.get();
            }
        }
    }
}

void CHTMLParser::ParseFormControl(int level)
{
    const int32_t token = m_token;
    if (!m_block)
        NewBlock(level);
    // A control outside any form gets a form of its own, which stays current for the controls
    // after it until a FORM or end-FORM tag.
    if (!m_form)
        m_form = m_document->AddForm(std::make_unique<CHTMLForm>(m_document));
    CFormControl* control =
        m_factory ? m_factory->AddFormControl(*m_block, token, m_document, m_attributes, m_link, m_form) : nullptr;
    // Without a factory the control is null, yet the options or text are still read, because that
    // content belongs to the control and not to the page's text.
    if (token == TAG_SELECT) {
        ParseSelectOptions(control);
    } else if (token == TAG_TEXTAREA) {
        ParseTextArea(control);
    } else {
        NextToken();
    }
}
