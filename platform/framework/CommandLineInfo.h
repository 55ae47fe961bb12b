// The program's command line: a file to open, or one of the shell's
// commands (/p prints a file, /pt prints it to a named printer, /dde,
// /unregister or /unregserver). Flags start with '/' or '-' and compare
// without regard to letter case. Because paths here start with '/', an
// argument is a flag only when it names one of these; anything else is a
// file, and "--" makes every later argument a file.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

    virtual ~CCommandLineInfo() = default;

    // One argument after the program's name; last is TRUE for the final one.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    // Parses argv[1..] (argv[0] is the program).
    void ParseArguments(const std::vector<CString>& arguments);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    BOOL m_bShowSplash = TRUE;

    // The flag an argument stands for, without its '/' or '-'; empty when it
    // is no flag this parser knows.
    static CString FlagOf(const char* argument);

private:
    void ParseFlag(const CString& flag);
    void ParseFile(const char* param);

    int m_nPrintToParams = 0;   // printer, driver and port follow /pt's file
};
