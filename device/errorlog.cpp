/*
 * Each message is printed once to standard error and also kept for lines().
 */
#include "device/errorlog.h"

#include <cstdio>

void ErrorLog::error(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    list.append(text);
}
