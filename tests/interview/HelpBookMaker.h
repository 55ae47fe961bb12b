// Help books for the interview tests, written with mkdat into the program
// folder: records by name, a page of a title, a topic table.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Paths.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ToolRun.h"

using HelpRecords = std::vector<std::pair<std::string, std::string>>;

// The book file `file` in the program folder; the records' bodies pass
// through files of the scratch folder.
inline void MakeHelpBook(const CString& scratch, const std::string& file, const HelpRecords& records)
{
    std::vector<std::string> args{VELTRA_MKDAT, std::string(JoinPath(ProgramFolder(), file.c_str()).c_str())};
    int n = 0;
    for (const auto& [name, body] : records) {
        const CString part = JoinPath(scratch, CString(("record" + std::to_string(++n)).c_str()));
        WriteTextFile(part, body);
        args.push_back(name + "=" + part.c_str());
    }
    ASSERT_EQ(RunTool(args).status, 0) << file;
}

inline std::string HelpPage(const std::string& title, const std::string& body = std::string())
{
    return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY><H2>" + title + "</H2>" + body + "</BODY></HTML>";
}

inline std::string HelpTopicTable(std::initializer_list<const char*> texts)
{
    std::string out;
    for (const char* t : texts)
        out += std::string(t) + '\0';
    return out;
}
