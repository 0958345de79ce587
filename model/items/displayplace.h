#pragma once

#include "model/items/linefindings.h"
#include "model/items/notextliteral.h"

#include <QChar>
#include <QString>

#include <cstdint>

// Where an action writes on the display: screen 0 or 1, column x (1..20), line y (1..4).
// The number setters clamp from above; too small values are left for the configuration check.
class DisplayPlace
{
public:
    // What a text setter does with a text that does not convert.
    enum class BadText { KeepValue, StoreZero };

    static constexpr uint8_t MaxScreen = 1;
    static constexpr uint8_t MaxX = 20;
    static constexpr uint8_t MaxY = 4;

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
    // Records each of a line's screen, x and y fields (fields first to first + 2) whose number
    // lies above its bound, with the value it was clamped to ("<kind> x").
    void recordClamped(const QStringList& fields, int first, const QString& kind, LineFindings& findings) const;

    uint8_t screen = 0;
    uint8_t x = 0;
    uint8_t y = 0;

private:
    bool readBounded(const QString& value, uint8_t bound, uint8_t& field) const;

    BadText badText;
};
