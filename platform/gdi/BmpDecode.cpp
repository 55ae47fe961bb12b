#include "platform/gdi/BmpDecode.h"

BOOL DecodeBmp(const BYTE*, size_t, CImageBuffer*, BmpInfo*) { return FALSE; }
BOOL DecodePackedDib(const BYTE*, size_t, CImageBuffer*, BmpInfo*) { return FALSE; }
std::vector<BYTE> EncodeBmp(const CImageBuffer&, int, const std::vector<RGBQUAD>&) { return {}; }
