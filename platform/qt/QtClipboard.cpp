// The toolkit's clipboard: Unicode there, Windows-1252 in the program.
// Line ends become "\n" on the way out (what other desktop programs
// expect) and "\r\n" on the way in.
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <string>

#include "platform/base/Cp1252.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/EditText.h"
#include "platform/gdi/QtGuiApp.h"

namespace {

// Keeps no state of its own: its methods ask Board() for Qt's clipboard on every call and cope
// with a null one.
class CQtClipboard : public IClipboardStore {
public:
    bool SetText(const CString& text) override
    {
        QClipboard* c = Board();
        if (!c)
            return false;
        std::string plain = text.str();
        std::string out;
        out.reserve(plain.size());
        // Drops only a "\r" that stands right before "\n": "a\r\nb" goes out as "a\nb", while a
        // lone "\r" or one at the very end stays.
        for (size_t i = 0; i < plain.size(); ++i) {
            if (plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n')
                continue;
            out += plain[i];
        }
        c->setText(QString::fromStdString(Cp1252ToUtf8(out)));
        return true;
    }

    bool GetText(CString& text) override
    {
        text.Empty();
        QClipboard* c = Board();
        if (!c)
            return false;
        const QString s = c->text();
        // Null means the clipboard holds no text. Empty but non-null text still counts as success,
        // and on failure the caller's string is already emptied.
        if (s.isNull())
            return false;
        text = CString(NormalizeLineEnds(Utf8ToCp1252(s.toStdString())));
        return true;
    }

    bool HasText() override
    {
        QClipboard* c = Board();
        return c && !c->text().isEmpty();
    }

    void Clear() override
    {
        if (QClipboard* c = Board())
            c->clear();
    }

private:
    static QClipboard* Board()
    {
        // Must come first: Qt has no clipboard to give before the application object exists.
        EnsureQtApplication();
        return QGuiApplication::clipboard();
    }
};

}  // namespace

IClipboardStore& QtClipboardStore()
{
    static CQtClipboard store;
    return store;
}
