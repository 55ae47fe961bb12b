// vrc: compiles a resource script into C++ tables for the program.
//   vrc [-I dir]... [-d depfile] -o output.cpp script.rc
// Errors go to standard error as "file:line: error: message"; the exit
// status is then 1 and no output is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/rc/Emitter.h"
#include "tools/rc/Preprocessor.h"
#include "tools/rc/ScriptParser.h"
#include "tools/rc/StandardSymbols.h"

namespace {

// Status 2 marks a wrong command line, as against 1 for a script or file error.
int Usage()
{
    std::cerr << "usage: vrc [-I dir]... [-d depfile] -o output.cpp script.rc\n";
    return 2;
}

// New, then renamed over the old file.
bool WriteFile(const std::string& path, const std::string& text)
{
    // Beside the target, so that the rename stays in one directory; until then the old output is
    // untouched.
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed here so that a failed write, such as on a full disk, shows in the stream's state
        // before the test.
        out.flush();
        if (!out) {
            std::cerr << "vrc: cannot write " << temp << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "vrc: cannot rename " << temp << " to " << path << ": " << ec.message() << "\n";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string DepfileEscape(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        else if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> includeDirs;
    std::string output, depfile, input;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that lacks its value, such as a final -o, falls through to the '-' case and
        // ends in Usage.
        if (a == "-I" && i + 1 < argc)
            includeDirs.push_back(argv[++i]);
        else if (a.rfind("-I", 0) == 0 && a.size() > 2)
            includeDirs.push_back(a.substr(2));
        else if (a == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (a == "-d" && i + 1 < argc)
            depfile = argv[++i];
        else if (!a.empty() && a[0] == '-')
            return Usage();
        else if (input.empty())
            input = a;
        else
            return Usage();
    }
    if (input.empty() || output.empty())
        return Usage();

    rc::Preprocessor pp(includeDirs);
    // Must come before Run, which looks macros up while it reads the script.
    rc::DefineStandardSymbols(pp);
    rc::Script script;
    try {
        const std::vector<rc::Token> tokens = pp.Run(input);
        script = rc::ScriptParser(tokens, pp).Parse();
    } catch (const rc::CompileError& e) {
        std::cerr << e.Describe() << "\n";
        return 1;
    }
    // The emitter gets only the script's file name, so its result does not depend on the directory
    // part of the path given.
    if (!WriteFile(output, rc::EmitScript(script, std::filesystem::path(input).filename().string())))
        return 1;
    if (!depfile.empty()) {
        std::string deps = DepfileEscape(output) + ":";
        // The list is complete only after Run; absolute paths keep it valid from any working
        // directory.
        for (const std::string& f : pp.FilesRead())
            deps += " " + DepfileEscape(std::filesystem::absolute(f).lexically_normal().string());
        deps += "\n";
        if (!WriteFile(depfile, deps))
            return 1;
    }
    return 0;
}
