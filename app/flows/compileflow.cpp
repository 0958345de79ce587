// Compiling the configuration: the compile with its status texts, and the compile-only flow.
#include "app/window/trelonclient.h"

#include "app/flows/statustime.h"
#include "app/flows/transferfiles.h"
#include "app/model/trelonclientmodel.h"
#include "common/resultcodes.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "compiler/compiler.h"

#include "ui_trelonclient.h"

// The compiler's own explanation when it gave one for this result, else the result's message.
// The explanation of a result code names the code's message and number itself, so the box
// says it once.
QString TrelonClient::compileMessage(int result) const
{
    const Compiler* compiler = model->getCompiler();
    if (compiler && compiler->getResult() == result && !compiler->errorText().isEmpty())
        return compiler->errorText();
    return QString::fromLatin1(errorCodeText(result));
}

int TrelonClient::compile(const QString& datFile, const QString& hexFile)
{
    ui->statusBar->showMessage(tr("Compiler started."));
    if (!configurationHoldsData()) {
        ui->statusBar->showMessage(tr("Can not compile csv file"));
        trace::line("compile: Compiler output ist -1");
        return -1;
    }
    const int result = model->compile(*model->getData(), datFile, hexFile);
    if (result < 0)
        ui->statusBar->showMessage(QString::fromLatin1(errorCodeText(result)), StatusMs);
    else
        ui->statusBar->showMessage(tr("Compiling done."), StatusMs);
    trace::line(QStringLiteral("compile: Compiler output ist %1").arg(result));
    return result;
}

int TrelonClient::compileTo(const QString& hexFile)
{
    const transferfiles::CompiledFiles files = transferfiles::forChosenImage(hexFile);
    return compile(files.blocks, files.image);
}

void TrelonClient::compileCSV()
{
    setEnabled(false);
    userdialogs::FileDialog dialog;
    dialog.mode = userdialogs::FileMode::Save;
    dialog.caption = tr("Save hex file");
    dialog.directory = csvDirectory;
    dialog.filter = tr("Hex file(*.hex)");
    dialog.defaultSuffix = QStringLiteral("hex");
    // The question whether to replace names the block file too.
    dialog.writtenFiles = [](const QString& hexFile) {
        const transferfiles::CompiledFiles files = transferfiles::forChosenImage(hexFile);
        return QStringList{files.image, files.blocks};
    };
    dialog.parent = this;
    const QString file = userdialogs::chooseFile(dialog);
    if (file.isEmpty()) {
        setEnabled(true);
        return;
    }
    const int result = compileTo(file);
    if (result < 0) {
        // As the transfer does: the status says the compile failed, the box says why.
        ui->statusBar->showMessage(tr("Compiler failed"));
        userdialogs::critical(nullptr, tr("Error"), compileMessage(result));
    } else {
        ui->statusBar->showMessage(tr("Compiled csv to ") + file);
    }
    setEnabled(true);
}
