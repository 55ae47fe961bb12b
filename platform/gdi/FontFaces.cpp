/*
 * Ties four fixed font families to the drawing layer: MappedFamily turns a family number into a
 * name, and LoadFace opens such a face as a QRawFont. The rest is a check that opens no font.
 * ReportMissingFontFaces has MappedFontFaces build the list, MissingFontFaces filter it through
 * FaceInstalled, and MissingFontFacesMessage word the result, where an empty text means no message
 * box. LoadFace and FaceInstalled each call EnsureQtApplication before they touch Qt's fonts.
 */
#include "platform/gdi/FontFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>

#include "platform/base/AfxMessageBox.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/QtGuiApp.h"

namespace {

// The position is the family number MappedFamily takes, so the order must not change.
// MappedFontFaces walks the whole array, while MappedFamily has its own bound of 4 that must grow
// with it.
constexpr const char* kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans"};

}  // namespace

const char* MappedFamily(int family)
{
    return family >= 0 && family < 4 ? kFamilies[family] : kFamilies[0];
}

QRawFont LoadFace(const char* family, bool bold, bool italic, bool* installed)
{
    EnsureQtApplication();
    const QString name = QString::fromLatin1(family);
    QFont font(name);
    // A fixed size: a caller that needs another height has to set it on the returned QRawFont.
    font.setPixelSize(64);
    font.setBold(bold);
    font.setItalic(italic);
    // Without NoFontMerging Qt would fill in characters the face lacks from other fonts.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferDefaultHinting);
    QRawFont raw = QRawFont::fromFont(font);
    if (installed) {
        // The configuration answers every request with some face; only one
        // of the family and style asked for counts.
        *installed = raw.isValid() && raw.familyName().compare(name, Qt::CaseInsensitive) == 0 &&
                     (raw.weight() >= QFont::DemiBold) == bold && (raw.style() != QFont::StyleNormal) == italic;
    }
    return raw;
}

CString FontFace::Name() const
{
    CString name = family;
    if (bold)
        name += " Bold";
    if (italic)
        name += " Italic";
    return name;
}

std::vector<FontFace> MappedFontFaces()
{
    std::vector<FontFace> faces;
    // Bit 0 of style is bold and bit 1 italic, so 0 to 3 give plain, bold, italic and bold italic.
    for (const char* family : kFamilies)
        for (int style = 0; style < 4; ++style)
            faces.push_back(FontFace{family, (style & 1) != 0, (style & 2) != 0});
    return faces;
}

namespace {

// Asks the font database, which the configuration fills once, and opens
// no font file: start-up checks every face but draws in few of them. An
// oblique style counts as italic, as it does for a loaded face.
bool FaceInstalled(const FontFace& face)
{
    EnsureQtApplication();
    const QString family = QString::fromUtf8(face.family.c_str());
    if (!QFontDatabase::hasFamily(family))
        return false;
    for (const QString& style : QFontDatabase::styles(family)) {
        // The 12 is only a point size the call requires; the comparison looks at family, weight
        // and slant.
        const QFont font = QFontDatabase::font(family, style, 12);
        if (font.family().compare(family, Qt::CaseInsensitive) == 0 &&
            (font.weight() >= QFont::DemiBold) == face.bold && (font.style() != QFont::StyleNormal) == face.italic)
            return true;
    }
    return false;
}

}  // namespace

std::vector<FontFace> MissingFontFaces(const std::vector<FontFace>& faces)
{
    std::vector<FontFace> missing;
    for (const FontFace& face : faces) {
        if (!FaceInstalled(face))
            missing.push_back(face);
    }
    return missing;
}

CString MissingFontFacesMessage(const std::vector<FontFace>& missing)
{
    // ReportMissingFontFaces relies on this empty text to stay silent.
    if (missing.empty())
        return CString();
    CString text = missing.size() == 1 ? "A font the program draws its text in is not installed:\n\n"
                                       : "Fonts the program draws its text in are not installed:\n\n";
    for (const FontFace& face : missing)
        text += face.Name() + "\n";
    text += "\nText in these faces is drawn in another font, which may not fit the forms and pages. "
            "Install the fonts (the package fonts-liberation, and fonts-dejavu-core for symbols) "
            "and start the program again.";
    return text;
}

void ReportMissingFontFaces()
{
    const CString message = MissingFontFacesMessage(MissingFontFaces());
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}
