// Id of the prior-year import offer, shared by the resource script and the
// dialog class.
#pragma once

// "Import 2000 Veltra Return": no controls of its own; the buttons are
// made when it starts.
#define IDD_IMPORTDLG 617
