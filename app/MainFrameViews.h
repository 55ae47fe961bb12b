// The main window's side of the view switches: the forms view and the
// forms explorer made in the top pane of its splitter, the pane view below
// told of the change, and the bars of each view. The application installs
// them for the switches of app/OpenFormView.cpp and app/OpenFormsExplorer.cpp.
#pragma once

class IFormViewHost;
class IFormsExplorerHost;

IFormViewHost& MainFrameFormViewHost();
IFormsExplorerHost& MainFrameExplorerHost();
