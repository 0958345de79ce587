/*
 * Makes the condensed family the application font where it is installed, keeping the point size.
 */
#include "common/widgets/formfont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

void useFormFont()
{
    const QString condensed = QStringLiteral("DejaVu Sans Condensed");
    // Not installed: the desktop font stays as it is.
    if (!QFontDatabase::hasFamily(condensed))
        return;
    QFont font = QApplication::font();
    font.setFamilies({condensed});
    QApplication::setFont(font);
}
