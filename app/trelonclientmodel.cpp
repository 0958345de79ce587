/*
 * Keeps the model's configuration, compiler and serial connection alive and in order. The
 * configuration is swapped whole by setData and is never left null, so getData can be dereferenced
 * without a check. Each compile throws away the compiler of the one before and reads its result
 * right after construction. The destructor frees its members in a fixed order instead of leaving
 * it to declaration order.
 */
#include "app/trelonclientmodel.h"

#include "common/trace.h"
#include "compiler/compiler.h"
#include "device/firmwareflasher.h"
#include "device/serialconnection.h"
#include "model/trelondata.h"

namespace {

QString address(const void* object)
{
    // The pointer is printed in hex with no zero padding: an object at 255 gives "0xff".
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(object), 16);
}

} // namespace

TrelonClientModel::TrelonClientModel(TrelonClient* /*parent*/)
    : data(std::make_unique<TrelonData>()),
      actionSeparator(QLatin1Char(':')),
      fieldSeparator(QLatin1Char(';'))
{
    trace::line(QStringLiteral("TrelonClientModel: Konstruktor: ") + address(this));
    serialConnection = std::make_unique<SerialConnection>();
}

TrelonClientModel::~TrelonClientModel()
{
    trace::line(QStringLiteral("TrelonClientModel: Destruktor: ") + address(this));
    // The connection waits for a running download to end; the flasher goes after it.
    serialConnection.reset();
    flasher.reset();
    compiler.reset();
    data.reset();
}

void TrelonClientModel::setData(std::unique_ptr<TrelonData> newData)
{
    data = newData ? std::move(newData) : std::make_unique<TrelonData>();
    // The merge results describe the configuration being replaced, so they are dropped with it.
    newActionNames.clear();
    mergedEventStarts.clear();
}

bool TrelonClientModel::clear()
{
    return data->clear();
}

int TrelonClientModel::compile(TrelonData& configuration, const QString& datPath, const QString& hexPath)
{
    // The old compiler is destroyed before the new one is built, so two never exist at once; the
    // result is read straight after construction.
    compiler.reset();
    compiler = std::make_unique<Compiler>(configuration, datPath, hexPath);
    return compiler->getResult();
}

int TrelonClientModel::compile(TrelonData& configuration, const QString& datPath)
{
    return compile(configuration, datPath, QString());
}

QStringList TrelonClientModel::getSerialPorts()
{
    const int scansBefore = ports.scanCount();
    const QStringList names = ports.names();
    // Tracing only when the scan counter moved keeps calls served from the cached list out of the
    // trace.
    if (ports.scanCount() != scansBefore)
        trace::line(QStringLiteral("TrelonClientModel::getSerialPorts(): ") + names.join(QLatin1Char(' ')));
    return names;
}
