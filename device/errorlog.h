#pragma once

#include <QString>
#include <QStringList>

// The failure messages of one download: each goes to standard error as one line and is kept,
// so that the caller can tell afterwards why a download failed.
class ErrorLog
{
public:
    void error(const QString& text);
    // Keeps a message that has already been written elsewhere.
    void keep(const QString& text) { list.append(text); }
    void clear() { list.clear(); }
    const QStringList& lines() const { return list; }

private:
    QStringList list;
};
