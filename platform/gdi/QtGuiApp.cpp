#include "platform/gdi/QtGuiApp.h"

#include <QApplication>

void EnsureQtApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "veltra";
    static char* argv[] = {name, nullptr};
    // Kept for the whole run; Qt tears it down at exit.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// Fontconfig, under Qt's font database, keeps a few blocks for the whole run
// that the leak checker cannot see; so does D-Bus, which Qt's xcb platform
// asks for the desktop's session bus, and Qt's D-Bus thread, which a quick
// exit can find still starting. They are not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt6DBus.so\n";
}

// The leak checker's own record of threads' dynamic TLS goes stale once
// plugins with TLS are loaded, and its scan at exit then reads past glibc's
// thread vector and crashes; none of our objects live only in TLS blocks.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
