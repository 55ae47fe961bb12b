/*
 * Resolves a framework string in two steps: the program's own string table first, then a small
 * fixed table of English texts searched by id. A program can so reword or translate one of them
 * just by defining its id.
 */
#include "platform/framework/FrameworkIds.h"
#include "platform/window/ResourceTables.h"

namespace {

struct BuiltIn {
    UINT id;
    const char* text;
};

const BuiltIn kBuiltIn[] = {
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDS_UNTITLED, "Untitled"},
    {AFX_IDS_SAVEFILECOPY, "Save a Copy"},
    {AFX_IDS_MRU_EMPTY, "Recent File"},
    {AFX_IDS_ONEPAGE, "&One Page"},
    {AFX_IDS_TWOPAGE, "&Two Page"},
    {AFX_IDS_PREVIEWPAGEDESC, "Page %d"},
    {AFX_IDS_PREVIEWPAGESDESC, "Pages %d-%d"},
    {AFX_IDS_PRINTING, "Printing"},
    {AFX_IDS_PRINTPAGENUM, "Page %d"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_COMMAND_FAILURE, "Command failed."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_NO_PRINTER,
     "No printers are installed. To install a printer, add one in the system's printer settings."},
};

}  // namespace

CString FrameworkString(UINT id)
{
    CString text;
    if (LoadStringResource(id, text))
        return text;
    for (const BuiltIn& b : kBuiltIn) {
        if (b.id == id)
            return b.text;
    }
    // An id found in neither place gives an empty string, which the caller can't tell from an
    // empty text.
    return CString();
}
