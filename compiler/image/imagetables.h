#pragma once

#include <cstdint>
#include <vector>

// The image compiler's sorted look-up tables of CAN messages (telegrams), timers and variables,
// with the device RAM the firmware keeps them in. An entry's index is its place in device RAM.
class ImageTables
{
public:
    struct Telegram {
        uint8_t channel;
        uint8_t extended;   // the block's extended-identifier byte as it stands
        uint32_t identifier;
    };
    struct Variable {
        uint16_t number;
        uint8_t size;       // signal length in bits
    };

    static constexpr uint32_t RamTop = 0x200000;
    static constexpr uint32_t TimerRamSize = 12;
    static constexpr uint32_t TelegramRamSize = 20;
    static constexpr uint32_t VariableRamSize = 8;

    void clear();

    void addTelegram(uint8_t channel, uint8_t extended, uint32_t identifier);
    void addTimer(uint16_t number);
    void addVariable(uint16_t number, uint8_t size);

    // Sorts the three tables (stable), keeps one of equal telegrams, merges variables of one
    // number keeping the largest size (timer duplicates stay), then allocates device RAM
    // downwards from RamTop: timers, telegrams, variables (the last on a 16-byte boundary).
    void finish();

    // The index of the first equal entry, or -1.
    int findTelegram(uint8_t channel, uint8_t extended, uint32_t identifier) const;
    int findTimer(uint16_t number) const;
    int findVariable(uint16_t number) const;

    const std::vector<Telegram>& telegrams() const { return telegramList; }
    const std::vector<uint16_t>& timers() const { return timerList; }
    const std::vector<Variable>& variables() const { return variableList; }

    uint32_t timerRam() const { return timerRamAddress; }
    uint32_t telegramRam() const { return telegramRamAddress; }
    uint32_t variableRam() const { return variableRamAddress; }
    uint32_t timerAddress(int index) const { return timerRamAddress + TimerRamSize * uint32_t(index); }
    uint32_t telegramAddress(int index) const { return telegramRamAddress + TelegramRamSize * uint32_t(index); }
    uint32_t variableAddress(int index) const { return variableRamAddress + VariableRamSize * uint32_t(index); }

private:
    std::vector<Telegram> telegramList;
    std::vector<uint16_t> timerList;
    std::vector<Variable> variableList;
    uint32_t timerRamAddress = RamTop;
    uint32_t telegramRamAddress = RamTop;
    uint32_t variableRamAddress = RamTop;
};
