// The context menu of a field edit: its commands, the popup and the states
// of its items for a field.
#pragma once

#include <memory>

#include "platform/base/Types.h"
#include "platform/controls/Menu.h"

class CTaxField;

// The commands a field edit carries out (the numbers of the Edit menu).
namespace fieldcmd {
constexpr UINT kCopy = 57634;
constexpr UINT kCut = 57635;
constexpr UINT kPaste = 57637;
constexpr UINT kUndo = 57643;
constexpr UINT kDelete = 32867;
constexpr UINT kOpenSupportingForm = 32776;
constexpr UINT kOverride = 32777;
constexpr UINT kClearOverride = 32778;
constexpr UINT kMarkEstimate = 32779;
constexpr UINT kAddDetails = 32780;
}  // namespace fieldcmd

// Cut, Copy, Paste, Open Supporting Form, Override field, Clear Override,
// Mark as Estimate, Add Supporting Details.
std::unique_ptr<CMenu> CreateFieldEditMenu();

struct FieldMenuFacts {
    CTaxField* field = nullptr;    // null: the edit has no field
    bool detailsForm = false;      // the field is on the federal "FDetails" form
    bool hasSelection = false;     // some text is selected
};

// Greys and checks the items for the field:
// - entered or transferred fields may be marked as an estimate (checked
//   while they are one) and offer no override;
// - other fields are no estimate; a calculated field that is not protected
//   offers Override field until it is overridden and Clear Override after;
// - without supporting forms there is no Open Supporting Form; the details
//   form has no estimate and no supporting details;
// - without a field, Override field, Clear Override, Mark as Estimate and
//   Open Supporting Form are greyed;
// - Cut and Copy need a selection.
void UpdateFieldEditMenu(CMenu& menu, const FieldMenuFacts& facts);
