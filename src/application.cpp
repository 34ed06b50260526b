#include "startup.h"

#include "global.h"
#include "print/gcodefile.h"
#include "print/serialmanagertask.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

// The main window went first (it lives on the entry's stack); the shared
// print file and serial log go before the Qt application.
Application::~Application()
{
    delete printFileObj;
    printFileObj = nullptr;
    delete logManager;
    logManager = nullptr;
}
