#pragma once

#include <QByteArray>
#include <QString>

// The block of the configuration name (type 0x01): the name as text and 0x00. An empty name
// gives no block. getResult() is 0, or a negative result code when the name does not fit a
// block; the block is then empty.
class ConfigNameCompiler
{
public:
    explicit ConfigNameCompiler(const QString& name);

    QByteArray getCode() const { return code; }
    int getResult() const { return result; }

private:
    QByteArray code;
    int result = 0;
};
