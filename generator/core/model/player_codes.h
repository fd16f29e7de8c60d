#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace forgemap {

// The scenario file's codes for who controls a player slot ("OWNR") and its race ("SIDE"),
// and the settings' choices they stand for. Reader, writer and generation all map through
// the tables here.

// "OWNR" codes.
inline constexpr std::uint8_t kNeutralOwner = 2; // the neutral slot
inline constexpr std::uint8_t kNobodyOwner = 3;  // a slot no player uses
inline constexpr std::uint8_t kComputerOwner = 4;
inline constexpr std::uint8_t kHumanOwner = 5;
inline constexpr std::uint8_t kRescuePassiveOwner = 6;
inline constexpr std::uint8_t kRescueActiveOwner = 7;

// "SIDE" code of the neutral slot.
inline constexpr std::uint8_t kNeutralRace = 2;

// Values of `playerController`.
struct Controller {
    enum : std::int32_t { Human = 0, Computer = 1, RescuePassive = 2, RescueActive = 3 };
};

// The "OWNR" code of each controller choice, in the order of `Controller`.
inline constexpr std::array<std::uint8_t, 4> kControllerCodes = {
    kHumanOwner, kComputerOwner, kRescuePassiveOwner, kRescueActiveOwner};

// The "AIPL" code of each choice of the Standard AI list: "Land Attack", "Passive",
// "Sea Attack", "Air Attack". The other lists store the choice itself as the code.
inline constexpr std::array<std::uint8_t, 4> kStandardAiCodes = {0x00, 0x01, 0x19, 0x1A};

// A choice's code; none for a choice outside the table.
template <std::size_t N>
constexpr std::optional<std::uint8_t> codeOfChoice(const std::array<std::uint8_t, N>& codes,
                                                   std::int32_t choice) {
    if (choice < 0 || choice >= static_cast<std::int32_t>(N))
        return std::nullopt;
    return codes[static_cast<std::size_t>(choice)];
}

// The choice a code stands for; none for a code outside the table.
template <std::size_t N>
constexpr std::optional<std::int32_t> choiceOfCode(const std::array<std::uint8_t, N>& codes,
                                                   std::uint8_t code) {
    for (std::size_t i = 0; i < N; ++i) {
        if (codes[i] == code)
            return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

constexpr std::optional<std::uint8_t> controllerCode(std::int32_t controller) {
    return codeOfChoice(kControllerCodes, controller);
}
constexpr std::optional<std::int32_t> controllerOfCode(std::uint8_t code) {
    return choiceOfCode(kControllerCodes, code);
}
constexpr std::optional<std::uint8_t> standardAiCode(std::int32_t ai) {
    return codeOfChoice(kStandardAiCodes, ai);
}
constexpr std::optional<std::int32_t> standardAiOfCode(std::uint8_t code) {
    return choiceOfCode(kStandardAiCodes, code);
}

} // namespace forgemap
