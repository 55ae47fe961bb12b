// A dialog template made in code, for dialogs whose controls depend on
// what they show (message boxes, prompts). The template stays valid while
// the builder lives and no control is added.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/dialogs/ResourceScript.h"

class CDialogTemplateBuilder {
public:
    // Position and size in dialog units; faceName null: the default font.
    CDialogTemplateBuilder(DWORD style, DWORD exStyle, const char* caption, const RECT& units,
                           const char* faceName = nullptr, int pointSize = 0);
    CDialogTemplateBuilder(const CDialogTemplateBuilder&) = delete;
    CDialogTemplateBuilder& operator=(const CDialogTemplateBuilder&) = delete;

    void AddControl(const char* className, const char* text, UINT id, DWORD style, const RECT& units,
                    DWORD exStyle = 0);
    const DialogTemplate* Template();

private:
    const char* Keep(const char* s);

    std::deque<std::string> m_strings;  // stable addresses for the texts
    std::vector<DialogItemTemplate> m_items;
    DialogTemplate m_template{};
};
