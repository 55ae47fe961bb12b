// Help books for the interview tests, written with mkdat into the program
// folder: records by name, a page of a title, a topic table.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Paths.h"
#include "tests/platform/ScratchFolder.h"

using HelpRecords = std::vector<std::pair<std::string, std::string>>;

inline int RunMkdat(const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    ASSERT_EQ(RunMkdat(args), 0) << file;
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
