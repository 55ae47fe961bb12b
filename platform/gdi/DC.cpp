#include "platform/gdi/DC.h"

// Placeholder bodies until the drawing backend lands.
struct CDC::Impl {};

CString CDrawCall::ToString() const { return name; }

CDC::CDC() : m_impl(std::make_unique<Impl>()) {}
CDC::~CDC() = default;
std::unique_ptr<CDC> CDC::ForImage(CImageBuffer&) { return std::make_unique<CDC>(); }
std::unique_ptr<CDC> CDC::Recording(CSize) { return std::make_unique<CDC>(); }
BOOL CDC::AttachImage(CImageBuffer&) { return 0; }
BOOL CDC::CreateCompatibleDC(CDC*) { return 0; }
BOOL CDC::DeleteDC() { return 0; }
HDC CDC::GetSafeHdc() const { return 0; }
CImageBuffer* CDC::GetTargetImage() const { return nullptr; }
void CDC::StartRecording() {}
void CDC::StopRecording() {}
bool CDC::IsRecording() const { return false; }
const std::vector<CDrawCall>& CDC::RecordedCalls() const { static const std::vector<CDrawCall> none; return none; }
void CDC::ClearRecordedCalls() {}
void CDC::SetDeviceOrigin(CPoint) {}
CPoint CDC::GetDeviceOrigin() const { return {}; }
void CDC::SetSystemClip(const CRgn&) {}
void CDC::ClearSystemClip() {}
int CDC::SaveDC() { return 0; }
BOOL CDC::RestoreDC(int) { return 0; }
int CDC::GetDeviceCaps(int) const { return 0; }
CGdiObject* CDC::SelectStockObject(int) { return nullptr; }
CGdiObject* CDC::SelectObject(CGdiObject*) { return nullptr; }
CPen* CDC::SelectObject(CPen*) { return nullptr; }
CBrush* CDC::SelectObject(CBrush*) { return nullptr; }
CFont* CDC::SelectObject(CFont*) { return nullptr; }
CBitmap* CDC::SelectObject(CBitmap*) { return nullptr; }
int CDC::SelectObject(CRgn*) { return 0; }
CPen* CDC::GetCurrentPen() const { return nullptr; }
CBrush* CDC::GetCurrentBrush() const { return nullptr; }
CFont* CDC::GetCurrentFont() const { return nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return nullptr; }
CPalette* CDC::SelectPalette(CPalette*, BOOL) { return nullptr; }
UINT CDC::RealizePalette() { return 0; }
COLORREF CDC::SetTextColor(COLORREF) { return 0; }
COLORREF CDC::GetTextColor() const { return 0; }
COLORREF CDC::SetBkColor(COLORREF) { return 0; }
COLORREF CDC::GetBkColor() const { return 0; }
int CDC::SetBkMode(int) { return 0; }
int CDC::GetBkMode() const { return 0; }
int CDC::SetROP2(int) { return 0; }
int CDC::GetROP2() const { return 0; }
UINT CDC::SetTextAlign(UINT) { return 0; }
UINT CDC::GetTextAlign() const { return 0; }
int CDC::SetStretchBltMode(int) { return 0; }
int CDC::GetStretchBltMode() const { return 0; }
int CDC::SetPolyFillMode(int) { return 0; }
int CDC::GetPolyFillMode() const { return 0; }
CPoint CDC::SetBrushOrg(int, int) { return {}; }
CPoint CDC::GetBrushOrg() const { return {}; }
COLORREF CDC::GetNearestColor(COLORREF) const { return 0; }
int CDC::SetMapMode(int) { return 0; }
int CDC::GetMapMode() const { return 0; }
CPoint CDC::SetWindowOrg(int, int) { return {}; }
CPoint CDC::GetWindowOrg() const { return {}; }
CPoint CDC::OffsetWindowOrg(int, int) { return {}; }
CSize CDC::SetWindowExt(int, int) { return {}; }
CSize CDC::GetWindowExt() const { return {}; }
CSize CDC::ScaleWindowExt(int, int, int, int) { return {}; }
CPoint CDC::SetViewportOrg(int, int) { return {}; }
CPoint CDC::GetViewportOrg() const { return {}; }
CPoint CDC::OffsetViewportOrg(int, int) { return {}; }
CSize CDC::SetViewportExt(int, int) { return {}; }
CSize CDC::GetViewportExt() const { return {}; }
CSize CDC::ScaleViewportExt(int, int, int, int) { return {}; }
void CDC::LPtoDP(POINT*, int) const {}
void CDC::LPtoDP(RECT*) const {}
void CDC::LPtoDP(SIZE*) const {}
void CDC::DPtoLP(POINT*, int) const {}
void CDC::DPtoLP(RECT*) const {}
void CDC::DPtoLP(SIZE*) const {}
int CDC::SelectClipRgn(CRgn*) { return 0; }
int CDC::SelectClipRgn(CRgn*, int) { return 0; }
int CDC::IntersectClipRect(int, int, int, int) { return 0; }
int CDC::IntersectClipRect(const RECT*) { return 0; }
int CDC::ExcludeClipRect(int, int, int, int) { return 0; }
int CDC::ExcludeClipRect(const RECT*) { return 0; }
int CDC::OffsetClipRgn(int, int) { return 0; }
int CDC::GetClipRgn(CRgn*) const { return 0; }
int CDC::GetClipBox(RECT*) const { return 0; }
BOOL CDC::PtVisible(int, int) const { return 0; }
BOOL CDC::RectVisible(const RECT*) const { return 0; }
BOOL CDC::TextOut(int, int, const CString&) { return 0; }
BOOL CDC::TextOut(int, int, LPCTSTR, int) { return 0; }
BOOL CDC::ExtTextOut(int, int, UINT, const RECT*, const CString&, const int*) { return 0; }
BOOL CDC::ExtTextOut(int, int, UINT, const RECT*, LPCTSTR, UINT, const int*) { return 0; }
int CDC::DrawText(const CString&, RECT*, UINT) { return 0; }
int CDC::DrawText(LPCTSTR, int, RECT*, UINT) { return 0; }
CSize CDC::GetTextExtent(const CString&) const { return {}; }
CSize CDC::GetTextExtent(LPCTSTR, int) const { return {}; }
BOOL CDC::GetTextExtentExPoint(LPCTSTR, int, int, int*, int*, SIZE*) const { return 0; }
BOOL CDC::GetTextMetrics(TEXTMETRIC*) const { return 0; }
BOOL CDC::GetCharWidth(UINT, UINT, int*) const { return 0; }
int CDC::GetTextFace(int, LPTSTR) const { return 0; }
int CDC::GetTextFace(CString&) const { return 0; }
CPoint CDC::MoveTo(int, int) { return {}; }
BOOL CDC::LineTo(int, int) { return 0; }
CPoint CDC::GetCurrentPosition() const { return {}; }
BOOL CDC::Polyline(const POINT*, int) { return 0; }
BOOL CDC::Polygon(const POINT*, int) { return 0; }
BOOL CDC::Rectangle(int, int, int, int) { return 0; }
BOOL CDC::RoundRect(int, int, int, int, int, int) { return 0; }
BOOL CDC::Ellipse(int, int, int, int) { return 0; }
BOOL CDC::Arc(int, int, int, int, int, int, int, int) { return 0; }
BOOL CDC::Pie(int, int, int, int, int, int, int, int) { return 0; }
BOOL CDC::Chord(int, int, int, int, int, int, int, int) { return 0; }
COLORREF CDC::SetPixel(int, int, COLORREF) { return 0; }
COLORREF CDC::GetPixel(int, int) const { return 0; }
void CDC::FillRect(const RECT*, CBrush*) {}
void CDC::FillSolidRect(const RECT*, COLORREF) {}
void CDC::FillSolidRect(int, int, int, int, COLORREF) {}
void CDC::FrameRect(const RECT*, CBrush*) {}
void CDC::InvertRect(const RECT*) {}
void CDC::DrawFocusRect(const RECT*) {}
void CDC::Draw3dRect(const RECT*, COLORREF, COLORREF) {}
void CDC::Draw3dRect(int, int, int, int, COLORREF, COLORREF) {}
BOOL CDC::DrawEdge(RECT*, UINT, UINT) { return 0; }
BOOL CDC::FillRgn(CRgn*, CBrush*) { return 0; }
BOOL CDC::FrameRgn(CRgn*, CBrush*, int, int) { return 0; }
BOOL CDC::InvertRgn(CRgn*) { return 0; }
BOOL CDC::PaintRgn(CRgn*) { return 0; }
BOOL CDC::PatBlt(int, int, int, int, DWORD) { return 0; }
BOOL CDC::BitBlt(int, int, int, int, CDC*, int, int, DWORD) { return 0; }
BOOL CDC::StretchBlt(int, int, int, int, CDC*, int, int, int, int, DWORD) { return 0; }
BOOL CDC::BitBltImage(int, int, int, int, const CImageBuffer&, int, int, DWORD) { return 0; }
BOOL CDC::StretchBltImage(int, int, int, int, const CImageBuffer&, int, int, int, int, DWORD) { return 0; }
