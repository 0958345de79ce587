/*
 * Builds the compiler's three look-up tables and lays out where they sit in device RAM. Callers
 * add entries in any order; finish() then sorts the tables, removes duplicates and sets the RAM
 * addresses. The find methods binary-search, so their indices are only valid after finish().
 * clear() empties the tables and resets all three addresses to RamTop, so a new compile starts
 * from an empty layout.
 */
#include "compiler/image/imagetables.h"

#include <algorithm>
#include <tuple>

namespace {

// Orders telegrams by channel, then the extended byte, then the identifier. finish() sorts by this
// order, and findTelegram's lower_bound needs the same one.
auto telegramKey(const ImageTables::Telegram& t)
{
    return std::make_tuple(t.channel, t.extended, t.identifier);
}

bool telegramLess(const ImageTables::Telegram& a, const ImageTables::Telegram& b)
{
    return telegramKey(a) < telegramKey(b);
}

} // namespace

void ImageTables::clear()
{
    telegramList.clear();
    timerList.clear();
    variableList.clear();
    timerRamAddress = telegramRamAddress = variableRamAddress = RamTop;
}

void ImageTables::addTelegram(uint8_t channel, uint8_t extended, uint32_t identifier)
{
    telegramList.push_back({channel, extended, identifier});
}

void ImageTables::addTimer(uint16_t number)
{
    timerList.push_back(number);
}

void ImageTables::addVariable(uint16_t number, uint8_t size)
{
    variableList.push_back({number, size});
}

void ImageTables::finish()
{
    std::stable_sort(telegramList.begin(), telegramList.end(), telegramLess);
    // std::unique keeps the first entry of each run of equal keys. Because the sort is stable,
    // that is the entry that was added first.
    telegramList.erase(std::unique(telegramList.begin(), telegramList.end(),
                                   [](const Telegram& a, const Telegram& b) {
                                       return telegramKey(a) == telegramKey(b);
                                   }),
                       telegramList.end());

    std::stable_sort(timerList.begin(), timerList.end());

    std::stable_sort(variableList.begin(), variableList.end(),
                     [](const Variable& a, const Variable& b) { return a.number < b.number; });
    // Equal numbers lie next to each other after the sort. For example, variable 5 added with
    // sizes 8 and then 16 leaves one entry of size 16.
    std::vector<Variable> merged;
    merged.reserve(variableList.size());
    for (const Variable& v : variableList) {
        if (!merged.empty() && merged.back().number == v.number)
            merged.back().size = std::max(merged.back().size, v.size);
        else
            merged.push_back(v);
    }
    variableList.swap(merged);

    // Example: 2 timers, 3 telegrams and 1 variable put the timers at 0x200000-24 = 0x1FFFE8 and
    // the telegrams at 0x1FFFE8-60 = 0x1FFFAC. The variables go at 0x1FFFAC-8 = 0x1FFFA4, which
    // the mask rounds down to 0x1FFFA0.
    timerRamAddress = RamTop - TimerRamSize * uint32_t(timerList.size());
    telegramRamAddress = timerRamAddress - TelegramRamSize * uint32_t(telegramList.size());
    variableRamAddress = (telegramRamAddress - VariableRamSize * uint32_t(variableList.size())) & ~uint32_t(15);
}

int ImageTables::findTelegram(uint8_t channel, uint8_t extended, uint32_t identifier) const
{
    const Telegram key{channel, extended, identifier};
    // lower_bound gives the first entry that is not less than the key. The key is found only when
    // that entry is not greater than it either.
    const auto it = std::lower_bound(telegramList.begin(), telegramList.end(), key, telegramLess);
    if (it == telegramList.end() || telegramLess(key, *it))
        return -1;
    return int(it - telegramList.begin());
}

int ImageTables::findTimer(uint16_t number) const
{
    // Timers keep their duplicates, so this returns the first of several equal numbers.
    const auto it = std::lower_bound(timerList.begin(), timerList.end(), number);
    if (it == timerList.end() || *it != number)
        return -1;
    return int(it - timerList.begin());
}

int ImageTables::findVariable(uint16_t number) const
{
    const auto it = std::lower_bound(variableList.begin(), variableList.end(), number,
                                     [](const Variable& v, uint16_t n) { return v.number < n; });
    if (it == variableList.end() || it->number != number)
        return -1;
    return int(it - variableList.begin());
}
