// Pages of interview script files.
#include "interview/InterviewEngine.h"

#include "interview/AdvisorSource.h"
#include "interview/ScriptFileCache.h"
#include "platform/base/Paths.h"

namespace {

// Review scripts the program writes are in the per-user folder and win
// over the program's own.
CString FindScriptFile(const char* fileName)
{
    // A name that IsScriptName refuses gives the same empty path as a file found in neither
    // folder, so callers need a single test.
    const CString name(fileName);
    if (!CInterviewEngine::IsScriptName(name))
        return CString();
    CScriptFileCache& cache = CScriptFileCache::Get();
    CString path = cache.FindNoCase(DataFolder(), name);
    // The second folder is asked only after a miss in the first, so of two scripts with one name
    // the first folder's copy is used.
    if (path.IsEmpty())
        path = cache.FindNoCase(ProgramFolder(), name);
    return path;
}

// Takes the text by value, so the caller's line stays as it was read. Tags compared through this
// match in any case and with blanks around them.
CString Upper(CString text)
{
    text.Trim();
    text.MakeUpper();
    return text;
}

// A one-line tag's value: the next line, trimmed.
void ReadValue(CScriptFile& file, CString& value)
{
    // The line after the tag is used up whatever it holds, and its case is kept. A tag met twice
    // in one page leaves its last value.
    CString line;
    file.ReadLine(line);
    line.Trim();
    value = line;
}

// Condition lines up to the block's end, upper case; comments dropped.
// FALSE when the page's end line ended the block.
BOOL ReadLines(CScriptFile& file, const char* endTag, CStringArray& lines)
{
    // The end tag must be the whole line once trimmed. Running out of file also counts as an ended
    // block; the caller's next ReadLine then stops its loop.
    CString line;
    while (file.ReadLine(line)) {
        const CString upper = Upper(line);
        if (upper == endTag)
            return TRUE;
        if (upper == "</QUESTION>")
            return FALSE;
        // A line holding // anywhere is dropped whole, not cut at the mark: "A=1 // note" adds
        // nothing.
        if (upper.Find("//") < 0)
            lines.push_back(upper);
    }
    return TRUE;
}

// Lines are not trimmed here, so blanks in the text survive, and the end tag must stand alone on
// its line without any.
BOOL ReadText(CScriptFile& file, CString& text)
{
    CString line;
    while (file.ReadLine(line)) {
        CString upper = line;
        upper.MakeUpper();
        if (upper == "</TEXT>")
            return TRUE;
        if (upper == "</QUESTION>")
            return FALSE;
        // The two characters backslash and n become a line break. Lines are otherwise joined with
        // nothing between them: "One\n" and then "two" give two lines of text, "One" and "two"
        // give "Onetwo".
        line.Replace("\\n", "\r\n");
        text += line;
    }
    return TRUE;
}

}  // namespace

BOOL CInterviewEngine::ScriptFileExists(const char* fileName)
{
    return !FindScriptFile(fileName).IsEmpty();
}

// Reads on from where the file stands. On success the file is left just after the page's name
// line, which is where ReadPageFromFile must start, so nothing may read from the file between the
// two calls.
BOOL CInterviewEngine::FindPageInFile(CScriptFile& file, const char* pageName)
{
    CString wanted(pageName);
    wanted.MakeUpper();
    BOOL found = FALSE;
    CString line;
    BOOL read = file.ReadLine(line);
    while (!found && read && line != "</SCRIPT>") {
        if (Upper(line).Find("<NAME>") >= 0) {
            CString name;
            file.ReadLine(name);
            // Without the test for an empty name, a blank line after a name tag would count as a
            // match.
            found = !wanted.IsEmpty() && Upper(name) == wanted;
        }
        read = file.ReadLine(line);
    }
    return found;
}

std::unique_ptr<InterviewPage> CInterviewEngine::ReadPageFromFile(CScriptFile& file)
{
    auto page = std::make_unique<InterviewPage>();
    page->m_bClosed = 1;
    CString line;
    // A block left open ends at the page's end line, and so does the page.
    while (file.ReadLine(line)) {
        // A tag may stand anywhere in its line, and the first branch that matches takes the line.
        // Lines that match none are passed over.
        const CString upper = Upper(line);
        if (upper.Find("</QUESTION>") >= 0)
            break;
        // Becomes FALSE only when a block reader has already used up the page's end line.
        BOOL open = TRUE;
        if (upper.Find("<NEXT QUESTION>") >= 0)
            open = ReadLines(file, "</NEXT QUESTION>", *page->m_pNextQuestions);
        else if (upper.Find("<NEXT AUDIT>") >= 0)
            ReadValue(file, page->m_strNextAudit);
        else if (upper.Find("<ADVISOR SCRIPT>") >= 0)
            ReadValue(file, page->m_strAdvisorScript);
        else if (upper.Find("<TEXT>") >= 0)
            open = ReadText(file, page->m_strText);
        else if (upper.Find("<HELPID>") >= 0)
            ReadValue(file, page->m_strHelpId);
        else if (upper.Find("<LHIMAGES>") >= 0)
            ReadValue(file, page->m_strLhImages);
        else if (upper.Find("<SETFIELD>") >= 0)
            ReadValue(file, page->m_strSetField);
        else if (upper.Find("<HPIMAGES>") >= 0)
            ReadValue(file, page->m_strHpImages);
        else if (upper.Find("<WINDOWS>") >= 0)
            ReadValue(file, page->m_strWindows);
        else if (upper.Find("<RHCONTROLS>") >= 0)
            ReadValue(file, page->m_strRhControls);
        else if (upper.Find("<CONDITIONS>") >= 0)
            open = ReadLines(file, "</CONDITIONS>", *page->m_pConditions);
        else if (upper.Find("<Input>") >= 0)  // never in an upper-cased line: text pages have no input
            ReadValue(file, page->m_strInput);
        else if (upper.Find("<FORM>") >= 0)
            ReadValue(file, page->m_strForm);
        // Reading on here would take in the tags of the page that follows.
        if (!open)
            break;
    }
    return page;
}

std::unique_ptr<InterviewPage> CInterviewEngine::LoadScriptFile(const char* fileName, const char* pageName,
                                                                CTaxModule* module)
{
    CString upperName(fileName);
    upperName.MakeUpper();
    // Cuts the four characters of the extension: "REVIEW.IVS" is 10 long, so the left 6 give
    // "REVIEW". A name under four characters gives an empty script name.
    const CString script = upperName.GetLength() >= 4 ? upperName.Left(upperName.GetLength() - 4) : CString();
    const CString wanted(pageName);

    // Closed before the search, so a script that is not found does not leave the last one open.
    m_file.Close();
    const CString path = FindScriptFile(upperName);
    if (path.IsEmpty() || !m_file.Open(path))
        return nullptr;
    // Outside the interview the page is not looked up here; WalkAdvisor gets the opened script and
    // the wanted name.
    if (!m_bInterview) {
        CScriptFileSource source(m_file);
        return WalkAdvisor(source, script, wanted, module);
    }
    std::unique_ptr<InterviewPage> page;
    if (FindPageInFile(m_file, wanted))
        page = ReadPageFromFile(m_file);
    // The page carries the upper-case script name and the page name in the caller's spelling.
    if (page && !script.IsEmpty()) {
        page->m_strScript = script;
        page->m_strName = wanted;
    }
    return page;
}

BOOL CScriptFileSource::OpenScript(const CString& script)
{
    // The old script is closed first, so after a failure no script is open. ReadPageOf differs: it
    // keeps the old one.
    m_file.Close();
    const CString path = FindScriptFile(ScriptName(script) + ".IVS");
    return !path.IsEmpty() && m_file.Open(path);
}

std::unique_ptr<InterviewPage> CScriptFileSource::ReadPage(const CString& page)
{
    if (!CInterviewEngine::FindPageInFile(m_file, page))
        return nullptr;
    return CInterviewEngine::ReadPageFromFile(m_file);
}

std::unique_ptr<InterviewPage> CScriptFileSource::ReadPageOf(const CString& script, const CString& page)
{
    // The other script is opened beside the current one and replaces it only once the page is
    // found. After a miss m_file still stands in the script it had.
    CScriptFile other;
    const CString path = FindScriptFile(ScriptName(script) + ".IVS");
    if (path.IsEmpty() || !other.Open(path) || !CInterviewEngine::FindPageInFile(other, page))
        return nullptr;
    auto found = CInterviewEngine::ReadPageFromFile(other);
    m_file = std::move(other);
    return found;
}

CString CScriptFileSource::ScriptName(const CString& script) const
{
    CString name = script;
    name.MakeUpper();
    return name;
}
