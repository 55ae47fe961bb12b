// One entry of a tax module's print list. The print manager owns it; it is
// valid until the list is cleared.
#pragma once

#include <cstdint>

class CTaxField;
class CTaxFormCopy;

// Kinds of print items. Form copies and HTML pages are drawn by the program;
// every other kind is drawn by the tax-form page printer.
enum PrintItemKind : uint16_t {
    PIK_FORMCOPY = 2,   // one form copy, drawn by the program's form painter
    PIK_HTMLPAGE = 4,   // a help-book page, laid out in a page window
    PIK_DETAILS = 8,    // the supporting details of one field
};

// Buffer size of CPrintItem::GetPageLink.
constexpr int32_t PRINT_LINK_SIZE = 256;

class CPrintItem {
public:
    // The copy the item is about: the printed copy, or the copy of the detailed field.
    virtual CTaxFormCopy* GetFormCopy() = 0;
    virtual uint16_t GetKind() = 0;
    // The field whose supporting details a PIK_DETAILS item prints.
    virtual CTaxField* GetField() = 0;
    // Pages 1 to the count; for the program-drawn kinds the count last set.
    virtual int32_t GetPageCount() = 0;
    // The detail list body of a PIK_DETAILS item (1 + 140 bytes a row) and its comment.
    virtual uint32_t GetDetailRows(const uint8_t** rows) = 0;
    virtual const char* GetDetailComment() = 0;
    // The copy drawn on every page of a PIK_FORMCOPY item.
    virtual CTaxFormCopy* GetPageFormCopy() = 0;
    // The program's page window of a PIK_HTMLPAGE item, as an opaque handle value.
    virtual uintptr_t GetPageWindow() = 0;
    virtual void SetPageWindow(uintptr_t window) = 0;
    virtual void SetPageCount(int32_t pages) = 0;
    // The help-book link of a PIK_HTMLPAGE item ("Tax Guide/prepcover.htm").
    virtual void GetPageLink(char* buffer, int32_t size) = 0;

protected:
    ~CPrintItem() = default;
};
