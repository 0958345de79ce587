#pragma once

#include "model/items/fieldranges.h"
#include "model/items/linefindings.h"
#include "model/items/notextliteral.h"

#include <QChar>
#include <QString>

#include <cstdint>

// Where an action writes on the display: screen 0 or 1, column x (1..20), line y (1..4), the
// ranges of fieldranges.h. The setters clamp from above; a value below the range (x or y 0) is
// kept, and the compile refuses it.
class DisplayPlace
{
public:
    // What a text setter does with a text that does not convert.
    enum class BadText { KeepValue, StoreZero };

    static constexpr uint8_t MaxScreen = uint8_t(fieldrange::Screen.high);
    static constexpr uint8_t MaxX = uint8_t(fieldrange::DisplayX.high);
    static constexpr uint8_t MaxY = uint8_t(fieldrange::DisplayY.high);

    explicit DisplayPlace(BadText badText) : badText(badText) {}

    uint8_t getScreen() const { return screen; }
    uint8_t getX() const { return x; }
    uint8_t getY() const { return y; }

    void setScreen(uint8_t value);
    void setX(uint8_t value);
    void setY(uint8_t value);
    // Decimal text, clamped like the number setters; false when it does not convert.
    bool setScreen(const QString& value);
    bool setX(const QString& value);
    bool setY(const QString& value);
    template <typename T, NoTextLiteral<T> = 0> void setScreen(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setX(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setY(T&&) = delete;

protected:
    // "screen", sep, "x", sep, "y" in decimal.
    QString placeLine(QChar sep) const;
    bool placeEquals(const DisplayPlace& other) const;
    // Reads a line's screen, x and y fields (fields first to first + 2) and records each that
    // does not read (under its result code when codes are given: screen, x, y) or lies outside
    // its range ("<kind> x").
    void readPlace(const QStringList& fields, int first, const QString& kind, LineFindings& findings,
                   const int (&codes)[3] = {0, 0, 0});

    uint8_t screen = 0;
    uint8_t x = 0;
    uint8_t y = 0;

private:
    bool readText(const fieldrange::NumberField& range, const QString& value, uint8_t& field) const;

    BadText badText;
};
