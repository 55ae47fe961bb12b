// Help-book pages for the windows of the printing layer (the print view's
// page items, the report window): every link goes through the help books'
// OpenLink, into the window given.
#pragma once

#include "output/TaxPrintView.h"

class CPrintPageLinks final : public IPrintPageLinks {
public:
    void OpenPageLink(const CString& link, CHTMLWnd* pageWindow) override;
};

extern CPrintPageLinks thePrintPageLinks;
