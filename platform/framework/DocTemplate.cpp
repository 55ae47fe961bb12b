#include "platform/framework/DocTemplate.h"

#include "platform/framework/Document.h"

CDocTemplate::CDocTemplate(const char* docStrings, DocumentFactory factory)
    : m_strDocStrings(docStrings), m_factory(std::move(factory))
{
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    for (int field = 0; field < index; ++field) {
        const int end = m_strDocStrings.Find('\n', start);
        if (end < 0)
            return FALSE;
        start = end + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !text.IsEmpty();
}

void CDocTemplate::SetDefaultTitle(CDocument* document) const
{
    if (!document)
        return;
    CString title;
    if (!GetDocString(title, docName))
        title = "Untitled";
    document->SetTitle(title);
}

std::unique_ptr<CDocument> CDocTemplate::CreateNewDocument()
{
    std::unique_ptr<CDocument> document = m_factory ? m_factory() : nullptr;
    if (document)
        document->m_pDocTemplate = this;
    return document;
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    if (m_pOnlyDoc) {
        if (!m_pOnlyDoc->SaveModified())
            return nullptr;
    } else {
        m_pOnlyDoc = CreateNewDocument();
        if (!m_pOnlyDoc)
            return nullptr;
    }
    CDocument* document = m_pOnlyDoc.get();

    if (!path || !*path) {
        SetDefaultTitle(document);
        if (!makeVisible)
            document->m_bEmbedded = TRUE;
        return document->OnNewDocument() ? document : nullptr;
    }

    const BOOL wasModified = document->IsModified();
    const CString pathBefore = document->GetPathName();
    document->SetModifiedFlag(FALSE);
    if (!document->OnOpenDocument(path)) {
        if (!document->IsModified()) {
            // Untouched, or already turned into a new document by the attempt.
            if (document->GetPathName() == pathBefore)
                document->SetModifiedFlag(wasModified);
        } else {
            SetDefaultTitle(document);
            document->OnNewDocument();
        }
        return nullptr;
    }
    document->SetPathName(path);
    return document;
}
