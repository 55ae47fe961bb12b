/*
 * Sorts the arguments into known flags and files and records the startup command they add up to.
 * ParseArguments walks them from left to right and passes each through the virtual ParseParam,
 * where a derived class can step in. Order matters, since the command set so far decides how a
 * later file argument is read.
 */
#include "platform/framework/CommandLineInfo.h"

namespace {

// Kept in lower case, the form FlagOf returns and ParseFlag compares exactly. A new flag needs an
// entry here as well as a branch there.
const char* const kFlags[] = {"p", "pt", "dde", "unregister", "unregserver", "embedding", "automation", "nologo"};

}  // namespace

// "/PT" gives "pt"; "/home/a.txt" matches no entry, gives an empty string and so counts as a file.
CString CCommandLineInfo::FlagOf(const char* argument)
{
    if (!argument || (argument[0] != '/' && argument[0] != '-'))
        return CString();
    const CString name(argument + 1);
    for (const char* flag : kFlags) {
        if (name.CompareNoCase(flag) == 0) {
            CString lower = name;
            return lower.MakeLower();
        }
    }
    return CString();
}

void CCommandLineInfo::ParseArguments(const std::vector<CString>& arguments)
{
    bool filesOnly = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const CString& arg = arguments[i];
        const BOOL last = i + 1 == arguments.size();
        // Only the first "--" is swallowed; a second one is taken as a file name.
        if (!filesOnly && arg == "--") {
            filesOnly = true;
            continue;
        }
        const CString flag = filesOnly ? CString() : FlagOf(arg);
        if (!flag.IsEmpty())
            ParseParam(flag, TRUE, last);
        else
            ParseParam(arg, FALSE, last);
    }
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL /*last*/)
{
    if (!param)
        return;
    if (flag)
        ParseFlag(param);
    else
        ParseFile(param);
}

void CCommandLineInfo::ParseFlag(const CString& flag)
{
    if (flag == "p") {
        m_nShellCommand = FilePrint;
    } else if (flag == "pt") {
        m_nShellCommand = FilePrintTo;
        m_nPrintToParams = 0;
    } else if (flag == "dde") {
        m_nShellCommand = FileDDE;
    } else if (flag == "unregister" || flag == "unregserver") {
        m_nShellCommand = AppUnregister;
    } else if (flag == "nologo") {
        m_bShowSplash = FALSE;
    }
    // "embedding" and "automation" start no server here; they only hide
    // the splash, as an embedded start would.
    if (flag == "embedding" || flag == "automation")
        m_bShowSplash = FALSE;
}

void CCommandLineInfo::ParseFile(const char* param)
{
    // The first file never replaces a command a flag has already chosen: "/p a.txt" stays
    // FilePrint, while "a.txt" alone turns FileNew into FileOpen.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
        return;
    }
    // With "/pt a.txt one two three" the counter runs 0, 1, 2 and fills printer, driver and port;
    // further arguments are dropped, as are extra files without /pt.
    if (m_nShellCommand == FilePrintTo) {
        switch (m_nPrintToParams++) {
        case 0: m_strPrinterName = param; break;
        case 1: m_strDriverName = param; break;
        case 2: m_strPortName = param; break;
        default: break;
        }
    }
}
