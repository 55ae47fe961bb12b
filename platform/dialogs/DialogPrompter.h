// The program's prompter: message boxes and text prompts as dialogs of our
// own, file dialogs from the system. The program installs it once at start
// (InstallDialogPrompter); tests keep their scripted prompter.
#pragma once

#include "platform/base/Prompter.h"

class CDialogPrompter : public IPrompter {
public:
    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    BOOL FileDialog(const FileDialogRequest& request, CString* chosenPath) override;
    BOOL TextPrompt(const CString& prompt, const CString& caption, bool password, CString* text) override;
};

// Installs one CDialogPrompter for the rest of the run.
void InstallDialogPrompter();
