// The context-help tables: which program-help topic fits what the user is
// looking at, and how a page's help id names a book and a topic. Plain
// functions, so the tables can be read and tried without windows.
#pragma once

#include "platform/base/CString.h"

class CObject;

// The topic every help request falls back to.
constexpr const char* DEFAULT_HELP_TOPIC = "default";
// The book of the federal help topics; a state's are "<id> INSTRUCTIONS".
constexpr const char* TAX_GUIDE_BOOK = "TAX GUIDE";

// The program-help topic of the interview step at that index of the step
// list; empty for an index without one.
CString ProgramHelpTopicOfStep(int step);
// The program-help topic of the forms view showing the form of that code
// name: the federal reports have topics of their own.
CString ProgramHelpTopicOfForm(const CString& formName);
// The program-help topic of a dialog, by its class; empty for a class
// without one.
CString ProgramHelpTopicOfDialog(const CObject& dialog);

// A page's help id as a book and a topic, both in upper case: split at its
// first "/" (else its first backslash); without either, the whole id in the
// tax guide. An id of the program help gives neither.
void SplitHelpId(const CString& helpId, CString& book, CString& topic);
// Empty parts become the tax guide and the default topic.
void CompleteHelpBook(CString& book, CString& topic);
