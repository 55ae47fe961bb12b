/*
 * Collects a dialog's frame, font and controls in code and presents them as the DialogTemplate
 * that dialog creation reads. The template holds bare pointers into the builder's own strings and
 * item array, so callers add all controls first and take the template last.
 */
#include "platform/dialogs/DialogTemplateBuilder.h"

#include "platform/dialogs/DialogStyles.h"

CDialogTemplateBuilder::CDialogTemplateBuilder(DWORD style, DWORD exStyle, const char* caption, const RECT& units,
                                               const char* faceName, int pointSize)
{
    m_template.style = style;
    m_template.exStyle = exStyle;
    m_template.x = static_cast<short>(units.left);
    m_template.y = static_cast<short>(units.top);
    m_template.cx = static_cast<short>(units.right - units.left);
    m_template.cy = static_cast<short>(units.bottom - units.top);
    m_template.caption = Keep(caption);
    m_template.charset = 1;
    // The flag goes with the face name: CreateDialogFromTemplate ignores the font unless both are
    // there.
    if (faceName && pointSize > 0) {
        m_template.style |= DS_SETFONT;
        m_template.faceName = Keep(faceName);
        m_template.pointSize = static_cast<short>(pointSize);
    }
}

const char* CDialogTemplateBuilder::Keep(const char* s)
{
    if (!s)
        return nullptr;
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay good.
    m_strings.emplace_back(s);
    return m_strings.back().c_str();
}

void CDialogTemplateBuilder::AddControl(const char* className, const char* text, UINT id, DWORD style,
                                        const RECT& units, DWORD exStyle)
{
    DialogItemTemplate item{};
    item.className = Keep(className);
    item.text = Keep(text);
    item.id = id;
    item.style = style;
    item.exStyle = exStyle;
    item.x = static_cast<short>(units.left);
    item.y = static_cast<short>(units.top);
    // Corners become a size: left 10 and right 60 give cx 50.
    item.cx = static_cast<short>(units.right - units.left);
    item.cy = static_cast<short>(units.bottom - units.top);
    m_items.push_back(item);
}

const DialogTemplate* CDialogTemplateBuilder::Template()
{
    // Taken only now, since each push_back may move the vector's storage.
    m_template.items = m_items.empty() ? nullptr : m_items.data();
    m_template.itemCount = static_cast<int>(m_items.size());
    return &m_template;
}
