// Running the desktop's tools, cmake and the program from the installation
// tests: a command line through the shell, its output and exit status.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace install_test {

struct Result {
    int status = -1;      // the exit status; -1 when the command did not end normally
    std::string output;   // its standard output and error
};

inline std::string Quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline Result RunCommand(const std::string& command)
{
    Result r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    if (!pipe)
        return r;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        r.output.append(buffer.data(), n);
    const int status = ::pclose(pipe.release());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline bool HasTool(const std::string& tool)
{
    return RunCommand("command -v " + Quoted(tool)).status == 0;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A path in the test program's own scratch folder.
inline std::string Scratch(const std::string& name)
{
    const char* root = std::getenv("VELTRA_TEST_TMP");
    return (std::filesystem::path(root ? root : "/tmp") / name).string();
}

// `cmake --install` of this build under the prefix, with DESTDIR when given.
inline Result InstallInto(const std::string& prefix, const std::string& destdir = std::string())
{
    const std::string staged = destdir.empty() ? std::string() : "DESTDIR=" + Quoted(destdir) + " ";
    return RunCommand(staged + Quoted(VELTRA_CMAKE) + " --install " + Quoted(VELTRA_BUILD_ROOT) + " --prefix " + Quoted(prefix));
}

// Every file, folder and link under root (root itself left out) with its
// kind, size, mode and modification time, so that two snapshots differ
// whenever anything under it was written, made, removed or chmod-ed.
inline std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        std::ostringstream entry;
        entry << std::oct << st.st_mode << std::dec << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.'
              << st.st_mtim.tv_nsec;
        tree[fs::relative(path, root).string()] = entry.str();
    }
    return tree;
}

}  // namespace install_test
