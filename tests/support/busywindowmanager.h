#pragma once

// Test helper: a window manager that is slow to answer, as on a loaded machine. While a
// BusyWindowManager lives, the X server serves this program alone (a server grab): windows the
// program closes meanwhile are closed at once, and the window manager meets it all only
// afterwards, in one go. On a platform other than xcb it does nothing.

#include <QGuiApplication>

#include <xcb/xcb.h>

class BusyWindowManager
{
public:
    BusyWindowManager()
    {
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            connection = x11->connection();
        if (!connection)
            return;
        xcb_grab_server(connection);
        xcb_flush(connection);
    }
    ~BusyWindowManager()
    {
        if (!connection)
            return;
        xcb_ungrab_server(connection);
        xcb_flush(connection);
    }
    BusyWindowManager(const BusyWindowManager&) = delete;
    BusyWindowManager& operator=(const BusyWindowManager&) = delete;

private:
    xcb_connection_t* connection = nullptr;
};
