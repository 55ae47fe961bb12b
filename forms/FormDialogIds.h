// Ids of the supporting-form, parent-form and related-forms dialogs and of
// their controls, shared by the resource script and the dialog classes.
#pragma once

// "Open a Supporting Form"
#define IDD_ORIGFORM 162
#define IDC_ORIGFORM_DELETE 1011
#define IDC_ORIGFORM_TREE 1023

// "Open a form": the parent forms, or the forms that recreate a form
#define IDD_PARENTFORMS 536
#define IDC_PARENT_TREE 1002
#define IDC_PARENT_OK 1010
#define IDC_PARENT_HELP 1011
#define IDC_PARENT_MESSAGE 1041
#define IDC_PARENT_GROUP 1044

// "Deleting Form(s)"
#define IDD_DELETEFORMS 441
#define IDC_DELETE_TREE 1002
#define IDC_DELETE_FORMS 1011
#define IDC_DELETE_NOTE 1041

// The Help buttons send "Program Help" to their own dialog.
#define ID_HELP_PROGRAM_HELP 32951
