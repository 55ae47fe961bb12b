// The page directives: one left-to-right pass over a page's source before
// it is read, which keeps or drops text by nested conditions on the open
// return and writes field values, component versions and fixed words
// into it. Everything else is copied as it stands while the current
// condition holds; directives never reach the page reader.
#pragma once

#include <cstdint>
#include <vector>

#include "html/HTMLOutBuffer.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFormManager;
class CTaxField;
class CTaxFormCopy;
class CTaxModuleList;

class CHTMLPreprocessor {
public:
    CHTMLPreprocessor() { Reset(); }

    // No context; the condition stack back to its one true element.
    void Reset();
    // The page's context, filled right before each pass: the module list,
    // and the form manager and copy the page is bound to (each may be null).
    void SetContext(CTaxModuleList* modules, CFormManager* formManager, CTaxFormCopy* formCopy)
    {
        m_modules = modules;
        m_formManager = formManager;
        m_formCopy = formCopy;
    }
    // The condition stack is taken as Reset or the last pass left it.
    void Process(CString& output, const char* source);

    // References: "US1040.Name", "US1040.Line(2),3", "CAW2". TRUE with the
    // out pointers set; FALSE leaves them null.
    BOOL ResolveFormRef(const CString& reference, CTaxFormCopy** copy) const;
    BOOL ResolveFieldRef(const CString& reference, CTaxFormCopy** copy, CTaxField** field) const;

    int GetDepth() const { return static_cast<int>(m_conditions.size()); }

private:
    WORD Top() const { return m_conditions.back(); }
    void Push(BOOL condition) { m_conditions.push_back(condition ? 1 : 0); }
    void PushWithTop(BOOL condition) { Push(condition && Top()); }
    // Handles the directive at tag; FALSE when the text there is none.
    BOOL Directive(const char* tag, CHTMLOutBuffer& output);
    void If(const char* tag);
    void Else();
    void FormField(const char* tag, CHTMLOutBuffer& output);
    void Version(const char* tag, CHTMLOutBuffer& output);
    BOOL StatusCondition(const char* tag, const CString& status, BOOL* pushIt) const;
    // The form manager of a reference's module, or null.
    CFormManager* ManagerOf(const CString& upperReference) const;

    std::vector<WORD> m_conditions;
    CTaxModuleList* m_modules = nullptr;
    CFormManager* m_formManager = nullptr;
    CTaxFormCopy* m_formCopy = nullptr;
};
