// One FORM of a page: the group its controls find each other in, and
// their owner. A control outside any FORM joins a form of its own.
#pragma once

#include <memory>
#include <vector>

#include "html/FormControl.h"
#include "platform/gdi/DC.h"

class CHTMLDocument;

class CHTMLForm {
public:
    explicit CHTMLForm(CHTMLDocument* document) : m_document(document) {}
    // The controls go from the last to the first.
    ~CHTMLForm();
    CHTMLForm(const CHTMLForm&) = delete;
    CHTMLForm& operator=(const CHTMLForm&) = delete;

    // The form keeps the control, and the document lists it among all the
    // controls of the page.
    CFormControl* AddControl(std::unique_ptr<CFormControl> control);
    // Every control sizes its window for the DC, in order.
    void SizeControls(CDC* dc);

    CHTMLDocument* GetDocument() const { return m_document; }
    int GetControlCount() const { return static_cast<int>(m_controls.size()); }
    CFormControl* GetControl(int index) const { return m_controls[static_cast<size_t>(index)].get(); }

private:
    CHTMLDocument* m_document = nullptr;
    std::vector<std::unique_ptr<CFormControl>> m_controls;
};
