/*
 * Translates the words of page markup into numbers: tag and attribute names into tokens, entity
 * names into character codes, and font sizes 1 to 7 into relative sizes and back. The tables are
 * constant and the functions keep no state, so they can be called in any order. Tags and
 * attributes are matched in separate tables, so FORM gives TAG_FORM as a tag but TOKEN_FORM as an
 * attribute. A name that is not found gives an unknown token or -1, which the caller has to check
 * for.
 */
#include "html/HTMLTokenTables.h"

namespace {

// One row answers for both the start and the end tag. The name must be in upper case, as the
// lookup does not convert it. SELECTED is the odd row: it gives the same token here as in the
// attribute table.
struct TagName {
    const char* name;
    int32_t open;
    int32_t end;  // -1: the tag has no end token
};

// The first 48 have end tokens.
constexpr TagName kTags[] = {
    {"HTML", TAG_HTML, TAG_END_HTML},
    {"TITLE", TAG_TITLE, TAG_END_TITLE},
    {"BODY", TAG_BODY, TAG_END_BODY},
    {"HEAD", TAG_HEAD, TAG_END_HEAD},
    {"B", TAG_B, TAG_END_B},
    {"I", TAG_I, TAG_END_I},
    {"H", TAG_H, TAG_END_H},
    {"EM", TAG_EM, TAG_END_EM},
    {"STRONG", TAG_STRONG, TAG_END_STRONG},
    {"U", TAG_U, TAG_END_U},
    {"CITE", TAG_CITE, TAG_END_CITE},
    {"VAR", TAG_VAR, TAG_END_VAR},
    {"TT", TAG_TT, TAG_END_TT},
    {"CODE", TAG_CODE, TAG_END_CODE},
    {"KBD", TAG_KBD, TAG_END_KBD},
    {"SAMP", TAG_SAMP, TAG_END_SAMP},
    {"OL", TAG_OL, TAG_END_OL},
    {"UL", TAG_UL, TAG_END_UL},
    {"DIR", TAG_DIR, TAG_END_DIR},
    {"MENU", TAG_MENU, TAG_END_MENU},
    {"DL", TAG_DL, TAG_END_DL},
    {"A", TAG_A, TAG_END_A},
    {"ADDRESS", TAG_ADDRESS, TAG_END_ADDRESS},
    {"BLOCKQUOTE", TAG_BLOCKQUOTE, TAG_END_BLOCKQUOTE},
    {"PRE", TAG_PRE, TAG_END_PRE},
    {"CENTER", TAG_CENTER, TAG_END_CENTER},
    {"TABLE", TAG_TABLE, TAG_END_TABLE},
    {"TD", TAG_TD, TAG_END_TD},
    {"TH", TAG_TH, TAG_END_TH},
    {"CAPTION", TAG_CAPTION, TAG_END_CAPTION},
    {"FORM", TAG_FORM, TAG_END_FORM},
    {"TEXTAREA", TAG_TEXTAREA, TAG_END_TEXTAREA},
    {"SELECT", TAG_SELECT, TAG_END_SELECT},
    {"OPTION", TAG_OPTION, TAG_END_OPTION},
    {"FONT", TAG_FONT, TAG_END_FONT},
    {"SUB", TAG_SUB, TAG_END_SUB},
    {"SUP", TAG_SUP, TAG_END_SUP},
    {"BIG", TAG_BIG, TAG_END_BIG},
    {"SMALL", TAG_SMALL, TAG_END_SMALL},
    {"P", TAG_P, TAG_END_P},
    {"MAP", TAG_MAP, TAG_END_MAP},
    {"FRAMESET", TAG_FRAMESET, TAG_END_FRAMESET},
    {"NOFRAMES", TAG_NOFRAMES, TAG_END_NOFRAMES},
    {"SCRIPT", TAG_SCRIPT, TAG_END_SCRIPT},
    {"DIV", TAG_DIV, TAG_END_DIV},
    {"S", TAG_S, TAG_END_S},
    {"STRIKE", TAG_STRIKE, TAG_END_STRIKE},
    {"TR", TAG_TR, TAG_END_TR},
    {"LI", TAG_LI, -1},
    {"BR", TAG_BR, -1},
    {"HR", TAG_HR, -1},
    {"DD", TAG_DD, -1},
    {"DT", TAG_DT, -1},
    {"IMG", TAG_IMG, -1},
    {"BASE", TAG_BASE, -1},
    {"BUTTON", TAG_BUTTON, -1},
    {"INPUT", TAG_INPUT, -1},
    {"SELECTED", TOKEN_SELECTED, -1},
    {"BASEFONT", TAG_BASEFONT, -1},
    {"AREA", TAG_AREA, -1},
    {"FRAME", TAG_FRAME, -1},
    {"PAGE", TAG_PAGE, -1},
};

// Besides true attribute names the table holds words that occur as attribute values, such as
// CHECKBOX and RADIO for TYPE, so the same lookup serves both.
struct AttributeName {
    const char* name;
    int32_t token;
};

// VALUE stands twice, as it always has; the first one answers.
constexpr AttributeName kAttributes[] = {
    {"HREF", TOKEN_HREF},
    {"NAME", TOKEN_NAME},
    {"SRC", TOKEN_SRC},
    {"ALT", TOKEN_ALT},
    {"ALIGN", TOKEN_ALIGN},
    {"TEXT", TOKEN_TEXT},
    {"BGCOLOR", TOKEN_BGCOLOR},
    {"LINK", TOKEN_LINK},
    {"BACKGROUND", TOKEN_BACKGROUND},
    {"COLSPAN", TOKEN_COLSPAN},
    {"ROWSPAN", TOKEN_ROWSPAN},
    {"BORDER", TOKEN_BORDER},
    {"CELLPADDING", TOKEN_CELLPADDING},
    {"CELLSPACING", TOKEN_CELLSPACING},
    {"VALIGN", TOKEN_VALIGN},
    {"WIDTH", TOKEN_WIDTH},
    {"START", TOKEN_START},
    {"VALUE", TOKEN_VALUE},
    {"TYPE", TOKEN_TYPE},
    {"CHECKBOX", TOKEN_CHECKBOX},
    {"RADIO", TOKEN_RADIO},
    {"METHOD", TOKEN_METHOD},
    {"ACTION", TOKEN_ACTION},
    {"CHECKED", TOKEN_CHECKED},
    {"SIZE", TOKEN_SIZE},
    {"MAXLENGTH", TOKEN_MAXLENGTH},
    {"COLS", TOKEN_COLS},
    {"ROWS", TOKEN_ROWS},
    {"MULTIPLE", TOKEN_MULTIPLE},
    {"VALUE", TOKEN_VALUE},
    {"SELECTED", TOKEN_SELECTED},
    {"FACE", TOKEN_FACE},
    {"COLOR", TOKEN_COLOR},
    {"TRANSP", TOKEN_TRANSP},
    {"CLEAR", TOKEN_CLEAR},
    {"ISMAP", TOKEN_ISMAP},
    {"BORDERCOLOR", TOKEN_BORDERCOLOR},
    {"USEMAP", TOKEN_USEMAP},
    {"SHAPE", TOKEN_SHAPE},
    {"COORDS", TOKEN_COORDS},
    {"NOHREF", TOKEN_NOHREF},
    {"HEIGHT", TOKEN_HEIGHT},
    {"PLAIN", TOKEN_PLAIN},
    {"TARGET", TOKEN_TARGET},
    {"NORESIZE", TOKEN_NORESIZE},
    {"SCROLLING", TOKEN_SCROLLING},
    {"HSPACE", TOKEN_HSPACE},
    {"LANGUAGE", TOKEN_LANGUAGE},
    {"FRAMEBORDER", TOKEN_FRAMEBORDER},
    {"MARGINWIDTH", TOKEN_MARGINWIDTH},
    {"MARGINHEIGHT", TOKEN_MARGINHEIGHT},
    {"FORM", TOKEN_FORM},
    {"FIELD", TOKEN_FIELD},
    {"COPY", TOKEN_COPY},
    {"INDEX", TOKEN_INDEX},
    {"SCRIPT", TOKEN_SCRIPT},
    {"CHILDFORM", TOKEN_CHILDFORM},
    {"ROCOLOR", TOKEN_ROCOLOR},
    {"ROLLOVER", TOKEN_ROLLOVER},
    {"DISABLE", TOKEN_DISABLE},
    {"FOCUS", TOKEN_FOCUS},
    {"SETFOCUS", TOKEN_SETFOCUS},
    {"TRANSPCOLOR", TOKEN_TRANSPCOLOR},
    {"REG", TOKEN_REG},
    {"DISABLED", TOKEN_DISABLED},
};

// The first five stand for themselves; from nbsp on the rows are the
// characters 0xA0 to 0xFF in order, with no name for 0xD7 and 0xF7.
constexpr const char* kEntities[] = {
    "amp",    "lt",     "gt",     "quot",   "trade",  "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",
    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",
    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",
    "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",
    "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "",       "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",
    "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve",
    "oacute", "ocirc",  "otilde", "ouml",   "",       "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute",
    "thorn",  "yuml",
};
// Five names with codes of their own plus the 96 characters 0xA0 to 0xFF make 101. LookupEntity
// computes a code from the row number, so a row added or removed in the middle would shift all
// that follow. The assertion checks the count but not the order.
static_assert(sizeof kEntities / sizeof *kEntities == 101);

// Codes for the first five rows of kEntities, in the same order. They lie outside the run from
// 0xA0 and cannot be computed from the row number; trade, for one, gives 0x99.
constexpr int kFirstEntities[] = {'&', '<', '>', '"', 0x99};

// Entry n - 1 belongs to HTML size n. Size 3 is 12 twelfths, the base size itself. The values are
// all different, so RelativeToFontSize has one answer at most.
constexpr int kFontSizes[] = {8, 10, 12, 14, 18, 24, 36};

}  // namespace

// Scans kTags for the name and picks the open or end token from the row found. A start tag and its
// end tag thus come from one row and cannot drift apart.
int32_t LookupTagToken(const CString& upperName, bool endTag)
{
    for (const TagName& t : kTags) {
        if (upperName == t.name) {
            if (!endTag)
                return t.open;
            // The -1 mark must not leave this function: an end tag for BR gives TOKEN_UNKNOWN_TAG,
            // just like a name that is not in the table. This relies on real end tokens being 0 or
            // more.
            return t.end >= 0 ? t.end : TOKEN_UNKNOWN_TAG;
        }
    }
    return TOKEN_UNKNOWN_TAG;
}

// Returns at the first match, so where a name is repeated the later row is never reached.
int32_t LookupAttributeToken(const CString& upperName)
{
    for (const AttributeName& a : kAttributes)
        if (upperName == a.name)
            return a.token;
    return TOKEN_UNKNOWN_ATTRIBUTE;
}

// Expects the bare name: with the ampersand or semicolon still attached it matches no row. Case
// matters, since Eacute and eacute are different characters.
int LookupEntity(const CString& name)
{
    // The rows for 0xD7 and 0xF7 have no name and must not answer a lookup, so an empty name is
    // turned away before the search.
    if (name.IsEmpty())
        return -1;
    for (int i = 0; i < static_cast<int>(sizeof kEntities / sizeof *kEntities); ++i) {
        // Row 5, nbsp, gives 160, which is 0xA0, and the last row, 100, gives 255. For example,
        // copy in row 14 gives 169.
        if (name == kEntities[i])
            return i < 5 ? kFirstEntities[i] : i + 155;
    }
    return -1;
}

// Sizes out of range are clamped first, which also keeps the index inside the table: 0 gives 8 and
// 9 gives 36.
int FontSizeToRelative(int htmlSize)
{
    if (htmlSize < 1)
        htmlSize = 1;
    if (htmlSize > 7)
        htmlSize = 7;
    return kFontSizes[htmlSize - 1];
}

// Only exact values count, with no rounding to the nearest: 14 gives 4, while 13 gives 0.
int RelativeToFontSize(int relativeSize)
{
    for (int i = 0; i < 7; ++i)
        if (kFontSizes[i] == relativeSize)
            return i + 1;
    return 0;
}
