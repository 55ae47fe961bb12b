// A document template: the document strings of one kind of document and the
// documents made from it. CSingleDocTemplate keeps one document and reuses
// it for every New and Open, as a single-document program does.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CDocument;

class CDocTemplate {
public:
    // The fields of the document string, "\n"-separated in this order.
    enum DocStringIndex {
        windowTitle,
        docName,          // the default title of a new document
        fileNewName,      // the type's name in a New choice
        filterName,       // the file dialog's filter name
        filterExt,        // the extension with its point: ".abc"
        regFileTypeId,
        regFileTypeName,
    };
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;

    CDocTemplate(const char* docStrings, DocumentFactory factory);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // FALSE, with the text empty, for a field the string does not have.
    BOOL GetDocString(CString& text, DocStringIndex index) const;
    // The document name, or "Untitled" when the string has none.
    void SetDefaultTitle(CDocument* document) const;

    // A new document of this template (not yet new or open); null when the
    // factory makes none.
    std::unique_ptr<CDocument> CreateNewDocument();

    // A new document when path is null, else the file at the path; null on
    // failure.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;

protected:
    CString m_strDocStrings;
    DocumentFactory m_factory;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    // The one document, made on first use. A document already open is asked
    // to save its changes first (nothing changes when it refuses). A failed
    // open leaves a document that reports no change as it was (its modified
    // flag restored); one the attempt changed starts anew.
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
    CDocument* GetDocument() const { return m_pOnlyDoc.get(); }

protected:
    std::unique_ptr<CDocument> m_pOnlyDoc;
};
