// A page's blocks as lines of text, for tests that read pages through the
// page reader: one line per block, table cells indented under their table.
//   TEXT a1 L0 "text"       a text block: alignment, list level, its text
//   PRE / UL / OL 5i / DL   the same for preformatted lines and list items
//   P, H2, HR, PAGE         gaps, heading gaps, rules and page breaks
//   TABLE, row 0 cell 1:    a table with its cells' blocks below
//   CAPTION:                a table's caption
// Pictures stand as [img], controls as [ctl] in the text.
#pragma once

#include <string>
#include <vector>

#include "html/HTMLTable.h"
#include "html/HorzLine.h"
#include "html/ListItems.h"
#include "html/Preformated.h"
#include "html/Section.h"
#include "html/SectionList.h"
#include "html/SpaceBlocks.h"

inline std::string ShownText(const CString& text)
{
    std::string out;
    for (char c : text.str()) {
        if (c == CSection::kImageMarker)
            out += "[img]";
        else if (c == CSection::kControlMarker)
            out += "[ctl]";
        else
            out += c;
    }
    return out;
}

inline void DumpBlocks(const CSectionList& list, const std::string& indent, std::vector<std::string>& out)
{
    for (int i = 0; i < list.GetBlockCount(); ++i) {
        const CSectionBase* block = list.GetBlock(i);
        std::string line = indent;
        if (const auto* item = dynamic_cast<const COListItem*>(block))
            line += "OL " + std::to_string(item->GetItemNumber()) + item->GetNumberStyle();
        else if (dynamic_cast<const CDListItem*>(block))
            line += "DL";
        else if (const auto* bullet = dynamic_cast<const CUListItem*>(block))
            line += bullet->HasNoBullet() ? "UL plain" : "UL";
        else if (dynamic_cast<const CPreformated*>(block))
            line += "PRE";
        else if (dynamic_cast<const CSection*>(block))
            line += "TEXT";
        if (const auto* section = dynamic_cast<const CSection*>(block)) {
            line += " a" + std::to_string(section->GetAlignment()) + " L" + std::to_string(section->GetListLevel()) +
                    " \"" + ShownText(section->GetText()) + "\"";
        } else if (dynamic_cast<const CParagraphSpace*>(block)) {
            line += "P";
        } else if (const auto* heading = dynamic_cast<const CHeadingSpace*>(block)) {
            line += "H" + std::to_string(heading->GetLevel());
        } else if (dynamic_cast<const CHorzLine*>(block)) {
            line += "HR";
        } else if (dynamic_cast<const CPage*>(block)) {
            line += "PAGE";
        } else if (const auto* table = dynamic_cast<const CHTMLTable*>(block)) {
            auto* t = const_cast<CHTMLTable*>(table);
            out.push_back(line + "TABLE");
            if (t->GetCaption().GetContent().GetBlockCount() > 0) {
                out.push_back(indent + "  CAPTION:");
                DumpBlocks(t->GetCaption().GetContent(), indent + "    ", out);
            }
            for (int r = 0; r < t->GetRowCount(); ++r) {
                for (int c = 0; c < t->GetRow(r).GetSize(); ++c) {
                    out.push_back(indent + "  row " + std::to_string(r) + " cell " + std::to_string(c) + ":");
                    DumpBlocks(t->GetRow(r).GetAt(c)->GetContent(), indent + "    ", out);
                }
            }
            continue;
        } else {
            line += "?";
        }
        out.push_back(line);
    }
}

inline std::vector<std::string> DumpDocument(const CSectionList& list)
{
    std::vector<std::string> out;
    DumpBlocks(list, "", out);
    return out;
}
