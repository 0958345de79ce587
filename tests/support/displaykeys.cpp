/*
 * Looks the key's keysym up in the display's keyboard mapping and sends a synthetic press and
 * release, with the modifiers as state bits, to the widget's top-level X window. It then waits
 * until an application-wide filter sees the release.
 */
#include "support/displaykeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The X keysym of each key the tests press.
xcb_keysym_t keysymOf(Qt::Key key)
{
    static const QHash<int, xcb_keysym_t> keysyms{{Qt::Key_Menu, 0xff67}, {Qt::Key_F10, 0xffc7}};
    return keysyms.value(key, 0);
}

// The key code of the keysym on the display's keyboard; 0 when it has none.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // xcb allocates the reply, so it is freed with std::free. One request covers every keycode
    // from min to max.
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(connection,
                                       xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)),
                                       nullptr),
        &std::free);
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    // The keysyms come perKeycode to a keycode, in a row, so index / perKeycode is the keycode's
    // offset: with 4 per keycode, index 9 is min_keycode + 2.
    for (int index = 0; index < count * perKeycode; ++index) {
        if (keysyms[index] == keysym)
            return xcb_keycode_t(setup->min_keycode + index / perKeycode);
    }
    return 0;
}

uint16_t stateOf(Qt::KeyboardModifiers modifiers)
{
    uint16_t state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= XCB_MOD_MASK_CONTROL;
    return state;
}

// Notes the release of the key, whichever widget takes it.
class ReleaseWatch : public QObject
{
public:
    // Filtering on the application sees the release whichever widget or menu receives it, and
    // destroying the watch removes the filter.
    explicit ReleaseWatch(Qt::Key key) : key(key) { QCoreApplication::instance()->installEventFilter(this); }
    bool released = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == key)
            released = true;
        // False lets the release go on to its receiver.
        return false;
    }

private:
    Qt::Key key;
};

} // namespace

bool pressOnDisplay(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !widget.window()->windowHandle())
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_keycode_t keycode = keycodeOf(connection, keysymOf(key));
    if (keycode == 0)
        return false;

    ReleaseWatch watch(key);
    const auto window = xcb_window_t(widget.window()->windowHandle()->winId());
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = keycode;
        event.time = XCB_CURRENT_TIME;
        // The root of the first screen is taken as the event's root.
        event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        event.event = window;
        event.child = XCB_NONE;
        event.state = stateOf(modifiers);
        event.same_screen = 1;
        // With propagate 0, the event goes only to the clients that selected the matching mask on
        // that window.
        xcb_send_event(connection, 0, window,
                       type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
    // False when qWaitFor's default timeout passes before the release.
    return QTest::qWaitFor([&watch] { return watch.released; });
}
