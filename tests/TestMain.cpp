// Every test program runs headless and keeps its settings and data in a
// folder of its own, so that no test touches the user's real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char tmpl[] = "/tmp/veltra-test-XXXXXX";
    const char* root = mkdtemp(tmpl);
    if (root) {
        const std::string data = std::string(root) + "/data";
        const std::string config = std::string(root) + "/config";
        setenv("VELTRA_DATA_DIR", data.c_str(), 1);
        setenv("VELTRA_CONFIG_DIR", config.c_str(), 1);
        setenv("VELTRA_TEST_TMP", root, 1);
    }
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    if (root) {
        const std::string cmd = std::string(root);
        // Remove the scratch folder without a shell.
        pid_t pid = fork();
        if (pid == 0) {
            execlp("rm", "rm", "-rf", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    return rc;
}
