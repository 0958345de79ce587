/*
 * Builds the key event dialog from its generated form, places it on screen, and keeps two pieces
 * of state: the chosen key name, held as buttonHalo's text, and keyState. A hot spot click calls
 * setKey, a state radio toggle sets keyState, and both recheck whether OK may be enabled. When
 * editing, presetFrom fills both from the event tree's text before the dialog shows. Callers read
 * the result through the getters after exec().
 */
#include "dialogs/interface.h"

#include "common/trace.h"
#include "common/widgets/screenfit.h"
#include "dialogs/formfields.h"
#include "model/items/key.h"

#include "ui_interface.h"

#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTreeWidgetItem>

// The dialogs are a static library: its resources are registered by hand, once. Outside any
// namespace, as the registration function is a global one.
static void registerPanelPicture()
{
    // A function-local static is initialised only once, so the resource is registered a single
    // time however many dialogs are built.
    static const bool registered = [] {
        Q_INIT_RESOURCE(frontpanel);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Where the dialog's top edge goes on the screen.
constexpr int TOP_EDGE = 100;

} // namespace

Interface::Interface(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui_Interface>())
{
    init();
    keyState = Key::KEY_UNDEFINED;
}

Interface::Interface(QTreeWidgetItem* item, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui_Interface>())
{
    // presetFrom must run after init, because init connects the radio buttons: checking one then
    // fires toggled, which sets keyState and rechecks OK.
    init();
    // This reset comes after init but before presetFrom, so a preset state set through the radio
    // slots is not overwritten.
    keyState = Key::KEY_UNDEFINED;
    if (item)
        presetFrom(item->text(0));
}

Interface::~Interface()
{
    trace::line("~Interface: destructor");
}

void Interface::init()
{
    registerPanelPicture();
    // setupUi creates every ui member and auto-connects the on_<object>_<signal> slots by name, so
    // it must come before any use of ui.
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("Interface {background-image: url(:/trelon_bg.jpg);}"));
    setWindowTitle(tr("Trelon interface"));

    // screen() can be null. In that case the dialog keeps its position, and keepInside still runs.
    if (const QScreen* desktop = screen()) {
        QRect area = geometry();
        // The dialog is centred horizontally on the screen's available area, then its top is
        // pinned at TOP_EDGE.
        area.moveCenter(desktop->availableGeometry().center());
        area.moveTop(TOP_EDGE);
        move(area.topLeft());
    }
    screenfit::keepInside(*this);

    // OK starts disabled: no key and no state are chosen yet.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    // The hot spots are push buttons too: the focused one must not take Enter from OK.
    formfields::enterConfirms(this, ui->buttonBox->button(QDialogButtonBox::Ok));
    // An empty buttonHalo text stands for "no key chosen", which both checkOkButton and getKeyName
    // rely on.
    ui->buttonHalo->setText(QString());

    connect(ui->keyPressed, &QRadioButton::toggled, this, &Interface::setPressEvent);
    connect(ui->keyReleased, &QRadioButton::toggled, this, &Interface::setReleaseEvent);
    connect(ui->keyRepeat, &QRadioButton::toggled, this, &Interface::setRepeatEvent);

    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// The event tree shows a key event as: Key '<key name>' <state text>
void Interface::presetFrom(const QString& eventText)
{
    // For example, "Key 'F1' pressed" splits into "Key ", "F1" and " pressed". Fewer than three
    // parts means the text holds no quoted name.
    const QStringList parts = eventText.split(QLatin1Char('\''), Qt::KeepEmptyParts);
    if (parts.size() < 3) {
        trace::line(QLatin1String("Interface::presetFrom: not a key event: ") + eventText);
        return;
    }
    // The text is set directly rather than through setKey. OK is rechecked only when a state radio
    // is checked below; without a matching state, keyState stays undefined and OK stays disabled.
    ui->buttonHalo->setText(parts.at(1));
    const QString& state = parts.at(2);
    // Each setChecked emits toggled, which reaches the matching set*Event slot.
    if (state.contains(QLatin1String("pressed")))
        ui->keyPressed->setChecked(true);
    else if (state.contains(QLatin1String("released")))
        ui->keyReleased->setChecked(true);
    else if (state.contains(QLatin1String("auto repeat")))
        ui->keyRepeat->setChecked(true);
}

QString Interface::getKeyName() const
{
    return ui->buttonHalo->text();
}

QString Interface::getKeyStateText() const
{
    // These are the same texts presetFrom searches for, so a line written from getKeyStateText
    // reads back to the same state.
    switch (keyState) {
    case Key::KEY_PRESSED: return QStringLiteral("pressed");
    case Key::KEY_RELEASED: return QStringLiteral("released");
    case Key::KEY_AUTOREPEAT: return QStringLiteral("auto repeat");
    // KEY_UNDEFINED and any other value give an empty text.
    default: return QString();
    }
}

void Interface::setKey(const QString& name)
{
    ui->buttonHalo->setText(name);
    checkOkButton();
}

void Interface::checkOkButton()
{
    // OK is enabled only while a key name and a defined state are both present.
    ui->buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(!ui->buttonHalo->text().isEmpty() && keyState != Key::KEY_UNDEFINED);
}

// Each runs when its button is switched on and when it is switched off; only the button that
// is on sets the state, so the order in which the two signals arrive does not matter.
void Interface::setPressEvent()
{
    if (ui->keyPressed->isChecked())
        keyState = Key::KEY_PRESSED;
    checkOkButton();
}

void Interface::setReleaseEvent()
{
    if (ui->keyReleased->isChecked())
        keyState = Key::KEY_RELEASED;
    checkOkButton();
}

void Interface::setRepeatEvent()
{
    if (ui->keyRepeat->isChecked())
        keyState = Key::KEY_AUTOREPEAT;
    checkOkButton();
}

// Each hot spot is connected by name through setupUi and passes its key's name to setKey.
void Interface::on_buttonF1_clicked() { setKey(QStringLiteral("F1")); }
void Interface::on_buttonF2_clicked() { setKey(QStringLiteral("F2")); }
void Interface::on_buttonf3_clicked() { setKey(QStringLiteral("F3")); }
void Interface::on_buttonf4_clicked() { setKey(QStringLiteral("F4")); }
void Interface::on_buttonf5_clicked() { setKey(QStringLiteral("F5")); }
void Interface::on_buttonf6_clicked() { setKey(QStringLiteral("F6")); }
void Interface::on_buttonf7_clicked() { setKey(QStringLiteral("F7")); }
void Interface::on_buttonf8_clicked() { setKey(QStringLiteral("F8")); }
void Interface::on_buttonf9_clicked() { setKey(QStringLiteral("F9")); }
void Interface::on_buttonf10_clicked() { setKey(QStringLiteral("F10")); }
void Interface::on_buttonA_clicked() { setKey(QStringLiteral("A")); }
void Interface::on_buttonB_clicked() { setKey(QStringLiteral("B")); }
void Interface::on_buttonC_clicked() { setKey(QStringLiteral("C")); }
void Interface::on_buttonD_clicked() { setKey(QStringLiteral("D")); }
void Interface::on_buttonE_clicked() { setKey(QStringLiteral("E")); }
void Interface::on_buttonF_clicked() { setKey(QStringLiteral("F")); }
void Interface::on_buttonLeftUp_clicked() { setKey(QStringLiteral("LEFT_UP")); }
void Interface::on_buttonLeftLeft_clicked() { setKey(QStringLiteral("LEFT_LEFT")); }
void Interface::on_buttonLeftRight_clicked() { setKey(QStringLiteral("LEFT_RIGHT")); }
void Interface::on_buttonLeftDown_clicked() { setKey(QStringLiteral("LEFT_DOWN")); }
void Interface::on_buttonRightUp_clicked() { setKey(QStringLiteral("RIGHT_UP")); }
void Interface::on_buttonRightLeft_clicked() { setKey(QStringLiteral("RIGHT_LEFT")); }
void Interface::on_buttonRightRight_clicked() { setKey(QStringLiteral("RIGHT_RIGHT")); }
void Interface::on_buttonRightDown_clicked() { setKey(QStringLiteral("RIGHT_DOWN")); }

// These are connected by name to the button box's signals.
void Interface::on_buttonBox_accepted()
{
    accept();
}

void Interface::on_buttonBox_rejected()
{
    reject();
}
