// A document template: the document strings of one kind of document, and
// the classes of its document, frame and first view. CSingleDocTemplate
// keeps one document and one frame and reuses both for every New and
// Open, as a single-document program does.
//
//   app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(
//       IDR_MAINFRAME, RUNTIME_CLASS(CMyDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CMyView)));
//
// A template made from a string and a factory (no frame class) keeps the
// document bookkeeping alone, as documents tested without windows need.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Object.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CObject {
    DECLARE_DYNAMIC(CDocTemplate)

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
    // The document string is string resourceId; the frame loads its menu,
    // accelerators and title from resourceId too.
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    // FALSE, with the text empty, for a field the string does not have.
    BOOL GetDocString(CString& text, DocStringIndex index) const;
    // The document name, or "Untitled" when the string has none.
    virtual void SetDefaultTitle(CDocument* document) const;

    // A new document of this template (not yet new or open); null when the
    // factory makes none.
    virtual std::unique_ptr<CDocument> CreateNewDocument();
    // A frame for the document, with its first view; null on failure. The
    // frame deletes itself when its window is destroyed.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);

    // A new document when path is null, else the file at the path; null on
    // failure.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;

    virtual std::vector<CDocument*> GetDocuments() const = 0;
    // Asks every modified document to be saved; FALSE when one refuses.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);

    UINT m_nIDResource = 0;
    const CRuntimeClass* m_pDocClass = nullptr;
    const CRuntimeClass* m_pFrameClass = nullptr;
    const CRuntimeClass* m_pViewClass = nullptr;

protected:
    CString m_strDocStrings;
    DocumentFactory m_factory;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)

public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    // The one document, made on first use, with its frame when the template
    // has a frame class (the frame becomes the application's main window
    // when there is none yet, before the document loads). A document
    // already open is asked to save its changes first (nothing changes when
    // it refuses). A failed open with a frame made for it takes both away
    // again; otherwise a document that reports no change is left as it was
    // (its modified flag restored) and one the attempt changed starts anew.
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
    CDocument* GetDocument() const { return m_pOnlyDoc.get(); }
    std::vector<CDocument*> GetDocuments() const override;
    // The frame that shows the document, or null.
    CFrameWnd* GetFrame() const;

protected:
    std::unique_ptr<CDocument> m_pOnlyDoc;
};
