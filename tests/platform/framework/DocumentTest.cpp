/*
 * Tests a document together with its single-document template, the prompter and the recent file
 * list. The fixture builds a template whose factory makes a recording document, and the tests get
 * that document by opening a null path through the template. Save questions and file dialogs are
 * answered from a queue filled beforehand, so an answer has to be queued before the call that
 * asks. The recent file list is reached through a global function and mirrored in the profile, so
 * state could pass from one test to the next unless it is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/View.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// One newline-separated string holds the template's fields, and position decides meaning: the
// second field names new documents, the fourth and fifth build the file dialog filter.
constexpr const char* kStrings = "Sample\nSample File\nNew Sample\nSample files\n.smp\nSample.Doc\nSample Document";

// Records the steps the framework runs; each can be made to fail.
class TestDocument : public CDocument {
public:
    // Logs before deciding the result, so a failed open is still visible in calls. The base class
    // is not called and the file is never read, which lets tests open paths that do not exist.
    BOOL OnOpenDocument(const char* path) override
    {
        calls.push_back(std::string("open ") + path);
        if (touchOnFailedOpen)
            SetModifiedFlag(TRUE);
        return openResult;
    }
    BOOL OnSaveDocument(const char* path) override
    {
        calls.push_back(std::string("save ") + path);
        // Returning before the write is what lets a test check that a failed save leaves an
        // existing file's contents alone.
        if (!saveResult)
            return FALSE;
        WriteTextFile(path, "saved");
        return CDocument::OnSaveDocument(path);
    }
    BOOL OnNewDocument() override
    {
        calls.push_back("new");
        return CDocument::OnNewDocument();
    }

    std::vector<std::string> calls;
    BOOL openResult = TRUE;
    BOOL saveResult = TRUE;
    BOOL touchOnFailedOpen = FALSE;
};

class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list's entries live in this profile section. Without the delete, a test that expects
        // an empty list would see paths added by an earlier one.
        theProfile().DeleteSection(CRecentFileList::kSection);
        m_folder = MakeScratchFolder();
        m_template = std::make_unique<CSingleDocTemplate>(kStrings, [] { return std::make_unique<TestDocument>(); });
        // A prompt that no test queued an answer for becomes a test failure.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
    }

    // The cast holds because the fixture's factory makes nothing but TestDocument. The caller gets
    // a plain pointer and must not delete it.
    TestDocument* NewDocument()
    {
        return static_cast<TestDocument*>(m_template->OpenDocumentFile(nullptr));
    }
    CString Path(const char* name) const { return JoinPath(m_folder, name); }

    CString m_folder;
    std::unique_ptr<CSingleDocTemplate> m_template;
    CScriptedPrompter m_prompter;
    // Declared after m_prompter because members are destroyed in reverse order: the scope ends
    // while the prompter it points to still exists.
    CPrompterScope m_scope{&m_prompter};
};

TEST_F(DocumentTest, DocumentStringsByField)
{
    const struct {
        CDocTemplate::DocStringIndex index;
        const char* text;
    } cases[] = {
        {CDocTemplate::windowTitle, "Sample"},       {CDocTemplate::docName, "Sample File"},
        {CDocTemplate::fileNewName, "New Sample"},   {CDocTemplate::filterName, "Sample files"},
        {CDocTemplate::filterExt, ".smp"},           {CDocTemplate::regFileTypeId, "Sample.Doc"},
        {CDocTemplate::regFileTypeName, "Sample Document"},
    };
    for (const auto& c : cases) {
        CString text;
        EXPECT_TRUE(m_template->GetDocString(text, c.index));
        EXPECT_EQ(text, c.text);
    }
    // The second field is empty and the fifth is absent; both count as not found. Starting text at
    // "x" shows that a failed lookup also empties the output.
    CSingleDocTemplate shortStrings("Only\n\nNew", nullptr);
    CString text = "x";
    EXPECT_FALSE(shortStrings.GetDocString(text, CDocTemplate::docName));
    EXPECT_FALSE(shortStrings.GetDocString(text, CDocTemplate::filterExt));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(DocumentTest, NewDocumentHasTheDefaultTitleAndNoPath)
{
    TestDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocTemplate(), m_template.get());
    EXPECT_EQ(doc->GetTitle(), "Sample File");
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_FALSE(doc->IsModified());
    // With no second field to take a name from, the title falls back to "Untitled".
    CSingleDocTemplate unnamed("Title", [] { return std::make_unique<TestDocument>(); });
    EXPECT_EQ(unnamed.OpenDocumentFile(nullptr)->GetTitle(), "Untitled");
}

TEST_F(DocumentTest, SetPathNameKeepsTheAbsolutePathAndTitle)
{
    TestDocument* doc = NewDocument();
    doc->m_bEmbedded = TRUE;
    // The "sub/.." part is folded away, and the title is the file name without its extension.
    // FALSE keeps the path out of the recent list.
    doc->SetPathName(Path("sub/../Return One.smp"), FALSE);
    EXPECT_EQ(doc->GetPathName(), Path("Return One.smp"));
    EXPECT_EQ(doc->GetTitle(), "Return One");
    EXPECT_FALSE(doc->m_bEmbedded);
    EXPECT_TRUE(TheRecentFileList().GetEntries().empty());
}

TEST_F(DocumentTest, RecentFilesKeepFourNewestFirstAndCompareExactly)
{
    CRecentFileList& list = TheRecentFileList();
    for (const char* name : {"a.smp", "b.smp", "c.smp", "d.smp", "e.smp"})
        list.Add(Path(name));
    // Five paths were added to a list of four, so a.smp, the oldest, has dropped off.
    EXPECT_EQ(list.GetEntries(), (std::vector<CString>{Path("e.smp"), Path("d.smp"), Path("c.smp"), Path("b.smp")}));

    // Opening one again moves it up; the same name in other letters is another file.
    list.Add(Path("c.smp"));
    // After c.smp moved up the order was c, e, d, b. C.smp counts as new, goes to the front and
    // pushes b.smp out.
    list.Add(Path("C.smp"));
    EXPECT_EQ(list.GetEntries(), (std::vector<CString>{Path("C.smp"), Path("c.smp"), Path("e.smp"), Path("d.smp")}));
    EXPECT_EQ(theProfile().GetProfileString(CRecentFileList::kSection, "File1"), Path("C.smp"));
    EXPECT_EQ(theProfile().GetProfileString(CRecentFileList::kSection, "File4"), Path("d.smp"));

    // Removing C.smp leaves three entries, so the fourth profile value has to disappear as well,
    // or it would name a stale path.
    list.Remove(0);
    EXPECT_EQ(list.GetEntries().size(), 3u);
    EXPECT_FALSE(theProfile().HasValue(CRecentFileList::kSection, "File4"));

    TestDocument* doc = NewDocument();
    doc->SetPathName(Path("z.smp"));
    EXPECT_EQ(list.GetEntries().front(), Path("z.smp"));
}

TEST_F(DocumentTest, SaveModifiedAsksOnlyWhenModified)
{
    TestDocument* doc = NewDocument();
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(m_prompter.Asked().empty());

    // With a path set, answering Yes saves straight to it, so no file dialog needs an answer.
    doc->SetPathName(Path("kept.smp"), FALSE);
    doc->SetModifiedFlag(TRUE);
    // The result says whether the caller may go on: Cancel stops it, No goes on without saving,
    // Yes goes on after a save.
    const struct {
        int answer;
        BOOL result;
        bool saved;
    } cases[] = {{IDCANCEL, FALSE, false}, {IDNO, TRUE, false}, {IDYES, TRUE, true}};
    for (const auto& c : cases) {
        doc->calls.clear();
        doc->SetModifiedFlag(TRUE);
        m_prompter.QueueMessageBox(c.answer);
        EXPECT_EQ(doc->SaveModified(), c.result) << c.answer;
        EXPECT_EQ(!doc->calls.empty(), c.saved) << c.answer;
    }
    const PromptRecord& asked = m_prompter.Asked().front();
    // The question uses the file name with its extension, unlike the title, which drops it.
    EXPECT_EQ(asked.text, "Save changes to kept.smp?");
    EXPECT_EQ(asked.type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(asked.type & MB_ICONMASK, MB_ICONQUESTION);
}

TEST_F(DocumentTest, SaveWithoutPathAsksAndAFailedSaveRemovesNothing)
{
    TestDocument* doc = NewDocument();
    // Cancelled.
    m_prompter.QueueFileDialog(FALSE);
    EXPECT_FALSE(doc->DoFileSave());
    const FileDialogRequest& request = m_prompter.Asked().back().request;
    EXPECT_FALSE(request.open);
    // The suggested name is the title plus the template's extension: "Sample File" and ".smp". The
    // filter puts a star before that extension, and the default extension loses its dot.
    EXPECT_EQ(request.initialName, "Sample File.smp");
    EXPECT_EQ(request.filter, "Sample files|*.smp||");
    EXPECT_EQ(request.defaultExtension, "smp");

    // A save that fails leaves a file that was there.
    const CString existing = Path("there.smp");
    WriteTextFile(existing, "before");
    doc->saveResult = FALSE;
    m_prompter.QueueFileDialog(TRUE, existing);
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_EQ(ReadTextFile(existing), "before");
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    // Save As takes the new name; a copy does not.
    doc->saveResult = TRUE;
    m_prompter.QueueFileDialog(TRUE, Path("copy.smp"));
    EXPECT_TRUE(doc->DoSave(nullptr, FALSE));
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_TRUE(doc->DoSave(Path("named.smp")));
    EXPECT_EQ(doc->GetPathName(), Path("named.smp"));
    doc->calls.clear();
    // The path is now known, so this saves without a dialog, and exactly one save is logged.
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(doc->calls, std::vector<std::string>{"save " + Path("named.smp").str()});
}

TEST_F(DocumentTest, FailedOpenKeepsAnUntouchedDocumentAndRenewsATouchedOne)
{
    TestDocument* doc = NewDocument();
    doc->SetPathName(Path("first.smp"), FALSE);
    doc->SetModifiedFlag(TRUE);
    m_prompter.QueueMessageBox(IDNO);  // do not save the changes
    doc->openResult = FALSE;
    EXPECT_EQ(m_template->OpenDocumentFile(Path("second.smp")), nullptr);
    // The flag was already set before the open, yet the document counts as untouched: what matters
    // is whether the failed open itself set it.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), Path("first.smp"));

    doc->calls.clear();
    doc->touchOnFailedOpen = TRUE;
    m_prompter.QueueMessageBox(IDNO);
    EXPECT_EQ(m_template->OpenDocumentFile(Path("second.smp")), nullptr);
    // Here the open set the flag before failing, so the contents can no longer be relied on. The
    // document is started afresh, losing its path and its modified state.
    EXPECT_EQ(doc->calls.back(), "new");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    // Refusing to give up changes stops the open before it starts.
    doc->SetModifiedFlag(TRUE);
    doc->calls.clear();
    m_prompter.QueueMessageBox(IDCANCEL);
    EXPECT_EQ(m_template->OpenDocumentFile(Path("second.smp")), nullptr);
    EXPECT_TRUE(doc->calls.empty());

    doc->SetModifiedFlag(FALSE);
    doc->openResult = TRUE;
    // The template reuses its one document, so the same pointer comes back. Being unmodified, it
    // raises no question.
    EXPECT_EQ(m_template->OpenDocumentFile(Path("second.smp")), doc);
    EXPECT_EQ(doc->GetPathName(), Path("second.smp"));
    EXPECT_EQ(TheRecentFileList().GetEntries().front(), Path("second.smp"));
}

// A view without a window: enough for the document's view list.
class CountingView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    std::vector<LPARAM> hints;
};

TEST_F(DocumentTest, UpdateAllViewsSkipsTheSender)
{
    TestDocument* doc = NewDocument();
    CountingView a, b;
    doc->AddView(&a);
    doc->AddView(&b);
    // Adding a view twice keeps a single entry, so it is not updated twice.
    doc->AddView(&a);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    EXPECT_EQ(a.GetDocument(), doc);
    doc->UpdateAllViews(&a, 8);
    EXPECT_TRUE(a.hints.empty());
    EXPECT_EQ(b.hints, std::vector<LPARAM>{8});
    doc->RemoveView(&b);
    EXPECT_EQ(b.GetDocument(), nullptr);
    // A null sender skips nobody; b gets no new hint because it has left the list.
    doc->UpdateAllViews(nullptr, 4);
    EXPECT_EQ(a.hints, std::vector<LPARAM>{4});
    EXPECT_EQ(b.hints, std::vector<LPARAM>{8});
}

TEST_F(DocumentTest, AnInstalledUpdateCallReplacesOnUpdate)
{
    TestDocument* doc = NewDocument();
    CountingView a;
    doc->AddView(&a);
    // Static so that the lambda can reach it without a capture; cleared because it outlives a
    // single run of the test.
    static std::vector<LPARAM> seen;
    seen.clear();
    const ViewUpdateHandler previous =
        SetViewUpdateHandler([](CView*, CView*, LPARAM hint, CObject*) { seen.push_back(hint); });
    doc->UpdateAllViews(nullptr, 2);
    // Put back before the checks, so later tests get their updates through OnUpdate again.
    SetViewUpdateHandler(previous);
    EXPECT_EQ(seen, std::vector<LPARAM>{2});
    EXPECT_TRUE(a.hints.empty());
    doc->RemoveView(&a);
}

}  // namespace
