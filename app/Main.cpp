// The program: the application object theApp runs start-up, the message
// loop and shutdown; its exit code is the program's.
#include "app/TaxApp.h"

int main(int argc, char** argv)
{
    // Named here so that the linker takes the application object from the
    // library; AfxWinMain finds it as the program's one application.
    CWinApp* volatile app = &theApp;
    (void)app;
    return AfxWinMain(argc, argv);
}
