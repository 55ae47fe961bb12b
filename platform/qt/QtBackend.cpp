// Placeholder until the Qt host lands: behaves as the headless backend.
#include "platform/window/Backend.h"
#include "platform/window/MessageLoop.h"

IPlatformBackend* QtBackend()
{
    return HeadlessBackend();
}

void InitPlatformApplication(int, char**) {}
