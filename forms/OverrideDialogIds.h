// Ids of the override question and the supporting-details override notice,
// shared by the resource script and the dialog classes.
#pragma once

// "Warning": the question before a calculated value is changed.
#define IDD_OVERRIDE 242
#define IDC_OVERRIDE_SUPPORTING_FORM 1026
#define IDC_OVERRIDE_VALUE 1027

// "Warning": supporting details entered on a calculated or transferred field.
#define IDD_OVERRIDE_WARN 575
