// The splash and About window, the credits box and their controls.
#pragma once

#define IDD_SPLASH 228
#define IDD_CREDITS 586
#define IDC_SPLASH_CAPTION 1116
#define IDC_ABOUT_LICENSE 153
#define IDC_ABOUT_CREDITS 154
