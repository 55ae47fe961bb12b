// The one door through which every modal question reaches the user:
// message boxes, file dialogs and text (or password) prompts. The dialogs
// layer installs the real dialogs; tests install a CScriptedPrompter, script
// the answers and read back what was asked.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

// File-dialog options, with the values Windows gives them.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct FileDialogRequest {
    bool open = true;           // false: a save dialog
    CString title;              // empty: the dialog's own title
    CString filter;             // "Name|pattern|Name|pattern||"; patterns may list several, split by ';'
    CString defaultExtension;   // without the point, e.g. "vl1"; appended when the name has none
    CString initialFolder;
    CString initialName;
    DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
};

class IPrompter {
public:
    virtual ~IPrompter() = default;
    // The bodies are the silent default, in force until a prompter is
    // installed: it shows nothing and answers every question the safe way,
    // the most cancelling button a message box offers (Cancel, No, Abort,
    // or OK when it is the only one), and FALSE for file dialogs and
    // prompts. It writes nothing anywhere.
    //
    // Answers one of the ID* values of the buttons the type offers.
    virtual int MessageBox(const CString& text, const CString& caption, UINT type);
    // TRUE with the chosen full path; FALSE when cancelled.
    virtual BOOL FileDialog(const FileDialogRequest& /*request*/, CString* /*chosenPath*/) { return FALSE; }
    // TRUE with the text entered (initially *text); FALSE when cancelled.
    virtual BOOL TextPrompt(const CString& /*prompt*/, const CString& /*caption*/, bool /*password*/,
                            CString* /*text*/)
    {
        return FALSE;
    }
};

// The prompter in force.
inline IPrompter& ThePrompter() { return TheService<IPrompter>(); }
// Installs a prompter (not owned); nullptr restores the silent default.
inline void SetPrompter(IPrompter* prompter) { InstallService<IPrompter>(prompter); }
// The answer the silent default gives for a message-box type.
int SafeMessageBoxAnswer(UINT type);
// Whether an answer is one of the buttons a message-box type offers.
bool MessageBoxOffers(UINT type, int answer);

// Installs a prompter for the life of the scope and restores the previous one.
class CPrompterScope : public CServiceScope<IPrompter> {
public:
    explicit CPrompterScope(IPrompter* prompter) : CServiceScope<IPrompter>(prompter) {}
};

enum class PromptKind { messageBox, fileDialog, textPrompt };

// One question as it was asked.
struct PromptRecord {
    PromptKind kind = PromptKind::messageBox;
    CString text;               // message text or prompt
    CString caption;
    UINT type = 0;              // message-box type
    bool password = false;      // text prompt
    FileDialogRequest request;  // file dialog
};

// Answers from scripted queues, one per kind of question, and records every
// question. A question with no answer queued (or a scripted message-box
// answer the box does not offer) is recorded as unexpected and answered
// IDCANCEL / FALSE; tests check Unexpected() or set a handler that fails.
class CScriptedPrompter : public IPrompter {
public:
    void QueueMessageBox(int answer);
    void QueueFileDialog(BOOL ok, const CString& path = CString());
    void QueueTextPrompt(BOOL ok, const CString& text = CString());

    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    BOOL FileDialog(const FileDialogRequest& request, CString* chosenPath) override;
    BOOL TextPrompt(const CString& prompt, const CString& caption, bool password, CString* text) override;

    // Every question asked, in order.
    const std::vector<PromptRecord>& Asked() const { return m_asked; }
    // Descriptions of the questions that found no fitting answer.
    const std::vector<CString>& Unexpected() const { return m_unexpected; }
    bool HadUnexpected() const { return !m_unexpected.empty(); }
    // Answers queued but not yet used.
    size_t PendingAnswers() const;
    // Called with each unexpected question, e.g. to raise a test failure.
    void SetUnexpectedHandler(std::function<void(const CString& description)> handler);
    // Forgets the questions asked, the unexpected ones and the queued answers.
    void Clear();

private:
    struct FileAnswer {
        BOOL ok;
        CString path;
    };
    struct TextAnswer {
        BOOL ok;
        CString text;
    };
    void NoteUnexpected(const CString& description);

    std::deque<int> m_messageAnswers;
    std::deque<FileAnswer> m_fileAnswers;
    std::deque<TextAnswer> m_textAnswers;
    std::vector<PromptRecord> m_asked;
    std::vector<CString> m_unexpected;
    std::function<void(const CString&)> m_onUnexpected;
};
