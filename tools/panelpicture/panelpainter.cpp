/*
 * Paints the front panel into an image whose size and key positions all come from the frontpanel
 * hot-spot table, so every key lands on the dialog's area for it. drawFrontPanel fills the
 * housing, then draws the wells and round pads under the key groups that spanOf finds by key name,
 * then the brand, the display and the start key, and last every key. The order matters: each shape
 * covers what was painted before it, so the keys go last, on top of their wells. Each helper draws
 * with the painter it is given and leaves that painter's pen, brush and font changed.
 */
#include "tools/panelpicture/panelpainter.h"

#include "dialogs/frontpanel.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QColor HOUSING(0xdc, 0xdf, 0xe2);
const QColor WELL(0xc9, 0xcd, 0xd1);
const QColor WELL_EDGE(0xab, 0xb1, 0xb7);
const QColor KEY_TOP(0x4d, 0x53, 0x5a);
const QColor KEY_BOTTOM(0x2a, 0x2e, 0x33);
const QColor START_TOP(0x4f, 0xa8, 0x5a);
const QColor START_BOTTOM(0x2b, 0x74, 0x35);
const QColor INK(0x3b, 0x40, 0x46);
const QColor LCD_TOP(0xa9, 0xc4, 0x95);
const QColor LCD_BOTTOM(0x8d, 0xab, 0x7b);
const QColor LCD_INK(0x1f, 0x2b, 0x1a);
const QColor BEZEL(0x3a, 0x3f, 0x44);

// A key is drawn this far inside its hot spot.
constexpr qreal KEY_INSET = 4;
// Corner radius of every key body and of its shadow.
constexpr qreal KEY_RADIUS = 7;
// Fonts are asked for by family name. When a family is not installed, Qt matches another font, so
// the lettering can differ between machines.
const QString FONT_FAMILY = QStringLiteral("DejaVu Sans");
const QString MONO_FAMILY = QStringLiteral("DejaVu Sans Mono");

// The size is set in pixels rather than points, so the text has the same size in the image on any
// screen.
QFont font(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A hot spot is a square of HOT_SPOT_SIZE whose top-left corner is at the spot's x and y.
QRectF hotSpotRect(const frontpanel::HotSpot& spot)
{
    return QRectF(spot.x, spot.y, frontpanel::HOT_SPOT_SIZE, frontpanel::HOT_SPOT_SIZE);
}

// The rectangle round the hot spots of the keys whose names pass the test.
QRectF spanOf(const std::function<bool(const QString&)>& belongs)
{
    // A default QRectF is null, and united() with a null rectangle gives the other one, so the
    // first key that matches starts the span. When no key name passes the test, the span stays
    // null.
    QRectF span;
    for (const frontpanel::HotSpot& spot : frontpanel::hotSpots) {
        if (belongs(QLatin1String(spot.keyName)))
            span = span.united(hotSpotRect(spot));
    }
    return span;
}

// The name must be the side, an underscore, then more: for the side "LEFT", "LEFT_UP" passes but
// "LEFTUP" does not.
bool isPadKey(const QString& name, const char* side)
{
    return name.startsWith(QLatin1String(side) + QLatin1Char('_'));
}

// Needs more than one character, so "F1" and "F10" pass but the letter key "F" does not.
bool isFunctionKey(const QString& name)
{
    return name.size() > 1 && name.startsWith(QLatin1Char('F'));
}

// The well is the area grown by the margin on every side: with a margin of 6, a 100-wide span
// gives a 112-wide well.
void drawWell(QPainter& p, const QRectF& area, qreal margin)
{
    p.setPen(QPen(WELL_EDGE, 1));
    p.setBrush(WELL);
    p.drawRoundedRect(area.adjusted(-margin, -margin, margin, margin), 12, 12);
}

void drawPad(QPainter& p, const QRectF& keys)
{
    const QPointF centre = keys.center();
    // Only the span's width sets the radius, so the circle fits a span about as tall as it is
    // wide.
    const qreal radius = keys.width() / 2 + 4;
    p.setPen(QPen(WELL_EDGE, 1));
    p.setBrush(WELL);
    p.drawEllipse(centre, radius, radius);
    // the pad's hub, which is no key
    QLinearGradient hub(centre - QPointF(0, 14), centre + QPointF(0, 14));
    hub.setColorAt(0, HOUSING);
    hub.setColorAt(1, WELL_EDGE);
    p.setBrush(hub);
    p.drawEllipse(centre, 14, 14);
}

void drawKeyBody(QPainter& p, const QRectF& body, const QColor& top, const QColor& bottom)
{
    p.setPen(Qt::NoPen);
    // The shadow is a translucent black copy of the body, shifted 1.5 right and 2 down. It is
    // drawn first, so the face covers all of it except the lower right edge.
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawRoundedRect(body.translated(1.5, 2), KEY_RADIUS, KEY_RADIUS);
    QLinearGradient face(body.topLeft(), body.bottomLeft());
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    p.setBrush(face);
    p.setPen(QPen(bottom.darker(140), 1));
    p.drawRoundedRect(body, KEY_RADIUS, KEY_RADIUS);
}

// A triangle pointing in the pad key's direction (the part of its name after the side).
void drawArrow(QPainter& p, const QRectF& body, const QString& direction)
{
    // The angle is clockwise because Qt's y axis points down: 90 turns the upward triangle to the
    // right. UP, and any other direction, keeps 0.
    qreal angle = 0; // pointing up
    if (direction == QLatin1String("RIGHT"))
        angle = 90;
    else if (direction == QLatin1String("DOWN"))
        angle = 180;
    else if (direction == QLatin1String("LEFT"))
        angle = 270;
    // The triangle sits around the origin with its tip at y −9, which is upward. The transform
    // rotates it about that origin first and then moves it to the body's centre.
    const QPolygonF up({QPointF(0, -9), QPointF(9, 6), QPointF(-9, 6)});
    QTransform place;
    place.translate(body.center().x(), body.center().y());
    place.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(place.map(up));
}

void drawKey(QPainter& p, const frontpanel::HotSpot& spot)
{
    const QString name = QLatin1String(spot.keyName);
    // The key is the hot spot shrunk by KEY_INSET on each side: a 60-wide hot spot gives a 52-wide
    // key.
    const QRectF body = hotSpotRect(spot).adjusted(KEY_INSET, KEY_INSET, -KEY_INSET, -KEY_INSET);
    drawKeyBody(p, body, KEY_TOP, KEY_BOTTOM);
    // A name with an underscore is a pad key and gets an arrow in place of a label. Every other
    // key shows its name in white.
    const int side = name.indexOf(QLatin1Char('_'));
    if (side >= 0) {
        drawArrow(p, body, name.mid(side + 1));
        return;
    }
    p.setPen(Qt::white);
    p.setFont(font(FONT_FAMILY, 16, true));
    p.drawText(body, Qt::AlignCenter, name);
}

void drawStartKey(QPainter& p, const QRectF& keysBelow)
{
    // The start key is 80 wide and centred over the E and F span. Its top is at a fixed 36,
    // wherever those keys lie.
    const QRectF body(keysBelow.center().x() - 40, 36, 80, 38);
    drawKeyBody(p, body, START_TOP, START_BOTTOM);
    p.setPen(Qt::white);
    p.setFont(font(FONT_FAMILY, 13, true));
    p.drawText(body, Qt::AlignCenter, QStringLiteral("START"));
}

void drawDisplay(QPainter& p)
{
    const QRectF screen(frontpanel::DISPLAY_LEFT, frontpanel::DISPLAY_TOP,
                        frontpanel::DISPLAY_RIGHT - frontpanel::DISPLAY_LEFT,
                        frontpanel::DISPLAY_BOTTOM - frontpanel::DISPLAY_TOP);
    p.setPen(Qt::NoPen);
    p.setBrush(BEZEL);
    // The bezel reaches 8 beyond the glass on each side.
    p.drawRoundedRect(screen.adjusted(-8, -8, 8, 8), 8, 8);
    QLinearGradient glass(screen.topLeft(), screen.bottomLeft());
    glass.setColorAt(0, LCD_TOP);
    glass.setColorAt(1, LCD_BOTTOM);
    p.setBrush(glass);
    p.drawRect(screen);

    const QStringList lines = {
        QStringLiteral("CAN simulation"),
        QStringLiteral("CAN 1   500 kbit/s"),
        QStringLiteral("CAN 2   125 kbit/s"),
        QStringLiteral("Ready"),
    };
    p.setPen(LCD_INK);
    p.setFont(font(MONO_FAMILY, 17, false));
    // The four lines share the screen's height evenly, each inset 12 from the left and right
    // edges.
    const qreal lineHeight = screen.height() / lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF line(screen.left() + 12, screen.top() + i * lineHeight, screen.width() - 24, lineHeight);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
    }
}

void drawBrand(QPainter& p)
{
    QFont brand = font(FONT_FAMILY, 26, true);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setPen(INK);
    p.setFont(brand);
    // The brand is centred over the middle of the display. Dividing by 2.0 keeps the half pixel
    // when the sum is odd.
    const qreal middle = (frontpanel::DISPLAY_LEFT + frontpanel::DISPLAY_RIGHT) / 2.0;
    p.drawText(QRectF(middle - 150, 18, 300, 40), Qt::AlignCenter, QStringLiteral("TRELON"));
}

} // namespace

QImage drawFrontPanel()
{
    // RGB32 has no transparency; the fill sets every pixel before anything is painted.
    QImage image(frontpanel::PICTURE_WIDTH, frontpanel::PICTURE_HEIGHT, QImage::Format_RGB32);
    image.fill(HOUSING);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Single-character names that sort before "E" (A to D) form the left group. The test compares
    // strings, so any one-character name sorting below "E" would join it.
    const QRectF letterKeysLeft = spanOf([](const QString& n) { return n.size() == 1 && n < QLatin1String("E"); });
    const QRectF letterKeysRight = spanOf([](const QString& n) { return n == QLatin1String("E") || n == QLatin1String("F"); });
    drawWell(p, letterKeysLeft, 6);
    drawWell(p, letterKeysRight, 6);
    drawWell(p, spanOf(isFunctionKey), 8);
    drawPad(p, spanOf([](const QString& n) { return isPadKey(n, "LEFT"); }));
    drawPad(p, spanOf([](const QString& n) { return isPadKey(n, "RIGHT"); }));

    drawBrand(p);
    drawDisplay(p);
    // The start key is placed from the span of E and F.
    drawStartKey(p, letterKeysRight);
    for (const frontpanel::HotSpot& spot : frontpanel::hotSpots)
        drawKey(p, spot);
    // The painter is ended so that all drawing is finished before the image is returned.
    p.end();
    return image;
}
