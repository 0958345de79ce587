#include "support/xinput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace xinput {
namespace {

// A connection of its own to the display of DISPLAY.
class Display
{
public:
    Display() : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection) == 0)
            root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~Display() { xcb_disconnect(connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool isOpen() const { return root != XCB_NONE; }

    // Sends the 32-byte event to the client that made the window; true when the server took it.
    bool send(xcb_window_t window, const void* event)
    {
        const xcb_void_cookie_t cookie = xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                                static_cast<const char*>(event));
        xcb_generic_error_t* error = xcb_request_check(connection, cookie);
        std::free(error);
        return error == nullptr;
    }

    // The first key code whose key carries the symbol; 0 when none does.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
    {
        bool shifted = false;
        return keyOf(keysym, shifted);
    }

    // The key that gives the symbol, and whether Shift gives it (its second level); 0 when none.
    xcb_keycode_t keyOf(xcb_keysym_t keysym, bool& shifted)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
            xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                           nullptr),
            &std::free);
        if (!mapping || mapping->keysyms_per_keycode == 0)
            return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
        for (int index = 0; index < length; ++index) {
            const int level = index % mapping->keysyms_per_keycode;
            if (symbols[index] == keysym && level < 2) {
                shifted = level == 1;
                return xcb_keycode_t(setup->min_keycode + index / mapping->keysyms_per_keycode);
            }
        }
        return 0;
    }

    // The key goes down (press) or up, as the keyboard's own would.
    void fakeKey(xcb_keycode_t code, bool press)
    {
        xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE,
                            0, 0, 0);
    }

    // A round trip: once it is back, the server has handled every request before it.
    unsigned long inputFocus()
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const unsigned long focus = reply ? reply->focus : 0;
        std::free(reply);
        return focus;
    }

    xcb_connection_t* connection;
    xcb_window_t root = XCB_NONE;
};

// The layout of the core pointer and key events, which share it: the detail (button or key
// code) at the point of the window.
struct InputEvent
{
    uint8_t type;
    uint8_t detail;
    QPoint local;
    QPoint global;
    uint16_t state;
};

bool sendInput(Display& display, QWidget* window, const InputEvent& input)
{
    xcb_button_press_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = input.type;
    event.detail = input.detail;
    event.time = XCB_CURRENT_TIME;
    event.root = display.root;
    event.event = xcb_window_t(window->winId());
    event.child = XCB_NONE;
    event.root_x = int16_t(input.global.x());
    event.root_y = int16_t(input.global.y());
    event.event_x = int16_t(input.local.x());
    event.event_y = int16_t(input.local.y());
    event.state = input.state;
    event.same_screen = 1;
    return display.send(event.event, &event);
}

// The X key symbol of each key the tests give; 0 for any other.
xcb_keysym_t keysymOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Space: return 0x0020;
    // Shift+Tab comes as Backtab.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0xff09;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Menu: return 0xff67;
    case Qt::Key_F10: return 0xffc7;
    default: break;
    }
    // A letter key's symbol is its small letter.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return xcb_keysym_t('a' + (key - Qt::Key_A));
    return 0;
}

// The keys of the modifiers, left ones: Shift_L, Control_L, Alt_L.
QList<xcb_keysym_t> modifierKeysyms(Qt::KeyboardModifiers modifiers)
{
    QList<xcb_keysym_t> keysyms;
    if (modifiers & Qt::ShiftModifier)
        keysyms.append(0xffe1);
    if (modifiers & Qt::ControlModifier)
        keysyms.append(0xffe3);
    if (modifiers & Qt::AltModifier)
        keysyms.append(0xffe9);
    return keysyms;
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
    explicit ReleaseWatch(Qt::Key key) : key(key) { QCoreApplication::instance()->installEventFilter(this); }
    bool released = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == key)
            released = true;
        return false;
    }

private:
    Qt::Key key;
};

// Presses and releases the keys of the symbols, with Shift where a symbol is on its key's second
// level, and the keys of the modifiers held down around them.
bool fakeTyping(const QList<xcb_keysym_t>& keysyms, const QList<xcb_keysym_t>& held = {})
{
    Display display;
    if (!display.isOpen())
        return false;
    QList<xcb_keycode_t> heldCodes;
    for (const xcb_keysym_t keysym : held) {
        const xcb_keycode_t code = display.keycodeOf(keysym);
        if (code == 0)
            return false;
        heldCodes.append(code);
    }
    for (const xcb_keycode_t code : heldCodes)
        display.fakeKey(code, true);
    const auto releaseHeld = [&display, &heldCodes] {
        for (auto code = heldCodes.crbegin(); code != heldCodes.crend(); ++code)
            display.fakeKey(*code, false);
    };
    const xcb_keycode_t shift = display.keycodeOf(0xffe1); // Shift_L
    for (const xcb_keysym_t keysym : keysyms) {
        bool shifted = false;
        const xcb_keycode_t code = display.keyOf(keysym, shifted);
        if (code == 0 || (shifted && shift == 0)) {
            // No modifier stays down for the keys that come after.
            releaseHeld();
            return false;
        }
        if (shifted)
            display.fakeKey(shift, true);
        display.fakeKey(code, true);
        display.fakeKey(code, false);
        if (shifted)
            display.fakeKey(shift, false);
    }
    releaseHeld();
    display.inputFocus();
    return true;
}

// An atom of the display by its name; XCB_NONE when the server does not answer.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// The point of the widget on the X screen, in the screen's own pixels (the toolkit's scale
// undone); the screen's origin is the display's.
QPoint screenPoint(QWidget* widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    const QPointF global = widget->mapToGlobal(QPointF(at) + QPointF(0.5, 0.5));
    return (global * widget->devicePixelRatioF()).toPoint();
}

// Moves the pointer to the widget's point and presses and releases the buttons there, one after
// the other.
bool pressButtonsAt(QWidget* widget, QPoint at, const QList<uint8_t>& buttons)
{
    Display display;
    if (!display.isOpen())
        return false;
    const QPoint point = screenPoint(widget, at);
    xcb_test_fake_input(display.connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, display.root,
                        int16_t(point.x()), int16_t(point.y()), 0);
    for (const uint8_t button : buttons) {
        xcb_test_fake_input(display.connection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(display.connection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    display.inputFocus();
    return true;
}

} // namespace

bool clickAtPointer(QWidget* widget, QPoint at)
{
    return pressButtonsAt(widget, at, {XCB_BUTTON_INDEX_1});
}

bool turnWheel(QWidget* widget, int notches, QPoint at)
{
    // Buttons 4 and 5 are the wheel's notches up and down.
    const uint8_t button = notches < 0 ? XCB_BUTTON_INDEX_4 : XCB_BUTTON_INDEX_5;
    return pressButtonsAt(widget, at, QList<uint8_t>(qAbs(notches), button));
}

bool click(QWidget* widget, QPoint at)
{
    Display display;
    if (!display.isOpen())
        return false;
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget* window = widget->window();
    const QPoint local = widget->mapTo(window, at);
    const QPoint global = widget->mapToGlobal(at);
    return sendInput(display, window, {XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, local, global, 0})
        && sendInput(display, window, {XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, local, global, XCB_BUTTON_MASK_1});
}

bool key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Display display;
    if (!display.isOpen())
        return false;
    const xcb_keycode_t code = display.keycodeOf(keysymOf(key));
    if (code == 0)
        return false;
    QWidget* window = widget->window();
    const QPoint local = window->rect().center();
    const QPoint global = window->mapToGlobal(local);
    const uint16_t state = stateOf(modifiers);
    return sendInput(display, window, {XCB_KEY_PRESS, code, local, global, state})
        && sendInput(display, window, {XCB_KEY_RELEASE, code, local, global, state});
}

bool keyAndWait(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ReleaseWatch watch(key);
    return xinput::key(widget, key, modifiers) && QTest::qWaitFor([&watch] { return watch.released; });
}

bool typeAtInputFocus(const QString& text)
{
    QList<xcb_keysym_t> keysyms;
    for (const QChar character : text) {
        // Latin-1 characters are their own key symbols.
        if (character.unicode() < 0x20 || character.unicode() > 0xff)
            return false;
        keysyms.append(character.unicode());
    }
    return fakeTyping(keysyms);
}

bool pressAtInputFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const xcb_keysym_t keysym = keysymOf(key);
    return keysym != 0 && fakeTyping({keysym}, modifierKeysyms(modifiers));
}

bool dragAtPointer(QWidget* widget, QPoint from, QPoint to)
{
    Display display;
    if (!display.isOpen())
        return false;
    const auto moveTo = [&](QPoint at) {
        const QPoint point = screenPoint(widget, at);
        xcb_test_fake_input(display.connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, display.root,
                            int16_t(point.x()), int16_t(point.y()), 0);
    };
    moveTo(from);
    xcb_test_fake_input(display.connection, XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A hand moves through the points between.
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step)
        moveTo(from + (to - from) * step / Steps);
    xcb_test_fake_input(display.connection, XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    display.inputFocus();
    return true;
}

QString selectionText(const char* selection, bool* ok)
{
    if (ok)
        *ok = false;
    Display display;
    if (!display.isOpen())
        return QString();
    xcb_connection_t* connection = display.connection;
    // A window of its own, where the owner puts the text.
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, display.root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    const xcb_atom_t property = atomNamed(connection, "TRELON_PASTED");
    xcb_convert_selection(connection, window, atomNamed(connection, selection), utf8, property, XCB_CURRENT_TIME);
    xcb_flush(connection);

    QString text;
    bool answered = false;
    bool converted = false;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
                    answered = true;
                    converted = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_NONE;
                }
                std::free(event);
            }
            return answered;
        },
        5000));
    if (converted) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
            nullptr);
        if (reply && reply->type == utf8) {
            text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                     xcb_get_property_value_length(reply));
            if (ok)
                *ok = true;
        }
        std::free(reply);
    }
    xcb_destroy_window(connection, window);
    return text;
}

unsigned long inputFocusWindow()
{
    Display display;
    return display.isOpen() ? display.inputFocus() : 0;
}

unsigned long topLevelOf(unsigned long window)
{
    Display display;
    if (!display.isOpen())
        return 0;
    xcb_window_t current = xcb_window_t(window);
    while (current != XCB_NONE && current != display.root) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(display.connection, xcb_query_tree(display.connection, current), nullptr);
        const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
        std::free(tree);
        if (parent == display.root)
            return current;
        current = parent;
    }
    return 0;
}

} // namespace xinput
