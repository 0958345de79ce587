// The flows between the configuration and CSV files: load (first load, replace or merge),
// save and check.
#include "app/window/trelonclient.h"

#include "app/flows/failuretext.h"
#include "app/flows/statustime.h"
#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "common/savefile.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "compiler/trialcompile.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

enum LoadAnswer { LoadAppend, LoadReplace, LoadAbort };

LoadAnswer askAppendOrReplace()
{
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::Question;
    box.text = QObject::tr("Do you wish to append or replace the old configuration? If you wish to append the new "
                           "configuration, different actions with equal name will be appended '_new'; events, that "
                           "are already defined, will be appended the new list of actions. CAN configuration will "
                           "not be overwritten!");
    box.buttons = QStringList{QObject::tr("Append"), QObject::tr("Replace"), QStringLiteral("Abort")};
    box.roles = {userdialogs::ButtonRole::Accept, userdialogs::ButtonRole::Destructive};
    box.defaultButton = LoadAppend;
    box.escapeButton = LoadAbort;
    return LoadAnswer(userdialogs::ask(box));
}

} // namespace

// The first character of each separator field; an empty field gives the character 0.
void TrelonClient::applySeparators()
{
    const QString action = ui->actionSeparator->text();
    const QString field = ui->fieldSeparator->text();
    parser->setActionSeparator(action.isEmpty() ? QChar() : action.at(0));
    parser->setFieldSeparator(field.isEmpty() ? QChar() : field.at(0));
}

void TrelonClient::rememberFileName(const QString& path)
{
    currentFileName = path;
    const QFileInfo info(path);
    csvDirectory = path.contains(QLatin1Char('/')) ? info.path() : QString();
}

bool TrelonClient::writeConfiguration(const QString& fileName)
{
    TrelonData* data = model->getData();
    parser->setData(data);
    applySeparators();
    const int result = parser->writeConfig(fileName);
    const QString why = parser->lastError();
    parser->takeData();
    if (result < 0) {
        userdialogs::critical(nullptr, tr("Error"),
                              failuretext::withReason(tr("cannot write file, error=") + QString::number(result), why));
        return false;
    }
    data->setModified(false);
    savedFileName = fileName;
    rememberFileName(fileName);
    setTitle(fileName);
    return true;
}

void TrelonClient::loadCSV()
{
    if (downloadRunning) {
        userdialogs::information(this, tr("Download running"),
                                 tr("A download to the Trelon is still running. Please wait until it has "
                                    "finished before you load another configuration."));
        return;
    }
    setEnabled(false);
    const QString file = userdialogs::openFileName(this, tr("Open csv file"), csvDirectory, tr("Comma-seperated values (*.csv)"));
    if (file.isEmpty()) {
        ui->statusBar->showMessage(tr("Did not load new data"), StatusMs);
        setEnabled(true);
        return;
    }
    if (!readCSV(file)) {
        ui->statusBar->showMessage(tr("Did not load new data"), StatusMs);
    } else {
        checkGui();
        ui->statusBar->showMessage((currentFileName == file ? tr("Loaded ") : tr("Appended ")) + file, StatusMs);
    }
    setEnabled(true);
}

// A load replaces without asking only when there is nothing to lose: no items shown, none
// held, and no unsaved change (a new name or edited channels show in neither list).
bool TrelonClient::mayReplaceWithoutAsking() const
{
    return actionBox->count() == 0 && eventBox->topLevelItemCount() == 0 && !configurationHoldsData()
        && !hasUnsavedChanges();
}

std::unique_ptr<TrelonData> TrelonClient::readConfigurationFile(const QString& file)
{
    applySeparators();
    const int read = parser->readFile(file);
    if (read == configGUIparser::NotAConfiguration) {
        // Not a configuration file: its one finding says what it is; nothing is taken over.
        parser->showResult(false);
        return nullptr;
    }
    if (read != 0 || !parser->getData()) {
        userdialogs::critical(nullptr, tr("Error"),
                              failuretext::withReason(tr("Error while reading data"), parser->lastError()));
        return nullptr;
    }
    return std::unique_ptr<TrelonData>(parser->takeData());
}

bool TrelonClient::readCSV(const QString& file)
{
    // Held here from now on: a save asked for before replacing lends the parser the model's
    // configuration.
    std::unique_ptr<TrelonData> read = readConfigurationFile(file);
    if (!read)
        return false;
    LoadAnswer answer = LoadReplace;
    if (!mayReplaceWithoutAsking()) {
        answer = askAppendOrReplace();
        if (answer != LoadAppend && answer != LoadReplace) {
            trace::line("readCSV: load aborted");
            return false;
        }
        if (answer == LoadReplace) {
            QString saved;
            if (!mayDropUnsavedChanges(tr("Configuration data has changed, do you want to save data before loading?"),
                                       &saved)) {
                trace::line("readCSV: load aborted, the changes are kept");
                return false;
            }
            // The save went into the file being loaded: it now holds the saved configuration,
            // not what was read before the question.
            if (!saved.isEmpty() && QFileInfo(saved) == QFileInfo(file)) {
                read = readConfigurationFile(file);
                if (!read)
                    return false;
            }
            // Replace empties both lists and the configuration first, so nothing old survives.
            clearConfiguration();
        }
    }

    read->setModified(false);
    if (answer == LoadReplace) {
        rememberFileName(file);
        model->setData(std::move(read));
        parser->showResult(false);
        refillLists({}, {});
        return true;
    }

    // Append: the merge moves what it takes over out of the read configuration. The appended
    // file's findings name that file, apart from those of the window's own file.
    const QString appendedFile = QFileInfo(file).fileName();
    read->nameFileOfFindings(appendedFile);
    parser->nameFileOfParse(appendedFile);
    actionBox->clear();
    eventBox->clear();
    const bool changed = model->appendConfiguration(read.get());
    parser->showResult(false);
    refillLists(changed ? model->getMergedEventStarts() : MergedEventStarts(), model->getNewActionNames());
    return true;
}

void TrelonClient::saveCSV()
{
    setEnabled(false);
    saveToChosenFile();
    setEnabled(true);
}

QString TrelonClient::saveToChosenFile()
{
    const QString file = userdialogs::saveFileName(this, tr("Save File"), csvDirectory, tr("CSV files (*.csv)"),
                                                   QStringLiteral("csv"));
    if (file.isEmpty())
        return QString();
    // The file is replaced as a whole only once the configuration has been written: a save
    // that fails leaves it, the file name and the title as they were.
    const QString refusal = writeRefusal(file);
    if (!refusal.isEmpty()) {
        userdialogs::warning(nullptr, tr("Warning"),
                             failuretext::withReason(tr("Error overwriting csv file - file may already be open, "
                                                        "please close file and try again"),
                                                     refusal));
        return QString();
    }
    return writeConfiguration(file) ? file : QString();
}

void TrelonClient::checkConfig()
{
    parser->setData(model->getData());
    parser->checkConfiguration();
    parser->takeData();
    // "Can be sent" only of what the compile takes: its refusal is a finding, in its words.
    if (const TrelonData* data = model->getData()) {
        const TrialCompile trial = trialCompile(*data);
        if (trial.result < 0)
            parser->addFinding(trial.errorText);
    }
    parser->showResult(true);
    checkGui();
}
