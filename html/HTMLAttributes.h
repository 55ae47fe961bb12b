// The attributes of one tag as the page reader hands them on: each with
// its token, its value read as a number and its value text.
#pragma once

#include <cstdint>
#include <vector>

#include "html/HTMLTokens.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct CHTMLAttribute {
    int32_t token = TOKEN_UNKNOWN_ATTRIBUTE;
    int32_t number = 0;
    CString text;
};

class CHTMLAttributeList {
public:
    void Add(int32_t token, int32_t number, const CString& text);
    void Add(const CHTMLAttribute& attribute) { m_items.push_back(attribute); }
    void RemoveAll() { m_items.clear(); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // The first attribute with the token; FALSE leaves out alone.
    BOOL Find(int32_t token, CHTMLAttribute* out) const;
    // FALSE for an index out of range.
    BOOL GetAt(int index, CHTMLAttribute* out) const;
    const CHTMLAttribute& operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<CHTMLAttribute> m_items;
};
