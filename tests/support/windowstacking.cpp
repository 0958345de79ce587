/*
 * Reads the window manager's stacking list from the root window over a fresh connection on each
 * call, then compares where two widgets' native windows stand in it.
 */
#include "support/windowstacking.h"

#include <QList>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace windowstacking {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The client windows, bottom to top; empty when the display cannot be read.
QList<xcb_window_t> stackingOrder()
{
    QList<xcb_window_t> order;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const char name[] = "_NET_CLIENT_LIST_STACKING";
        // With only-if-exists set, the atom comes back as XCB_NONE when no client has created it,
        // and then no stacking is read.
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr),
            &std::free);
        if (atom && atom->atom != XCB_NONE) {
            const Reply<xcb_get_property_reply_t> property(
                xcb_get_property_reply(connection,
                                       xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 4096),
                                       nullptr),
                &std::free);
            if (property && property->format == 32) {
                const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
                // The value length is in bytes, so 12 bytes give 3 windows.
                const int count = xcb_get_property_value_length(property.get()) / int(sizeof(xcb_window_t));
                order = QList<xcb_window_t>(windows, windows + count);
            }
        }
    }
    // The connection is closed on every path, including when it failed to open.
    xcb_disconnect(connection);
    return order;
}

} // namespace

bool isAbove(const QWidget* upper, const QWidget* lower)
{
    if (!upper->isVisible() || !lower->isVisible())
        return false;
    const QList<xcb_window_t> order = stackingOrder();
    const qsizetype upperIndex = order.indexOf(xcb_window_t(upper->winId()));
    const qsizetype lowerIndex = order.indexOf(xcb_window_t(lower->winId()));
    // The list runs bottom to top, so a window at index 2 is above one at index 0; a window
    // missing from the list gives false.
    return upperIndex >= 0 && lowerIndex >= 0 && upperIndex > lowerIndex;
}

} // namespace windowstacking
