#pragma once
// The byte format of a form layout stream: record kinds, their sizes and the
// offset of every field inside a record. Records lie end to end with no
// padding; every number is little-endian and may be unaligned. The layout
// reader and the layout compiler (tools/layoutc) both take the format from
// here, so this header depends on nothing.
#include <cstddef>
#include <cstdint>

namespace layout {

enum Kind : uint8_t {
    LR_HEADER = 0x00,
    LR_TEXT = 0x01,
    LR_EDIT = 0x02,
    LR_LINE = 0x04,
    LR_CHECKBOX = 0x08,
    LR_RADIO = 0x10,
    LR_LIST = 0x20,
    LR_SHAPE = 0x40,
    LR_BUTTON = 0x80,
};

// A text record is this long before its text bytes; readers take at most
// kMaxTextCopy of them.
constexpr size_t kTextFixedSize = 39;
constexpr size_t kMaxTextCopy = 2047;
constexpr size_t kNameWidth = 64;
constexpr size_t kCaptionWidth = 256;

// The fixed size of a kind, 0 for a kind that is not one of the nine
// (LR_TEXT gives its size before the text).
constexpr size_t FixedSize(uint8_t kind)
{
    switch (kind) {
    case LR_HEADER: return 26;
    case LR_TEXT: return kTextFixedSize;
    case LR_EDIT: return 107;
    case LR_LINE: return 22;
    case LR_CHECKBOX: return 615;
    case LR_RADIO: return 612;
    case LR_LIST: return 354;
    case LR_SHAPE: return 31;
    case LR_BUTTON: return 358;
    default: return 0;
    }
}

// Rectangles are top, left, height (negative), width: four i32 from `rect`.
namespace header {
constexpr size_t font = 2, height = 6, width = 10, back = 14, text = 18, back2 = 22;
}
namespace text {
constexpr size_t boxed = 1, font = 2, align = 6, rect = 7, leader = 23, opaque = 27, visible = 28,
                 back = 29, color = 33, length = 37, bytes = 39;
}
namespace edit {
constexpr size_t boxed = 1, flags = 2, number = 8, maxChars = 10, align = 11, index = 12, rect = 14,
                 visible = 30, name = 31, back = 95, color = 99, slot = 103;
}
namespace line {
constexpr size_t color = 1, y1 = 6, x1 = 10, y2 = 14, x2 = 18;
}
namespace check {
constexpr size_t font = 1, visible = 5, rect = 6, index = 22, number = 24, textAlign = 26, name = 27,
                 caption = 91, group = 347, back = 603, color = 607, slot = 611;
}
namespace radio {
constexpr size_t font = 1, visible = 5, boxStyle = 6, rect = 7, index = 23, number = 25, textAlign = 27,
                 name = 28, caption = 92, group = 348, color = 604, slot = 608;
}
namespace list {
constexpr size_t visible = 5, rect = 6, offset = 22, number = 24, name = 26, back = 346, slot = 350;
}
namespace shape {
constexpr size_t shape = 1, penStyle = 2, penWidth = 3, rect = 5, penColor = 23, fill = 27;
}
namespace button {
constexpr size_t rect = 6, index = 22, number = 24, name = 26, slot = 354;
}

// The font word: face in bits 0-7, points in 8-15, style bits in 16-23,
// weight / 100 in 24-31.
enum FontFace : uint8_t {
    kFaceArial = 0,
    kFaceWingdings = 1,
    kFaceSymbolsSwapped = 2,
    kFaceDefault = 3,
    kFaceSymbols = 4,
};
enum FontStyle : uint8_t { kUnderline = 1, kItalic = 2, kStrikeOut = 4 };

constexpr uint32_t FontWord(uint8_t face, uint8_t points, uint8_t style, uint8_t weight100)
{
    return uint32_t(face) | uint32_t(points) << 8 | uint32_t(style) << 16 | uint32_t(weight100) << 24;
}

// The alignment bits of texts and edits, as the text drawer takes them.
enum Align : uint8_t { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2, kAlignMiddle = 4, kAlignBottom = 8 };

// Layout flag bit 0 of an edit: show and enter whole dollars.
constexpr uint16_t kEditWholeDollars = 1;

}  // namespace layout
