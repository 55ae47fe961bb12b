// Shared pieces of the page engine's tests: the fixed-metric test font
// (every character of an h-unit font is (h + 1) / 2 wide, descent h / 5),
// a document set up as the page window sets it, the calls a recording DC
// kept, and the gallery (tests/support/Gallery.h).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/HTMLAttributes.h"
#include "html/HTMLDocument.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/Gallery.h"

class HtmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTestFontMetrics(true);
        doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
        doc.EnableImages(TRUE);
    }
    void TearDown() override { SetTestFontMetrics(false); }

    CHTMLDocument doc;
};

// The calls of the given names, in their text form, in order.
inline std::vector<CString> CallsNamed(const CDC& dc, std::initializer_list<const char*> names)
{
    std::vector<CString> out;
    for (const CDrawCall& c : dc.RecordedCalls())
        for (const char* n : names)
            if (c.name == n)
                out.push_back(c.ToString());
    return out;
}

inline CHTMLAttributeList Attributes(std::initializer_list<CHTMLAttribute> list)
{
    CHTMLAttributeList out;
    for (const CHTMLAttribute& a : list)
        out.Add(a);
    return out;
}
