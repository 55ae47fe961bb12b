/*
 * Builds the popup of a field edit and sets which of its items can be chosen. The popup is made
 * with plain items, so the update has to run before it is shown. It works out all the states from
 * the field's flags first and then applies them in one go.
 */
#include "kit/FieldEditMenu.h"

#include "core/module/FieldFlags.h"
#include "core/module/TaxField.h"

namespace {

void Enable(CMenu& menu, UINT id, bool on)
{
    menu.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

std::unique_ptr<CMenu> CreateFieldEditMenu()
{
    auto menu = std::make_unique<CMenu>();
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, fieldcmd::kCut, "Cu&t\tCtrl+X");
    menu->AppendMenu(MF_STRING, fieldcmd::kCopy, "&Copy\tCtrl+C");
    menu->AppendMenu(MF_STRING, fieldcmd::kPaste, "&Paste\tCtrl+V");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, fieldcmd::kOpenSupportingForm, "&Open Supporting Form\tCtrl+M");
    menu->AppendMenu(MF_STRING, fieldcmd::kOverride, "O&verride field");
    menu->AppendMenu(MF_STRING, fieldcmd::kClearOverride, "C&lear Override");
    menu->AppendMenu(MF_STRING, fieldcmd::kMarkEstimate, "&Mark as Estimate");
    menu->AppendMenu(MF_STRING, fieldcmd::kAddDetails, "&Add Supporting Details\tCtrl+D");
    return menu;
}

void UpdateFieldEditMenu(CMenu& menu, const FieldMenuFacts& facts)
{
    CTaxField* field = facts.field;
    bool estimate = false;
    bool estimated = false;
    bool override = false;
    bool clear = false;
    bool supporting = false;
    // Stays true without a field, unlike the other field items.
    bool details = true;
    if (field) {
        const bool calculated = field->TestFlags(FF_CALCULATED) != 0;
        const bool protectedField = field->TestFlags(FF_PROTECTED) != 0;
        const bool overridden = field->TestFlags(FF_OVERRIDDEN) != 0;
        const bool transferred = field->TestFlags(FF_TRANSFERRED) != 0;
        // A transferred field lands here even when it is calculated, protected or overridden.
        if (transferred || !(calculated || protectedField || overridden)) {
            estimate = true;
            estimated = field->TestFlags(FF_ESTIMATED) != 0;
        } else if (!calculated) {
            // Not calculated, so it is protected or overridden here; only the override can be
            // cleared, and only without protection.
            clear = overridden && !protectedField;
        } else if (!protectedField) {
            // Exactly one of the two is offered. A field both calculated and protected reaches
            // neither branch and gets no override item.
            override = !overridden;
            clear = overridden;
        }
        supporting = field->TestFlags(FF_SUPPORTFORM) != 0;
        // Comes after the flag tests because it takes back what they allowed.
        if (facts.detailsForm) {
            estimate = false;
            estimated = false;
            details = false;
        }
    }
    Enable(menu, fieldcmd::kMarkEstimate, estimate);
    menu.CheckMenuItem(fieldcmd::kMarkEstimate, MF_BYCOMMAND | (estimated ? MF_CHECKED : MF_UNCHECKED));
    Enable(menu, fieldcmd::kOverride, override);
    Enable(menu, fieldcmd::kClearOverride, clear);
    Enable(menu, fieldcmd::kOpenSupportingForm, supporting);
    Enable(menu, fieldcmd::kAddDetails, details);
    Enable(menu, fieldcmd::kCut, facts.hasSelection);
    Enable(menu, fieldcmd::kCopy, facts.hasSelection);
    Enable(menu, fieldcmd::kPaste, true);
}
