#include "pud_info.h"

#include "common/byte_reader.h"
#include "common/file_io.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace mapvista {

namespace {

constexpr std::size_t kTypeBufferSize = 100;
constexpr std::size_t kDescriptionMax = 99;

constexpr std::uint8_t kGoldMine = 0x5C;
constexpr std::uint8_t kOilPatch = 0x5D;
constexpr std::uint8_t kHumanStart = 0x5E;
constexpr std::uint8_t kOrcStart = 0x5F;

// The data of one section as far as the file holds it. Fixed fields that fall past it
// read as 0.
class SectionData {
public:
    explicit SectionData(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    std::uint8_t u8(std::size_t at) const { return at < data_.size() ? data_[at] : 0; }
    std::uint16_t u16(std::size_t index) const {
        std::size_t at = 2 * index;
        return at + 2 <= data_.size() ? pud::le16(data_.data() + at) : std::uint16_t{0};
    }
    std::span<const std::uint8_t> bytes() const { return data_; }

private:
    std::span<const std::uint8_t> data_;
};

bool isScenarioType(std::span<const std::uint8_t> file, std::size_t& next) {
    pud::ByteReader reader(file);
    auto name = reader.bytes(4);
    auto length = reader.u32();
    if (!name || !length)
        return false;
    char buffer[kTypeBufferSize] = {};
    std::size_t taken = std::min<std::size_t>({*length, kTypeBufferSize, reader.remaining()});
    std::memcpy(buffer, file.data() + reader.offset(), taken);
    buffer[kTypeBufferSize - 1] = '\0';
    next = reader.offset() + taken;
    return std::memcmp(name->data(), "TYPE", 4) == 0 && std::strcmp(buffer, "WAR2 MAP") == 0;
}

std::vector<std::uint16_t> readGrid(const SectionData& data, std::uint32_t tileCount) {
    std::size_t held = std::min<std::size_t>(tileCount, data.size() / 2);
    std::vector<std::uint16_t> grid(held);
    for (std::size_t i = 0; i < held; ++i)
        grid[i] = data.u16(i);
    return grid;
}

} // namespace

std::string_view loadMessage(LoadStatus status) {
    switch (status) {
    case LoadStatus::Loaded:
        return {};
    case LoadStatus::CannotOpen:
        return "Could not open file";
    case LoadStatus::NotAScenario:
        return "Not a Warcraft II PUD file";
    }
    return {};
}

LoadStatus CPudInfo::LoadPud(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!pud::readFile(path, bytes))
        return LoadStatus::CannotOpen;
    return LoadPudData(bytes, path);
}

LoadStatus CPudInfo::LoadPudData(std::span<const std::uint8_t> file, const std::string& path) {
    std::size_t at = 0;
    if (!isScenarioType(file, at))
        return LoadStatus::NotAScenario;

    std::optional<std::uint16_t> extendedEra;
    while (file.size() - at >= 8) {
        std::string_view name(reinterpret_cast<const char*>(file.data() + at), 4);
        std::uint32_t length = pud::le32(file.data() + at + 4);
        std::size_t start = at + 8;
        std::size_t held = std::min<std::size_t>(length, file.size() - start);
        SectionData data(file.subspan(start, held));

        if (name == "DESC") {
            auto text = data.bytes();
            auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
            std::size_t chars = std::min<std::size_t>(end - text.begin(), kDescriptionMax);
            description.assign(reinterpret_cast<const char*>(text.data()), chars);
        } else if (name == "DIM ") {
            width = data.u16(0);
            height = data.u16(1);
            tileCount = width * height;
        } else if (name == "ERA ") {
            era = data.u16(0);
        } else if (name == "ERAX") {
            extendedEra = data.u16(0);
        } else if (name == "OWNR") {
            for (int p = 0; p < kPlayers; ++p) {
                players[p].controller = data.u8(p);
                if (players[p].controller == kPersonController)
                    ++personPlayers;
            }
        } else if (name == "SIDE") {
            for (int p = 0; p < kPlayers; ++p)
                players[p].race = data.u8(p);
        } else if (name == "SGLD") {
            for (int p = 0; p < kPlayers; ++p)
                players[p].gold = data.u16(p);
        } else if (name == "SLBR") {
            for (int p = 0; p < kPlayers; ++p)
                players[p].lumber = data.u16(p);
        } else if (name == "SOIL") {
            for (int p = 0; p < kPlayers; ++p)
                players[p].oil = data.u16(p);
        } else if (name == "AIPL") {
            for (int p = 0; p < kPlayers; ++p)
                players[p].ai = data.u8(p);
        } else if (name == "MTXM") {
            tiles = readGrid(data, tileCount);
        } else if (name == "SQM ") {
            passability = readGrid(data, tileCount);
        } else if (name == "REGM") {
            regions = readGrid(data, tileCount);
        } else if (name == "UNIT") {
            for (std::size_t r = 0; r + 8 <= data.size(); r += 8) {
                std::uint16_t x = data.u16(r / 2);
                std::uint16_t y = data.u16(r / 2 + 1);
                std::uint8_t type = data.u8(r + 4);
                std::uint8_t owner = data.u8(r + 5);
                std::uint16_t value = data.u16(r / 2 + 3);
                if (type == kGoldMine) {
                    goldMines.push_back({x, y, value * 2500u});
                    totalGold += value * 2500u;
                } else if (type == kOilPatch) {
                    oilPatches.push_back({x, y, value * 2500u});
                    totalOil += value * 2500u;
                } else if (owner >= kPlayers) {
                    continue;
                } else if (type == kHumanStart || type == kOrcStart) {
                    players[owner].hasStart = true;
                    players[owner].startX = x;
                    players[owner].startY = y;
                } else {
                    units[owner].push_back({x, y, type, value});
                }
            }
        }
        if (length > file.size() - start)
            break;
        at = start + length;
    }
    // Each new entry goes to the front of its list.
    std::reverse(goldMines.begin(), goldMines.end());
    std::reverse(oilPatches.begin(), oilPatches.end());
    for (auto& list : units)
        std::reverse(list.begin(), list.end());
    if (extendedEra)
        era = *extendedEra;

    ComputeStatistics(path);
    return LoadStatus::Loaded;
}

ResourceSite CPudInfo::goldMine(std::size_t index) const {
    return index < goldMines.size() ? goldMines[index] : ResourceSite{};
}

ResourceSite CPudInfo::oilPatch(std::size_t index) const {
    return index < oilPatches.size() ? oilPatches[index] : ResourceSite{};
}

UnitEntry CPudInfo::unit(int player, std::size_t index) const {
    const auto& list = units[player];
    return index < list.size() ? list[index] : UnitEntry{};
}

} // namespace mapvista
