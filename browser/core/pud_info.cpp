#include "pud_info.h"

#include "common/byte_reader.h"
#include "common/file_io.h"
#include "common/unit_record.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace mapvista {

namespace {

constexpr std::size_t kTypeBufferSize = 100;
constexpr std::size_t kDescriptionMax = 99;

constexpr std::size_t kSectionHeaderSize = 8; // name, 32-bit length
constexpr std::size_t kUnitRecordSize = 8;
constexpr std::uint32_t kAmountPerValue = 2500; // a mine's or patch's value x 2500 is its amount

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

// Kept apart from the shared section walk on purpose: the browser reads the "TYPE" text
// into a 100-byte buffer and resumes its walk right after the bytes it took, so a longer
// "TYPE" section has its tail read as further sections, as the browser always has.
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

// What the sections give a summary being loaded; an "ERAX" era wins over "ERA " wherever
// it stands, and the grids hold the cells of the last "DIM " wherever that stands.
struct Loading {
    CPudInfo& info;
    std::optional<std::uint16_t> extendedEra;
    std::uint32_t gridCells = 0;
};

void readDescription(Loading& l, const SectionData& data) {
    auto text = data.bytes();
    auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
    std::size_t chars = std::min<std::size_t>(end - text.begin(), kDescriptionMax);
    l.info.description.assign(reinterpret_cast<const char*>(text.data()), chars);
}

void readDimensions(Loading& l, const SectionData& data) {
    l.info.width = data.u16(0);
    l.info.height = data.u16(1);
    l.info.tileCount = l.info.width * l.info.height;
}

void readEra(Loading& l, const SectionData& data) {
    l.info.era = data.u16(0);
}

void readExtendedEra(Loading& l, const SectionData& data) {
    l.extendedEra = data.u16(0);
}

void readControllers(Loading& l, const SectionData& data) {
    for (int p = 0; p < kPlayers; ++p) {
        l.info.players[p].controller = data.u8(p);
        if (l.info.players[p].controller == kPersonController)
            ++l.info.personPlayers;
    }
}

void readRaces(Loading& l, const SectionData& data) {
    for (int p = 0; p < kPlayers; ++p)
        l.info.players[p].race = data.u8(p);
}

void readStartingGold(Loading& l, const SectionData& data) {
    for (int p = 0; p < kPlayers; ++p)
        l.info.players[p].gold = data.u16(p);
}

void readStartingLumber(Loading& l, const SectionData& data) {
    for (int p = 0; p < kPlayers; ++p)
        l.info.players[p].lumber = data.u16(p);
}

void readStartingOil(Loading& l, const SectionData& data) {
    for (int p = 0; p < kPlayers; ++p)
        l.info.players[p].oil = data.u16(p);
}

void readAi(Loading& l, const SectionData& data) {
    for (int p = 0; p < kPlayers; ++p)
        l.info.players[p].ai = data.u8(p);
}

void readTiles(Loading& l, const SectionData& data) {
    l.info.tiles = readGrid(data, l.gridCells);
}

void readPassability(Loading& l, const SectionData& data) {
    l.info.passability = readGrid(data, l.gridCells);
}

void readRegions(Loading& l, const SectionData& data) {
    l.info.regions = readGrid(data, l.gridCells);
}

// Gold mines and oil patches of any owner; start markers and other units of players 1..8.
void readUnits(Loading& l, const SectionData& data) {
    CPudInfo& info = l.info;
    for (std::size_t r = 0; r + kUnitRecordSize <= data.size(); r += kUnitRecordSize) {
        std::uint16_t x = data.u16(r / 2);
        std::uint16_t y = data.u16(r / 2 + 1);
        std::uint8_t type = data.u8(r + 4);
        std::uint8_t owner = data.u8(r + 5);
        std::uint16_t value = data.u16(r / 2 + 3);
        if (type == pud::kGoldMineType) {
            info.goldMines.push_back({x, y, value * kAmountPerValue});
            info.totalGold += value * kAmountPerValue;
        } else if (type == pud::kOilPatchType) {
            info.oilPatches.push_back({x, y, value * kAmountPerValue});
            info.totalOil += value * kAmountPerValue;
        } else if (owner >= kPlayers) {
            continue;
        } else if (type == pud::kHumanStartType || type == pud::kOrcStartType) {
            info.players[owner].hasStart = true;
            info.players[owner].startX = x;
            info.players[owner].startY = y;
        } else {
            info.units[owner].push_back({x, y, type, value});
        }
    }
}

struct SectionReader {
    std::string_view name;
    void (*read)(Loading&, const SectionData&);
};

// Each section is read wherever it stands and as often as it occurs: a later one of the
// same name overwrites, a later "UNIT" adds its records.
constexpr SectionReader kSectionReaders[] = {
    {"DESC", readDescription},  {"DIM ", readDimensions},     {"ERA ", readEra},
    {"ERAX", readExtendedEra},  {"OWNR", readControllers},    {"SIDE", readRaces},
    {"SGLD", readStartingGold}, {"SLBR", readStartingLumber}, {"SOIL", readStartingOil},
    {"AIPL", readAi},           {"MTXM", readTiles},          {"SQM ", readPassability},
    {"REGM", readRegions},      {"UNIT", readUnits},
};

// Calls `visit` with the name and data of each section from `at` on. The walk follows the
// declared lengths; a section passing the end of the file is the last one.
template <typename Visit>
void walkFrom(std::span<const std::uint8_t> file, std::size_t at, Visit visit) {
    while (file.size() - at >= kSectionHeaderSize) {
        std::string_view name(reinterpret_cast<const char*>(file.data() + at), 4);
        std::uint32_t length = pud::le32(file.data() + at + 4);
        std::size_t start = at + kSectionHeaderSize;
        std::size_t held = std::min<std::size_t>(length, file.size() - start);
        visit(name, SectionData(file.subspan(start, held)));
        if (length > file.size() - start)
            break;
        at = start + length;
    }
}

} // namespace

std::string_view loadMessage(const pud::FileResult& result) {
    switch (result.failure) {
    case pud::FileResult::Failure::None:
        return {};
    case pud::FileResult::Failure::Open:
    case pud::FileResult::Failure::Io:
        return "Could not open file";
    case pud::FileResult::Failure::Format:
        return "Not a Warcraft II PUD file";
    }
    return {};
}

pud::FileResult CPudInfo::LoadPud(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (pud::FileResult read = pud::readFile(path, bytes); !read)
        return read;
    return LoadPudData(bytes, path);
}

pud::FileResult CPudInfo::LoadPudData(std::span<const std::uint8_t> file, const std::string& path) {
    std::size_t at = 0;
    if (!isScenarioType(file, at))
        return {pud::FileResult::Failure::Format,
                "no \"TYPE\" section holding \"WAR2 MAP\" at its start", path};

    // The size first, so that a grid standing before "DIM " is read all the same.
    Loading loading{*this, std::nullopt};
    walkFrom(file, at, [&](std::string_view name, const SectionData& data) {
        if (name == "DIM ")
            loading.gridCells = std::uint32_t{data.u16(0)} * data.u16(1);
    });
    walkFrom(file, at, [&](std::string_view name, const SectionData& data) {
        for (const SectionReader& reader : kSectionReaders) {
            if (reader.name == name)
                reader.read(loading, data);
        }
    });
    // Each new entry goes to the front of its list.
    std::reverse(goldMines.begin(), goldMines.end());
    std::reverse(oilPatches.begin(), oilPatches.end());
    for (auto& list : units)
        std::reverse(list.begin(), list.end());
    if (loading.extendedEra)
        era = *loading.extendedEra;

    ComputeStatistics(path);
    return {};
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
