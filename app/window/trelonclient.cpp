#include "app/window/trelonclient.h"

#include "app/flows/untitledfolder.h"
#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "app/window/contentscroll.h"
#include "app/window/focuskeeping.h"
#include "common/trace.h"
#include "common/widgets/numberbox.h"
#include "common/widgets/screenfit.h"
#include "dialogs/freetextvalidator.h"
#include "device/serialconnection.h"
#include "model/parser/configguiparser.h"

#include "ui_trelonclient.h"

#include <QDialog>
#include <QScreen>

namespace {

const QString Untitled = QStringLiteral("Untitled");

} // namespace

TrelonClient::TrelonClient(QWidget* parent)
    : QMainWindow(parent), currentFileName(Untitled)
{
    trace::line("TrelonClient::TrelonClient: main window");
    ui = std::make_unique<Ui_TrelonClient>();
    ui->setupUi(this);
    ui->compileCSV->setVisible(false);
    ui->checkConfig->setVisible(true);

    actionBox = new ActionBox(this);
    actionBox->setGeometry(10, 20, 240, 630);
    eventBox = new EventBox(this, actionBox);
    eventBox->setGeometry(250, 20, 240, 630);
    // The lists lie on the form's content, over their placeholders, and scroll with it.
    actionBox->setParent(ui->centralWidget);
    eventBox->setParent(ui->centralWidget);
    contentscroll::wrapCentralWidget(*this);
    // The lists take their placeholders' places in the Tab order; the placeholders, hidden
    // under them, take no focus.
    ui->actionBoxDummy->setFocusPolicy(Qt::NoFocus);
    ui->eventBoxDummy->setFocusPolicy(Qt::NoFocus);
    setTabOrder(ui->port, actionBox);
    setTabOrder(actionBox, eventBox);
    // The position Move takes is the one the box shows.
    numberbox::guard(ui->moveValue);

    model = std::make_unique<TrelonClientModel>(this);

    // Centred on the screen's free area, then with its top edge at y = 100.
    QRect frame = geometry();
    if (QScreen* display = screen())
        frame.moveCenter(display->availableGeometry().center());
    frame.moveTop(100);
    setGeometry(frame);

    // The separators are characters of the file: they refuse what it cannot hold.
    new FreeTextValidator(ui->fieldSeparator, QString(), FreeTextValidator::Holds::Separator);
    new FreeTextValidator(ui->actionSeparator, QString(), FreeTextValidator::Holds::Separator);

    parser = std::make_unique<configGUIparser>();
    ui->progressBar->reset();
    ui->port->installEventFilter(this);
    checkGui();

    connect(ui->loadCSV, &QPushButton::clicked, this, &TrelonClient::loadCSV);
    connect(ui->saveCSV, &QPushButton::clicked, this, &TrelonClient::saveCSV);
    connect(ui->uploadHex, &QPushButton::clicked, this, &TrelonClient::transferHex);
    connect(ui->transferCSV, &QPushButton::clicked, this, &TrelonClient::transferCSV);
    connect(ui->compileCSV, &QPushButton::clicked, this, &TrelonClient::compileCSV);
    connect(ui->editAction, &QPushButton::clicked, this, &TrelonClient::editAction);
    connect(ui->editEvent, &QPushButton::clicked, this, &TrelonClient::editEvent);
    // The event controls follow the tree's current item however it changes.
    connect(eventBox, &EventBox::currentOrItemsChanged, this, &TrelonClient::updateEventControls);
    connect(eventBox, &QTreeWidget::itemClicked, this, &TrelonClient::checkGui);
    connect(eventBox, &QAbstractItemView::clicked, this, &TrelonClient::checkGui);
    connect(actionBox, &QListWidget::itemClicked, this, &TrelonClient::checkGui);
    connect(actionBox, &QAbstractItemView::clicked, this, &TrelonClient::checkGui);
    connect(actionBox, &QListWidget::itemSelectionChanged, this, &TrelonClient::checkGui);
    connect(actionBox, &QListWidget::itemDoubleClicked, this, &TrelonClient::editActionDoubleClicked);
    connect(ui->cleanEvent, &QPushButton::clicked, this, &TrelonClient::cleanEvent);
    connect(ui->moveUp, &QPushButton::clicked, this, &TrelonClient::moveActionUp);
    connect(ui->moveDown, &QPushButton::clicked, this, &TrelonClient::moveActionDown);
    connect(ui->move, &QPushButton::clicked, this, &TrelonClient::moveAction);
    // One connection for the window's lifetime: every download reports its result once.
    connect(model->getSerialConnection(), &SerialConnection::flashingResult, this, &TrelonClient::checkFlashingResult,
            Qt::UniqueConnection);
    connect(ui->checkConfig, &QPushButton::clicked, this, &TrelonClient::checkConfig);
    connect(ui->statusBar, &QStatusBar::messageChanged, this, &TrelonClient::restoreDownloadStatus);
    keepFocusAfterListOperations();

    actionHighlightColor.setRgb(100, 100, 100, 25);
    eventHighlightColor.setRgb(100, 100, 100, 25);
    setVisible(true);
}

// After the operations connected above: a button that its operation disabled hands the
// keyboard to the list it acted on, never to the next button, which may delete. An operation
// that disables the whole window while it runs (from a button or a list's menu, with its
// dialogs and boxes) leaves the window active and the keyboard where it was; a file or device
// button it left disabled hands the keyboard to the action list.
void TrelonClient::keepFocusAfterListOperations()
{
    focuskeeping::keepAcrossDisabling(this, actionBox);
    for (QPushButton* button : {ui->addActionSetCAN, ui->addActionModifyCAN, ui->addActionCopyCAN,
                                ui->addActionSendCAN, ui->addActionSetDisplayText, ui->addActionShowValue,
                                ui->addActionSetTimer, ui->editAction, ui->deleteAction, ui->reset})
        focuskeeping::keepAfterClick(button, actionBox);
    for (QPushButton* button : {ui->addKeyEvent, ui->addTimerEvent, ui->addInitEvent, ui->deleteEvent, ui->editEvent,
                                ui->addActionToEvent, ui->deleteActionFromEvent, ui->cleanEvent, ui->moveDown,
                                ui->moveUp, ui->move})
        focuskeeping::keepAfterClick(button, eventBox);
}

TrelonClient::~TrelonClient()
{
    trace::line("virtual TrelonClient::~TrelonClient()");
    // The lists go one after the other: neither tells the window of a change any more.
    disconnect(eventBox, nullptr, this, nullptr);
    disconnect(actionBox, nullptr, this, nullptr);
    parser.reset();
    // Waits for a running download, which reads the compiled files.
    model.reset();
    // An untitled configuration's compiled files go with the window (main.cpp tells the
    // program's end).
    untitledfolder::remove();
    delete actionBox;
    actionBox = nullptr;
    delete eventBox;
    eventBox = nullptr;
    ui.reset();
}

void TrelonClient::moveToStartPosition()
{
    move(100, 100);
    screenfit::keepInside(*this, contentscroll::verticalScrollBarWidth(*this));
}

QString TrelonClient::titleFor(const QString& name)
{
    QString title = QStringLiteral("Trelon Client %1.%2.%3").arg(1).arg(0).arg(0);
    if (name != Untitled)
        title += QStringLiteral(" - ") + name;
    return title;
}

void TrelonClient::setTitle(const QString& name)
{
    setWindowTitle(titleFor(name));
}

void TrelonClient::setControlsEnabled(bool enabled)
{
    ui->port->setEnabled(enabled);
    ui->exitApp->setEnabled(enabled);
    ui->eventGroupBox->setEnabled(enabled);
    ui->ActionGroup->setEnabled(enabled);
    ui->reset->setEnabled(enabled);
}

void TrelonClient::setDownloadRunning(bool running)
{
    downloadRunning = running;
    // The window itself stays as the running operation left it: a dialog opened while the
    // download ran keeps it greyed until that dialog closes.
    updateControls();
}

bool TrelonClient::isDownloadRunning() const
{
    return downloadRunning || (model && model->isDownloadActive());
}

void TrelonClient::closeWindow(QDialog* dialog)
{
    if (dialog)
        dialog->close();
}
