// The return document: ties New, Open, Save and Close to the open return
// file (theReturnFile), the tax modules and the application's navigation
// history. It holds no data of its own: the tax data lives in the form
// managers and the records in theReturnFile.
//
// A return that is not yet saved under a name of its own is the file
// "Untitled" in the per-user data folder.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/framework/Document.h"

// The document string of the return's template, field by field: window
// title, document name, new-file type name, filter name, extension, file
// type id, file type name.
constexpr const char* RETURN_DOC_STRINGS =
    "Veltra 2001\n2001 Tax Return File\nUntitled 2001 Tax Return\nVeltra 2001 returns\n.vl1\nVeltra01Return\nTax Document";

// UpdateAllViews hint after every save.
constexpr LPARAM HINT_RETURN_SAVED = 8;

// The document's word for a return file that did not open.
void ShowReturnCannotOpen(const CString& path);

class CTaxDoc : public CDocument {
    DECLARE_DYNAMIC(CTaxDoc)

public:
    // The newest document is the open return until it goes.
    CTaxDoc();
    ~CTaxDoc() override;

    // Writes DATA "LAST FILE OPENED", keeps the path and title, and adds the
    // path to the recent-file list unless it is the untitled return.
    void SetPathName(const char* path, BOOL addToMRU = TRUE) override;

    // A new empty return in every module, under the untitled path.
    BOOL OnNewDocument() override;
    // Opens the return at the path. The file's header, password and year
    // are checked in a container of its own before anything of the open
    // return is touched; a refusal there leaves the open return as it was.
    // A return whose data does not load completely is not kept under its
    // path: the document becomes a new untitled return and the file is left
    // as it was.
    BOOL OnOpenDocument(const char* path) override;
    // Writes the page stack, the history and every module's records, then
    // the file. Under another path (Save As) the file is written new and
    // renamed into place, and the return then lives at that path.
    BOOL OnSaveDocument(const char* path) override;
    // Asks whether a modified return is to be saved first.
    BOOL SaveModified() override;
    // Asks for a file name when the path is empty or names the untitled
    // return, and before it replaces another existing file.
    BOOL DoSave(const char* path, BOOL replace = TRUE) override;

    // Writes the navigation history and the page stack into the return file.
    BOOL SaveHistory();

    // The name Save As proposes: "<CombNames>'s 2001 Tax Return.vl1", or the
    // document name when the federal "CombNames" is empty.
    CString ProposeFileName() const;

    // The return document that is open, or null.
    static CTaxDoc* GetOpenReturn() { return s_pOpenReturn; }

    static void SetLastFileOpened(const char* path);
    static CString GetUntitledPath();

private:
    static CTaxDoc* s_pOpenReturn;

    CString GetDocumentString(int index) const;
    // After a load that went wrong the return starts anew, so that nothing
    // that was partly loaded can be saved over the file it came from.
    void StartOverUntitled();
    // Save As: the whole container written new-then-rename at the path, and
    // the open return moved there.
    BOOL WriteReturnFileAs(const CString& path);
};
