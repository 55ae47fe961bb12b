/*
 * Scans the tag text directly and keeps nothing between calls, so each lookup starts again at the
 * tag's front and the first matching name wins. SkipTag and the value loop toggle on the same
 * double quotes.
 */
#include "html/DirectiveTags.h"

#include "core/TextHelpers.h"

namespace {

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool NameAt(const char* p, const char* name)
{
    for (; *name; ++p, ++name)
        if (Upper(*p) != Upper(*name))
            return false;
    // The name must end here too, so FIELD does not match FIELDS=1. Text that ends early already
    // failed above, as its NUL differs from the name's character.
    return *p == '\0' || *p == '>' || *p == ' ' || *p == '=';
}

}  // namespace

BOOL GetTagAttribute(CString& value, const char* tag, const char* name)
{
    value.Empty();
    if (!tag || !name || !*name)
        return FALSE;
    const char* p = tag;
    while (*p && *p != ' ' && *p != '>')
        ++p;
    const size_t nameLength = std::char_traits<char>::length(name);
    for (;;) {
        if (*p == '\0' || *p == '>')
            return FALSE;
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (NameAt(p, name))
            break;
        while (*p && *p != ' ' && *p != '>')
            ++p;
    }
    p += nameLength;
    if (*p != '=')
        return TRUE;
    ++p;
    bool quoted = false;
    for (; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            // Quotes are dropped wherever they stand: "US 1" in quotes gives US 1.
            continue;
        }
        if (!quoted && (*p == ' ' || *p == '>'))
            break;
        value += *p;
    }
    value.Trim();
    return TRUE;
}

const char* SkipTag(const char* text)
{
    bool quoted = false;
    for (; *text; ++text) {
        if (*text == '"')
            quoted = !quoted;
        else if (*text == '>' && !quoted)
            return text + 1;
    }
    return text;
}

void AppendFieldValue(CHTMLOutBuffer& output, CString& value, BOOL asMarkup)
{
    if (value.IsEmpty())
        return;
    if (!asMarkup) {
        // Ampersands go first; later, the "&lt;" made from "<" would become "&amp;lt;". The
        // caller's own string is changed.
        ReplaceAll(value, "&", "&amp;");
        ReplaceAll(value, "<", "&lt;");
        ReplaceAll(value, ">", "&gt;");
        ReplaceAll(value, "\"", "&quot;");
        ReplaceAll(value, "'", "&#39;");
    }
    output.Append(value);
}
