/*
 * Answers modal questions without showing anything: the plain prompter derives an answer from the
 * box type alone, and the scripted one takes answers from first-in, first-out queues. A scripted
 * question is recorded first, then takes the front answer of the queue for its kind; a missing or
 * unfitting answer is described and goes to NoteUnexpected. The queues are independent, so a test
 * fixes the order within a kind of question but not between kinds.
 */
#include "platform/base/Prompter.h"

namespace {

const char* KindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::messageBox: return "message box";
    case PromptKind::fileDialog: return "file dialog";
    case PromptKind::textPrompt: return "text prompt";
    }
    return "question";
}

// A Yes/No box with the text Save? and the caption Veltra gives: unexpected: message box "Save?"
// (caption "Veltra", type 0x4). FileDialog records no caption, so that part is empty for it.
CString Describe(const PromptRecord& r, const char* why)
{
    CString text;
    text.Format("%s: %s \"%s\" (caption \"%s\"", why, KindName(r.kind),
                r.kind == PromptKind::fileDialog ? r.request.title.c_str() : r.text.c_str(), r.caption.c_str());
    if (r.kind == PromptKind::messageBox)
        text.AppendFormat(", type 0x%X", r.type);
    text += ")";
    return text;
}

}  // namespace

int IPrompter::MessageBox(const CString& /*text*/, const CString& /*caption*/, UINT type)
{
    return SafeMessageBoxAnswer(type);
}

int SafeMessageBoxAnswer(UINT type)
{
    // The mask drops the icon and default-button bits, so MB_YESNO with a question icon still
    // answers IDNO. That box has no Cancel button, hence its own case.
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

bool MessageBoxOffers(UINT type, int answer)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    case MB_CANCELTRYCONTINUE: return answer == IDCANCEL || answer == IDTRYAGAIN || answer == IDCONTINUE;
    // An unknown type offers nothing, so any scripted answer to it counts as unexpected.
    default: return false;
    }
}

void CScriptedPrompter::QueueMessageBox(int answer)
{
    m_messageAnswers.push_back(answer);
}

void CScriptedPrompter::QueueFileDialog(BOOL ok, const CString& path)
{
    m_fileAnswers.push_back({ok, path});
}

void CScriptedPrompter::QueueTextPrompt(BOOL ok, const CString& text)
{
    m_textAnswers.push_back({ok, text});
}

void CScriptedPrompter::NoteUnexpected(const CString& description)
{
    // Recorded before the handler runs, so the entry is kept even when the handler throws.
    m_unexpected.push_back(description);
    if (m_onUnexpected)
        m_onUnexpected(description);
}

int CScriptedPrompter::MessageBox(const CString& text, const CString& caption, UINT type)
{
    PromptRecord record;
    record.kind = PromptKind::messageBox;
    record.text = text;
    record.caption = caption;
    record.type = type;
    m_asked.push_back(record);
    if (m_messageAnswers.empty()) {
        NoteUnexpected(Describe(record, "unexpected"));
        return IDCANCEL;
    }
    const int answer = m_messageAnswers.front();
    // The answer is used up even when the box does not offer it, so later answers still meet the
    // questions they were queued for.
    m_messageAnswers.pop_front();
    if (!MessageBoxOffers(type, answer)) {
        CString why;
        why.Format("answer %d not offered by", answer);
        NoteUnexpected(Describe(record, why));
        return IDCANCEL;
    }
    return answer;
}

BOOL CScriptedPrompter::FileDialog(const FileDialogRequest& request, CString* chosenPath)
{
    PromptRecord record;
    record.kind = PromptKind::fileDialog;
    record.request = request;
    record.text = request.title;
    m_asked.push_back(record);
    if (m_fileAnswers.empty()) {
        NoteUnexpected(Describe(record, "unexpected"));
        return FALSE;
    }
    const FileAnswer answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    // On a cancel *chosenPath keeps its old value; the pointer may be null.
    if (answer.ok && chosenPath)
        *chosenPath = answer.path;
    return answer.ok;
}

BOOL CScriptedPrompter::TextPrompt(const CString& prompt, const CString& caption, bool password, CString* text)
{
    PromptRecord record;
    record.kind = PromptKind::textPrompt;
    record.text = prompt;
    record.caption = caption;
    record.password = password;
    m_asked.push_back(record);
    if (m_textAnswers.empty()) {
        NoteUnexpected(Describe(record, "unexpected"));
        return FALSE;
    }
    const TextAnswer answer = m_textAnswers.front();
    m_textAnswers.pop_front();
    if (answer.ok && text)
        *text = answer.text;
    return answer.ok;
}

size_t CScriptedPrompter::PendingAnswers() const
{
    // More than zero at the end of a test means that a scripted question was not asked.
    return m_messageAnswers.size() + m_fileAnswers.size() + m_textAnswers.size();
}

void CScriptedPrompter::SetUnexpectedHandler(std::function<void(const CString&)> handler)
{
    m_onUnexpected = std::move(handler);
}

void CScriptedPrompter::Clear()
{
    // The handler for unexpected questions stays installed.
    m_messageAnswers.clear();
    m_fileAnswers.clear();
    m_textAnswers.clear();
    m_asked.clear();
    m_unexpected.clear();
}
