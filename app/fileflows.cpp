// The flows between the configuration and CSV files: load (first load, replace or merge),
// save and check.
#include "app/trelonclient.h"

#include "app/trelonclientmodel.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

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
    // The later of the last '/' and '\\' ends the directory part; lastIndexOf gives -1 when
    // absent. Example: "C:\a\b.csv" gives 4, so the directory is "C:\a"; a bare name or a leading
    // separator at 0 gives no directory.
    const int separator = int(qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    csvDirectory = separator > 0 ? path.left(separator) : QString();
}

bool TrelonClient::writeConfiguration(const QString& fileName)
{
    TrelonData* data = model->getData();
    // The parser gets the model's configuration only for this write; takeData is called before the
    // result is checked, so it runs on failure too.
    parser->setData(data);
    applySeparators();
    const int result = parser->writeConfig(fileName);
    const QString why = parser->lastError();
    parser->takeData();
    // A negative result is a failure: the box shows the code and, when the parser gave one, its
    // reason on a second line.
    if (result < 0) {
        QString text = tr("cannot write file, error=") + QString::number(result);
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
        userdialogs::critical(nullptr, tr("Error"), text);
        return false;
    }
    // Only a successful write clears the modified flag and updates the saved name, current name,
    // directory and window title.
    data->setModified(false);
    savedFileName = fileName;
    rememberFileName(fileName);
    setTitle(fileName);
    return true;
}

void TrelonClient::loadCSV()
{
    trace::line("loadCSV: not available yet");
}

void TrelonClient::saveCSV()
{
    trace::line("saveCSV: not available yet");
}

void TrelonClient::checkConfig()
{
    trace::line("checkConfig: not available yet");
}
