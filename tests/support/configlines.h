#pragma once

// Test helper: a configuration from CSV lines with the separators ";" and ":".

#include "model/parser/configguiparser.h"
#include "model/trelondata.h"

#include <QStringList>

#include <memory>

inline std::unique_ptr<TrelonData> configurationFromLines(const QStringList& lines)
{
    configGUIparser parser;
    parser.parseWithSeparators(lines, QLatin1Char(';'), QLatin1Char(':'));
    return std::unique_ptr<TrelonData>(parser.takeData());
}

// A display-text action line; the text tells actions of one identifier apart.
inline QString displayTextLine(const QString& id, const QString& text = QStringLiteral("text"))
{
    return QStringLiteral("ACTION;SET_TEXT;%1;name;0;0;1;1;%2").arg(id, text);
}
