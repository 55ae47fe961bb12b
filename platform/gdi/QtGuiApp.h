// Inside platform/ only: fonts, glyphs and painting need a Qt application
// object; the first user makes one if the program has not yet.
#pragma once

// Creates a QApplication (the widget kind, so that later dialogs work) when
// no Qt application object exists; safe to call often.
void EnsureQtApplication();
