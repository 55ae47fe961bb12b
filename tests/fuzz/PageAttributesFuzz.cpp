// Fuzz target: the attribute values of a page's AREA, IMG and HR tags as the
// engine reads them (shapes and coordinates of image-map areas, colours,
// sizes and names), then the areas hit-tested.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "html/HTMLColor.h"
#include "html/HTMLImage.h"
#include "html/HTMLImageMap.h"
#include "html/HorzLine.h"

namespace {

// The input as attribute values: fields cut at NUL bytes; the first byte of
// each field picks the attribute and the rest is its text. The number is
// read from the text as the page reader would.
CHTMLAttributeList AttributesOf(const uint8_t* data, size_t size)
{
    static const int32_t kTokens[] = {TOKEN_HREF,  TOKEN_NOHREF, TOKEN_TARGET, TOKEN_SHAPE,  TOKEN_COORDS,
                                      TOKEN_SRC,   TOKEN_ALT,    TOKEN_ALIGN,  TOKEN_WIDTH,  TOKEN_HEIGHT,
                                      TOKEN_HSPACE, TOKEN_USEMAP, TOKEN_TRANSPCOLOR, TOKEN_SIZE, TOKEN_COLOR};
    CHTMLAttributeList list;
    size_t i = 0;
    while (i < size) {
        size_t end = i;
        while (end < size && data[end] != 0)
            ++end;
        if (end > i) {
            const int32_t token = kTokens[data[i] % (sizeof(kTokens) / sizeof(kTokens[0]))];
            const std::string text(reinterpret_cast<const char*>(data + i + 1), end - i - 1);
            list.Add(token, static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)), CString(text));
        }
        i = end + 1;
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CHTMLAttributeList attributes = AttributesOf(data, size);
    WORD counter = 0;
    CHTMLImageMap map("M");
    map.AddArea(attributes, &counter);
    map.AddArea(attributes, &counter);
    CHTMLLinkInfo link;
    for (int x = -2; x < 300; x += 37)
        for (int y = -2; y < 300; y += 41)
            map.HitTest(x, y, &link);

    const CHTMLImage image(0, attributes);
    const CHorzLine rule(attributes);
    int x1 = 0;
    int x2 = 0;
    rule.GetSpan(0, 600, &x1, &x2);
    for (const CHTMLAttribute& a : attributes) {
        COLORREF color = 0;
        ParseHTMLColor(a.text, &color);
    }
    return 0;
}
