// The page reader: turns the text the page directives left into the
// document model in one pass, with one character of look-ahead and one
// pushed back. Unknown tags and attributes are read and dropped; the one
// error is a declaration or comment running to the end of the text.
//
// Which end tag closes which construct follows counters of open end
// tokens: a construct opens the tokens that end it, and a block loop that
// meets a token some enclosing construct has open stops there and leaves
// it to that construct.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "html/HTMLAttributes.h"
#include "html/HTMLLinkInfo.h"
#include "html/HTMLTextStyle.h"
#include "html/HTMLTokens.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFormControl;
class CHTMLDocument;
class CHTMLForm;
class CHTMLTable;
class CHTMLTableRowArray;
class CSection;
class CSectionBase;
class CSectionList;
class IHTMLControlFactory;

// Anchor names (upper-cased) of a page and the blocks they stand at.
using CHTMLAnchorMap = std::map<CString, CSectionBase*>;

// Thrown by value, caught by reference.
class CHTMLException : public std::exception {
public:
    explicit CHTMLException(const char* message) : m_message(message) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    BOOL GetErrorMessage(CString& out) const
    {
        out = m_message;
        return TRUE;
    }

private:
    CString m_message;
};

class CHTMLParser {
public:
    static constexpr int kMaxStyles = 25;
    static constexpr int kMaxTagName = 150;
    static constexpr int kMaxTextRun = 100;
    // Tables, lists and centred or DIV sections nest this deep at most;
    // deeper ones are read as if their tags were not there.
    static constexpr int kMaxNesting = 16;
    static constexpr const char* kOpenCommentMessage = "Open Comment at End of HTML File";

    CHTMLParser();
    ~CHTMLParser();
    CHTMLParser(const CHTMLParser&) = delete;
    CHTMLParser& operator=(const CHTMLParser&) = delete;

    // Without a factory INPUT, SELECT and TEXTAREA make no controls (their
    // content is still read).
    void SetControlFactory(IHTMLControlFactory* factory) { m_factory = factory; }

    // Reads the text into the cleared document; anchors (may be null) get
    // the page's anchor names. Link windows are asked of the document's
    // page window. An open comment at the end is shown to the user and
    // thrown on, after the clean-up; the anchors are then emptied.
    void ParseBuffer(CHTMLDocument* document, CHTMLAnchorMap* anchors, const char* text, int length);

private:
    // Characters.
    void GetChar(bool throwAtEnd);
    int RawChar();
    void PushBack(int c, bool raw);
    void NextChar(bool throwAtEnd = false);
    void SkipComment();
    void SkipWhite();
    // Tokens.
    void NextToken();
    void NextText();
    void ParseTag();
    bool ParseAttribute(CHTMLAttribute* attribute);
    void ParseQuoted(CHTMLAttribute* attribute);
    void ParseNumber(CHTMLAttribute* attribute);
    void ParseBare(CHTMLAttribute* attribute);
    void ParseEntity(CString& out);
    bool ParseName(CString& name);
    // Blocks.
    void Init(CHTMLDocument* document, CHTMLAnchorMap* anchors, const char* text, int length);
    void EndParse();
    void AbandonParse();
    void ParseBody(int level);
    void ParseBodyTag(int level);
    void ParseInline(int level);
    void ParseList(int level, int32_t listToken);
    void ParseTable(int level);
    void ParseCentered(int level);
    void ParsePre(int level);
    void ParseTextArea(CFormControl* control);
    void ParseSelectOptions(CFormControl* control);
    void ParseMap();
    void ParseScript();
    bool ParseFont(int32_t token);
    bool ParseBigSmall(int32_t token);
    void ParseAnchor(int level);
    void ParseFormControl(int level);
    void ParseHeading(int level);
    void ParseParagraph(int level);

    // Block helpers.
    void FinishBlock();
    void NewBlock(int level);
    void NewBlock(int level, int alignment);
    void ReplaceBlock(int level, const CHTMLTextStyle& style);
    void SetInlineLook(int32_t token);
    static bool IsListEnd(int32_t token);
    void Restyle();
    void EndLink();
    int ParseAlign(int current) const;
    bool PushStyle();
    void PopStyle();
    void PopStylesTo(int depth);
    CHTMLTextStyle& TopStyle() { return m_styles.back(); }
    int StyleDepth() const { return static_cast<int>(m_styles.size()) - 1; }
    void AddLinkWindow(const CString& url, WORD id);
    void Open(std::initializer_list<int32_t> tokens, int by);
    bool IsOpen(int32_t token) const { return token >= 0 && token < TOKEN_COUNT && m_open[token] > 0; }

    // The source.
    const unsigned char* m_text = nullptr;
    int m_length = 0;
    int m_pos = 0;
    int m_ch = 0;
    int m_upper = 0;
    // Characters read ahead and given back, the last one first; raw ones
    // have not had their line break made one yet.
    static constexpr int kMaxPushed = 2;
    int m_pushed[kMaxPushed] = {};
    bool m_pushedRaw[kMaxPushed] = {};
    int m_pushedCount = 0;
    bool m_raw = false;
    bool m_preformatted = false;

    // The current token.
    int32_t m_token = TOKEN_END_OF_INPUT;
    CString m_tokenText;
    int m_headingLevel = 0;
    CHTMLAttributeList m_attributes;
    int m_open[TOKEN_COUNT] = {};

    // Where the blocks go.
    CHTMLDocument* m_document = nullptr;
    CHTMLAnchorMap* m_anchors = nullptr;
    CSectionList* m_list = nullptr;
    std::unique_ptr<CSection> m_block;
    IHTMLControlFactory* m_factory = nullptr;
    CHTMLForm* m_form = nullptr;
    int m_nesting = 0;

    // How new text looks.
    std::vector<CHTMLTextStyle> m_styles;
    int m_alignment = 1;
    int m_baseFontSize = 3;
    uint16_t m_inlineFlags = 0;
    int m_verticalPosition = 0;

    // Links.
    CHTMLLinkInfo m_link;
    bool m_inLink = false;
    WORD m_linkCounter = 0;
    CString m_baseHref;
    CString m_baseTarget;
};
