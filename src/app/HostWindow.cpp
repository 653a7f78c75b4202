#include "app/HostWindow.h"

#include "app/Game.h"

namespace verda {

namespace {
HostWindow* host = nullptr;
}

HostWindow::HostWindow(std::string name) : className(std::move(name))
{
    host = this;
}

HostWindow::~HostWindow()
{
    if (host == this)
        host = nullptr;
}

HostWindow* HostWindow::instance()
{
    return host;
}

int HostWindow::run()
{
    return -1;
}

bool HostWindow::swapBuffers()
{
    return false;
}

} // namespace verda
