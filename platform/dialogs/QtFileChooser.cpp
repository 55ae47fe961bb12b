/*
 * Shows Qt's file dialog for a request and turns the result back into the program's own path form.
 * Texts go from CP1252 to Unicode on the way in, and the filter string, pairs of name and patterns
 * parted by bars, becomes Qt's list of name filters. The patterns pass through CaseFreePatterns
 * first, so that files are listed whatever the case of their names. The answer is written only
 * when the user accepts.
 */
#include "platform/dialogs/QtFileChooser.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/base/Cp1252.h"
#include "platform/base/Paths.h"
#include "platform/gdi/QtGuiApp.h"

namespace {

QString ToQt(const CString& s)
{
    return QString::fromStdString(Cp1252ToUtf8(s.str()));
}

}  // namespace

CString CaseFreePatterns(const CString& patterns)
{
    CString out;
    int start = 0;
    while (start <= patterns.GetLength()) {
        int end = patterns.Find(';', start);
        // The last pattern has no semicolon after it and runs to the end of the string; start then
        // passes the length and the loop ends. Empty pieces are skipped, so "*.c;;*.H" gives
        // "*.[cC] *.[hH]".
        if (end < 0)
            end = patterns.GetLength();
        CString one = patterns.Mid(start, end - start);
        one.Trim();
        if (!one.IsEmpty()) {
            if (!out.IsEmpty())
                out += ' ';
            for (int i = 0; i < one.GetLength(); ++i) {
                const char c = one[i];
                const char up = AsciiUpper(c);
                const char low = AsciiLower(c);
                // Only ASCII letters differ between the two cases. Digits, dots and wildcards go
                // through unchanged.
                if (up != low) {
                    out += '[';
                    out += low;
                    out += up;
                    out += ']';
                } else {
                    out += c;
                }
            }
        }
        start = end + 1;
    }
    return out;
}

BOOL RunSystemFileDialog(const FileDialogRequest& request, CString* chosenPath)
{
    EnsureQtApplication();
    QFileDialog dialog;
    dialog.setWindowTitle(ToQt(request.title.IsEmpty() ? CString(request.open ? "Open" : "Save As") : request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only an open request with OFN_FILEMUSTEXIST limits the choice to existing files; otherwise a
    // new name may be typed.
    dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
    // Replacing a file is asked by the caller, through the prompter.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);

    QStringList filters;
    const CString& f = request.filter;
    // For "Text|*.txt||" the first pass takes "Text" and "*.txt" and moves past the second bar.
    // The next finds an empty name at the closing bar and stops. A string without the closing bars
    // also works, as the last patterns then run to its end.
    for (int i = 0; i < f.GetLength();) {
        const int bar1 = f.Find('|', i);
        if (bar1 < 0)
            break;
        int bar2 = f.Find('|', bar1 + 1);
        if (bar2 < 0)
            bar2 = f.GetLength();
        const CString name = f.Mid(i, bar1 - i);
        const CString patterns = f.Mid(bar1 + 1, bar2 - bar1 - 1);
        if (name.IsEmpty())
            break;
        filters << ToQt(name) + " (" + ToQt(CaseFreePatterns(patterns)) + ")";
        i = bar2 + 1;
    }
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.initialFolder.IsEmpty())
        dialog.setDirectory(ToQt(request.initialFolder));
    // A name with wildcards ("*.exe") narrows what is listed.
    if (request.initialName.FindOneOf("*?") >= 0)
        dialog.setNameFilter(ToQt(CaseFreePatterns(request.initialName)));
    else if (!request.initialName.IsEmpty())
        dialog.selectFile(ToQt(request.initialName));
    // Cancelling returns FALSE and leaves chosenPath as it was.
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return FALSE;
    if (chosenPath)
        *chosenPath = FromSystemPath(files.front().toStdString());
    return TRUE;
}
