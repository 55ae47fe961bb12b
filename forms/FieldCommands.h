// The commands on a form window's current field, the same wherever the
// window is hosted (the forms view, the pane under the interview): the
// field's supporting details, overriding it and clearing the override,
// marking it an estimate, and the tests their update handlers make. Each
// command does nothing without a current field.
#pragma once

#include "platform/base/Types.h"

class CDetailedInfoDlg;
class CFormFieldEdit;
class CFormWnd;
class CTaxField;
struct FormAddress;

// The menu commands of the current field (the details and supporting-form
// commands are the tool strip's, FieldToolWnd.h).
constexpr UINT ID_FIELD_OVERRIDE = 32777;
constexpr UINT ID_FIELD_CLEAROVERRIDE = 32778;
constexpr UINT ID_FIELD_ESTIMATE = 32779;

extern const char* const kProtectedDetailsMessage;

// What the update handlers enable.
BOOL CanAttachDetails(CTaxField* field);   // neither a box, a button nor a list
BOOL CanOverride(CTaxField* field);        // the override rule
BOOL CanClearOverride(CTaxField* field);   // overridden
BOOL CanMarkEstimated(CTaxField* field);   // none of overridden, protected, calculated
BOOL HasSupportingForm(CTaxField* field);

// The field of the window that has the keyboard focus, by its answer to
// WM_TAX_GETFIELD; null when nothing has the focus or it holds no field.
CTaxField* GetFocusedField();
// The focus window when it is a field edit, else null.
CFormFieldEdit* GetFocusedFieldEdit();

// The commands on a field itself, whatever window shows it. Toggling the
// estimate mark tells the main window and marks the return modified;
// clearing the override brings the calculated value back (the field is
// recalculated) and marks the return modified.
void ToggleFieldEstimate(CTaxField* field);
void ClearFieldOverride(CTaxField* field);

// Shows the current field's new state in its editor.
void ReactivateField(CFormWnd& wnd);

// The override confirmation, then the field again. The return is marked
// modified when the field was overridden.
void OverrideCurrentField(CFormWnd& wnd);
// The field goes back to its calculated value, which its editor shows;
// the return is marked modified.
void ClearCurrentOverride(CFormWnd& wnd);
// Toggles the estimate mark; the main window hears of it and the return is
// marked modified.
void ToggleCurrentEstimate(CFormWnd& wnd);

// The supporting-form dialog of the current field at the window's address.
// TRUE when a form was opened through the shell (the window's host may be
// gone then); else the field is recalculated and the form refreshed.
BOOL OpenCurrentSupportingForm(CFormWnd& wnd);

enum class DetailsOutcome { NoField, Refused, Cancelled, Saved };

// The supporting-details dialog on the current field: address (the copy
// the window shows) gets the field's id and goes to the dialog. A
// protected field is refused with a message. After OK the copy is marked
// changed, the return modified, and a money field's editor gets the
// total; a field whose value the program sets (calculated or transferred)
// takes it only when there are amounts and the override is confirmed as
// the override command confirms it, and is then overridden. Whatever the
// answer the dialog's details copy is let go.
DetailsOutcome AddCurrentFieldDetails(CFormWnd& wnd, FormAddress& address, CDetailedInfoDlg& dialog);
