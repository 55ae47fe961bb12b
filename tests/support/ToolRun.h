// Running the build's own programs and outside tools from a test.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int status = -1;  // the exit status, -1 when it did not start or was killed
    std::string out;
    std::string err;
};

// Runs a program from an argument vector (argv[0] is its path), never through
// a shell, and collects what it writes to its standard output and error.
ToolRun RunTool(const std::vector<std::string>& args);

// What a shell command line writes to its standard output.
std::string CommandOutput(const std::string& command);

// TRUE when the shell finds the tool on PATH.
bool HasTool(const char* tool);
