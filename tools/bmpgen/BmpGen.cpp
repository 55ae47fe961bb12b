// bmpgen <folder>: draws the program's own artwork and writes each piece
// as a .bmp file into the folder (each file new, then renamed).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/gdi/BmpDecode.h"
#include "tools/bmpgen/Artwork.h"

namespace {

// Colours are gathered in scan order from pixel (0, 0), so an entry's index is the order in which
// its colour first appears. Once limit is reached, further new colours are dropped silently.
std::vector<RGBQUAD> PaletteOf(const CImageBuffer& img, size_t limit)
{
    std::vector<RGBQUAD> table;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const COLORREF c = img.Pixel(x, y);
            // RGBQUAD stores blue first, the reverse of COLORREF's red-first byte order.
            const RGBQUAD q{GetBValue(c), GetGValue(c), GetRValue(c), 0};
            bool known = false;
            for (const RGBQUAD& t : table)
                known = known || (t.rgbRed == q.rgbRed && t.rgbGreen == q.rgbGreen && t.rgbBlue == q.rgbBlue);
            if (!known && table.size() < limit)
                table.push_back(q);
        }
    return table;
}

// The bytes go to a sibling ".new" file first, so a failed write leaves an existing file at path
// untouched.
bool WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    const std::filesystem::path tmp = path.string() + ".new";
    {
        // The inner block closes the stream, flushing it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bmpgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The result is not checked here; a folder that cannot be made shows up as a failed write
    // below.
    std::filesystem::create_directories(dir, ec);
    for (const ArtPiece& piece : Artwork()) {
        const CImageBuffer img = piece.draw();
        // The limit is 2 to the depth, so 4 bits allow 16 colours; above 8 bits the table stays
        // empty.
        const std::vector<RGBQUAD> table =
            piece.bitsPerPixel <= 8 ? PaletteOf(img, size_t(1) << piece.bitsPerPixel) : std::vector<RGBQUAD>{};
        const std::vector<BYTE> bytes = EncodeBmp(img, piece.bitsPerPixel, table);
        // The first failure ends the run, leaving earlier pieces in place.
        if (bytes.empty() || !WriteFile(dir / piece.file, bytes)) {
            std::fprintf(stderr, "bmpgen: cannot write %s\n", (dir / piece.file).string().c_str());
            return 1;
        }
    }
    return 0;
}
