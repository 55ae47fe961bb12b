// Ids of the program's dialogs, menus, accelerator tables, strings and
// controls, shared by res/Veltra.rc and the code.
#pragma once
