/*
 * Escapes text in one pass over the input, so the entities it writes are not escaped again; a null
 * text counts as empty.
 */
#include "output/ReportHtmlText.h"

CString EscapeHtmlText(const char* text)
{
    CString out;
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *p; break;
        }
    }
    return out;
}

CString EscapeHtmlCell(const char* text)
{
    return text && *text ? EscapeHtmlText(text) : CString("&nbsp;");
}
