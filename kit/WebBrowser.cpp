/*
 * Opens an address in a configured browser or through the desktop. OpenURL drives the chain:
 * DetectBrowsers refreshes the shared settings, CheckBrowserAddress decides what may be handed on,
 * and MakeBrowserLaunch chooses between the desktop and an argument list. A refusal or failed
 * start ends in a message box with the reason. The order matters: the address is checked before it
 * enters a command, and the command is split before the address is put in.
 */
#include "kit/WebBrowser.h"

#include <filesystem>
#include <system_error>

#include "platform/base/AfxMessageBox.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/base/Settings.h"

namespace {

bool StartsWithNoCase(const CString& text, const char* prefix)
{
    const CString p(prefix);
    return text.GetLength() >= p.GetLength() && text.Left(p.GetLength()).CompareNoCase(p) == 0;
}

bool HasControlCharacters(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        // Without the unsigned cast, bytes above 0x7F could be negative where char is signed and
        // would count as control characters.
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch < 0x20 || ch == 0x7F)
            return true;
    }
    return false;
}

// The real path of a file inside one of the folders, or empty. Links are
// followed before the test, so none leads out.
CString RealPathInside(const CString& path, std::initializer_list<CString> folders)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // canonical fails for a path that does not exist, so a missing file gives the empty result
    // too.
    const fs::path real = fs::canonical(fs::path(ToSystemPath(path)), ec);
    if (ec || !fs::is_regular_file(real, ec))
        return CString();
    for (const CString& folder : folders) {
        if (folder.IsEmpty())
            continue;
        // The folder is resolved as well, so that both paths are compared in the same form; one
        // that cannot be resolved is skipped.
        const fs::path root = fs::canonical(fs::path(ToSystemPath(folder)), ec);
        if (ec)
            continue;
        const fs::path rel = real.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != ".." && rel != ".")
            return FromSystemPath(real.string());
    }
    return CString();
}

// The program's own file an address names, or empty.
CString OwnFile(const CString& address)
{
    if (address.IsEmpty())
        return CString();
    if (address[0] == '/')
        return RealPathInside(address, {ProgramFolder(), DataFolder()});
    // A relative name: a file of the program folder; ".." leads nowhere.
    const CString found = ResolveProgramFile(address);
    // A name found in the program folder may still be a link to somewhere else, so its real path
    // is tested too.
    return found.IsEmpty() ? CString() : RealPathInside(found, {ProgramFolder()});
}

void Tell(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

BrowserSettings& theBrowserSettings()
{
    static BrowserSettings settings;
    return settings;
}

void DetectBrowsers()
{
    BrowserSettings& s = theBrowserSettings();
    // A missing entry reads as not chosen, which OpenURL replaces with the default.
    s.choice = theProfile().GetProfileInt(kBrowserSection, kBrowserChoiceKey, BROWSER_NOTCHOSEN);
    // The named browsers register themselves in places this system does
    // not have, so none is ever found.
    s.explorerCommand.Empty();
    s.netscapeCommand.Empty();
    s.aolCommand.Empty();
    s.otherCommand = theProfile().GetProfileString(kBrowserSection, kBrowserOtherKey, "");
}

// On success handOn holds the web or mail address unchanged, or the real path of an own file; on
// refusal it is left alone. The reason pointer may be null, handOn may not.
BOOL CheckBrowserAddress(const CString& address, CString* handOn, CString* reason)
{
    auto refuse = [&](const char* why) {
        if (reason)
            *reason = why;
        return FALSE;
    };
    if (address.IsEmpty())
        return refuse("No address was given.");
    if (HasControlCharacters(address))
        return refuse("The address holds characters that cannot be part of an address.");
    if ((StartsWithNoCase(address, "http://") && address.GetLength() > 7) ||
        (StartsWithNoCase(address, "https://") && address.GetLength() > 8) ||
        (StartsWithNoCase(address, "mailto:") && address.GetLength() > 7)) {
        *handOn = address;
        return TRUE;
    }
    const CString own = OwnFile(address);
    if (own.IsEmpty())
        return refuse("Only web pages, mail addresses and the program's own pages can be opened.");
    *handOn = own;
    return TRUE;
}

// Splits at spaces and tabs outside quotes; quotes are removed and may begin inside a word. For
// example, "/opt/a b/run" -n x'y z' gives the three words /opt/a b/run, -n and xy z. A backslash
// is an ordinary character. An unclosed quote returns FALSE with the list empty.
BOOL SplitCommandLine(const CString& command, std::vector<CString>* words)
{
    words->clear();
    std::vector<CString> out;
    CString word;
    bool inWord = false;
    char quote = 0;
    for (int i = 0; i < command.GetLength(); ++i) {
        const char ch = command[i];
        if (quote) {
            // Only the same kind of quote closes; the other kind is kept as text.
            if (ch == quote)
                quote = 0;
            else
                word += ch;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
            // Set at the quote itself, so that an empty pair of quotes still counts as a word.
            inWord = true;
        } else if (ch == ' ' || ch == '\t') {
            if (inWord)
                out.push_back(word);
            word.Empty();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (quote)
        return FALSE;
    if (inWord)
        out.push_back(word);
    *words = std::move(out);
    return TRUE;
}

BOOL MakeBrowserLaunch(const BrowserSettings& settings, const CString& address, BrowserLaunch* launch,
                       CString* reason)
{
    CString command;
    const char* placeholder = kNamedAddressPlaceholder;
    switch (settings.choice) {
    case BROWSER_EXPLORER: command = settings.explorerCommand; break;
    case BROWSER_NETSCAPE: command = settings.netscapeCommand; break;
    case BROWSER_AOL: command = settings.aolCommand; break;
    case BROWSER_OTHER:
        command = settings.otherCommand;
        placeholder = kOtherAddressPlaceholder;
        break;
    default: break;
    }
    // The desktop is the result unless a command proves usable. The default choice and a chosen
    // browser with an empty command both leave no words and return with it.
    launch->desktop = true;
    launch->argv.clear();

    std::vector<CString> words;
    if (!SplitCommandLine(command, &words)) {
        if (reason)
            reason->Format("The browser command %s has a quote that is not closed.", command.c_str());
        return FALSE;
    }
    if (words.empty())
        return TRUE;
    // The program must be fixed by the settings; a placeholder in the first word would let the
    // address decide what is started.
    if (words[0].Find(placeholder) >= 0) {
        if (reason)
            reason->Format("The browser command %s does not begin with the program to start.", command.c_str());
        return FALSE;
    }
    // Replacing after the split keeps the address within its word, even if it contains spaces or
    // quotes.
    for (CString& word : words)
        word.Replace(placeholder, address);
    launch->desktop = false;
    launch->argv = std::move(words);
    return TRUE;
}

void OpenURL(const CString& address)
{
    DetectBrowsers();
    // A copy, so the substitute choice below does not reach the shared settings.
    BrowserSettings settings = theBrowserSettings();
    if (settings.choice == BROWSER_NOTCHOSEN) {
        // Asking which browser is worth it only when a named one is there;
        // this system finds none, so the default serves, for this call only.
        settings.choice = BROWSER_DEFAULT;
    }

    CString handOn, reason;
    if (!CheckBrowserAddress(address, &handOn, &reason)) {
        Tell("Unable to open " + address + ".\n\n" + reason);
        return;
    }
    BrowserLaunch launch;
    if (!MakeBrowserLaunch(settings, handOn, &launch, &reason)) {
        Tell("Unable to open " + address + ".\n\n" + reason);
        return;
    }
    // Cleared so that the text shown below comes from the launch itself, or from the fallback when
    // the launch gives none.
    reason.Empty();
    // The desktop receives handOn, not the address as given, so an own page goes out as its
    // resolved path; argv already has it filled in.
    const BOOL started = launch.desktop ? OpenWithDesktop(handOn, &reason) : StartProcess(launch.argv, &reason);
    if (!started)
        Tell("Unable to open " + address + ".\n\n" +
             (reason.IsEmpty() ? CString("The web browser could not be started.") : reason));
}
