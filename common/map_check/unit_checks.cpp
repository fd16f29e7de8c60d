#include "checks.h"

#include "common/map_check/sentence.h"
#include "common/map_check/tile_kinds.h"
#include "common/map_check/unit_kinds.h"
#include "common/names.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace pud {

namespace {

// A town hall needs this many free cells between itself and a gold mine.
constexpr long kHallMineGap = 3;

bool ownerValid(unsigned owner) {
    return owner <= 7 || owner == kNeutralOwner;
}

// The movers whose terrain a unit must stand on; 0 for flyers, which stand anywhere.
std::uint8_t groundOf(UnitKind kind) {
    switch (kind) {
    case UnitKind::Flyer:
    case UnitKind::Unknown:
        return 0;
    case UnitKind::Ship:
    case UnitKind::OilPatch:
    case UnitKind::OilPlatform:
        return kSeaMove;
    default:
        return kLandMove;
    }
}

// Cells between two squares along the axis where they are farthest apart; 0 when they touch
// or overlap.
long gapBetween(const UnitRecord& a, unsigned sideA, const UnitRecord& b, unsigned sideB) {
    auto gap = [](long startA, long endA, long startB, long endB) {
        return std::max({0L, startB - endA, startA - endB});
    };
    return std::max(gap(a.x, long{a.x} + sideA, b.x, long{b.x} + sideB),
                    gap(a.y, long{a.y} + sideA, b.y, long{b.y} + sideB));
}

void appendOwner(Sentence& text, unsigned owner) {
    if (owner <= 7)
        text << "player " << playerSlotName(owner);
    else if (owner == kNeutralOwner)
        text << "the neutral player";
    else
        text << "owner " << owner;
}

// Where `unitText` writes.
Sentence& operator<<(Sentence& text, const UnitRecord& unit) {
    if (unitKind(unit.type) == UnitKind::Unknown)
        text << "unit of type " << unit.type;
    else
        text << unitTypeName(unit.type);
    text << " of ";
    appendOwner(text, unit.owner);
    return text << " at " << Sentence::Cell{unit.x, unit.y};
}

} // namespace

std::string ownerText(unsigned owner) {
    Sentence text;
    appendOwner(text, owner);
    return text.take();
}

std::string unitText(const UnitRecord& unit) {
    Sentence text;
    text << unit;
    return text.take();
}

namespace {

// Who covers each cell: land and sea units and buildings share one layer, flyers have the
// other; for each cell, the index of its first unit. An open hash table of the cells covered,
// since a map has far fewer units than cells.
class Occupancy {
public:
    // Room for `cells` covered cells at most.
    explicit Occupancy(std::size_t cells) {
        std::size_t size = 16;
        while (size < 2 * cells)
            size *= 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
    }

    // The first unit on the cell of the layer, made `index` when there is none yet (-1 then).
    int claim(std::size_t cell, bool air, int index) {
        const std::uint64_t key = (std::uint64_t{cell} << 1 | (air ? 1 : 0)) + 1;
        for (std::size_t at = (key * 0x9E3779B97F4A7C15) >> 32 & mask_;; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.key == key)
                return slot.unit;
            if (slot.key == 0) {
                slot = {key, index};
                return -1;
            }
        }
    }

    std::set<std::pair<int, int>> reported; // pairs of units already found together

private:
    struct Slot {
        std::uint64_t key = 0; // 0 for a free slot
        int unit = -1;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

void addAt(std::vector<Finding>& findings, std::string_view code, Severity severity,
           const UnitRecord& unit, long x, long y, std::string text) {
    findings.push_back(
        {code, severity, unit.owner, static_cast<int>(x), static_cast<int>(y), std::move(text)});
}

// A record listed again word for word is one finding, not one per copy and cell. Gives
// which records are such copies (start markers aside): the later checks pass over them.
std::vector<bool> checkRepeatedRecords(const ScenarioData& data, std::vector<Finding>& findings) {
    auto key = [&](std::size_t index) {
        const UnitRecord& unit = data.units[index];
        return std::uint64_t{unit.x} << 32 | std::uint64_t{unit.y} << 16 |
               std::uint64_t{unit.type} << 8 | unit.owner;
    };
    // An open hash table of first records, so that the many distinct records of a large or
    // garbled unit section cost one look-up each.
    std::size_t capacity = 16;
    while (capacity < 2 * data.units.size())
        capacity *= 2;
    std::vector<std::size_t> firsts(capacity, data.units.size());
    std::vector<std::size_t> copies(data.units.size(), 0); // by first record
    std::vector<bool> repeated(data.units.size(), false);
    std::vector<std::size_t> copied; // first records with copies
    for (std::size_t index = 0; index < data.units.size(); ++index) {
        const std::uint64_t record = key(index);
        std::size_t slot = (record * 0x9E3779B97F4A7C15u >> 32) & (capacity - 1);
        while (firsts[slot] != data.units.size() && key(firsts[slot]) != record)
            slot = (slot + 1) & (capacity - 1);
        if (firsts[slot] == data.units.size()) {
            firsts[slot] = index;
        } else if (unitKind(data.units[index].type) != UnitKind::Start) {
            repeated[index] = true;
            if (copies[firsts[slot]]++ == 0)
                copied.push_back(firsts[slot]);
        }
    }
    // Named in the order of (x, y, type, owner).
    std::sort(copied.begin(), copied.end(),
              [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    for (std::size_t first : copied) {
        const UnitRecord& unit = data.units[first];
        findings.push_back({code::kOverlap, Severity::Error, unit.owner, unit.x, unit.y,
                            (Sentence() << "The " << unit << " is listed " << copies[first] + 1
                                        << " times: the copies stand on one another.")
                                .take()});
    }
    return repeated;
}

void checkOwner(const UnitRecord& unit, std::vector<Finding>& findings) {
    if (!ownerValid(unit.owner))
        addAt(findings, code::kBadOwner, Severity::Error, unit, unit.x, unit.y,
              (Sentence() << "The " << unitTypeName(unit.type) << " at "
                          << Sentence::Cell{unit.x, unit.y} << " belongs to owner " << unit.owner
                          << ", which is neither a player (1 to 8) nor the neutral player.")
                  .take());
}

// False when the unit's own cell is off the map: nothing more is judged of it then.
bool checkOnMap(const ScenarioData& data, const UnitRecord& unit, std::vector<Finding>& findings) {
    const unsigned side = unitFootprint(unit.type);
    if (!data.onMap(unit.x, unit.y)) {
        addAt(findings, code::kOffMap, Severity::Error, unit, unit.x, unit.y,
              (Sentence() << "The " << unit << " lies outside the " << data.width << " x "
                          << data.height << " map.")
                  .take());
        return false;
    }
    if (!data.onMap(long{unit.x} + side - 1, long{unit.y} + side - 1))
        addAt(findings, code::kOffMap, Severity::Error, unit, unit.x, unit.y,
              (Sentence() << "The " << unit << " covers " << side << " x " << side
                          << " cells and runs off the map's edge.")
                  .take());
    return true;
}

// Units sharing a cell of the same layer; an oil platform on its oil patch is no fault.
// A start marker shares its cell with the units placed on it, so it takes none.
void checkSharedCells(const ScenarioData& data, std::size_t index, Occupancy& occupancy,
                      std::vector<Finding>& findings) {
    const UnitRecord& unit = data.units[index];
    const UnitKind kind = unitKind(unit.type);
    if (kind == UnitKind::Start)
        return;
    forEachCell(data, unit, [&](long x, long y, std::size_t cell) {
        const int other = occupancy.claim(cell, kind == UnitKind::Flyer, static_cast<int>(index));
        if (other < 0)
            return;
        const UnitKind otherKind = unitKind(data.units[other].type);
        const bool platformOnPatch =
            (kind == UnitKind::OilPlatform && otherKind == UnitKind::OilPatch) ||
            (kind == UnitKind::OilPatch && otherKind == UnitKind::OilPlatform);
        if (!platformOnPatch && occupancy.reported.insert({other, static_cast<int>(index)}).second)
            addAt(findings, code::kOverlap, Severity::Error, unit, x, y,
                  (Sentence() << "The " << unit << " shares the cell " << Sentence::Cell{x, y}
                              << " with the " << data.units[other] << ".")
                      .take());
    });
}

// A unit on ground it cannot stand on, named at one cell: a whole tile of the wrong ground
// before a boundary tile that is only partly wrong (a warning then).
void checkGround(const ScenarioData& data, const Passability& terrain, const UnitRecord& unit,
                 std::vector<Finding>& findings) {
    const UnitKind kind = unitKind(unit.type);
    const std::uint8_t needs = groundOf(kind);
    std::size_t wrongCell = terrain.cells.size();
    bool wholeTile = false;
    forEachCell(data, unit, [&](long x, long y, std::size_t cell) {
        const bool fits =
            needs == 0 || terrain.allows(x, y, needs) ||
            (isShoreBuilding(unit.type) &&
             (terrain.allows(x, y, kSeaMove) || tileClass(data.tiles[cell]) == TileClass::Coast));
        if (!fits && !wholeTile) {
            wholeTile = (data.tiles[cell] >> 8) == 0;
            if (wholeTile || wrongCell == terrain.cells.size())
                wrongCell = cell;
        }
    });
    if (wrongCell == terrain.cells.size())
        return;
    const long x = static_cast<long>(wrongCell % data.width);
    const long y = static_cast<long>(wrongCell / data.width);
    Sentence text;
    text << "The " << unit << " stands on " << (wholeTile ? "" : "a tile partly of ")
         << tileClassName(tileClass(data.tiles[wrongCell])) << " at " << Sentence::Cell{x, y};
    if (kind == UnitKind::OilPlatform)
        text << "; an oil platform belongs on an oil patch in the water.";
    else if (needs == kSeaMove)
        text << "; it needs water.";
    else if (isShoreBuilding(unit.type))
        text << "; it needs open land, coast or water.";
    else
        text << "; it needs open land.";
    addAt(findings, code::kBadTerrain, wholeTile ? Severity::Error : Severity::Warning, unit, x, y,
          text.take());
}

// One finding per unknown type, with how many units have it and where the first stands.
void checkUnknownTypes(const ScenarioData& data, const std::vector<bool>& repeated,
                       std::vector<Finding>& findings) {
    std::array<std::size_t, 256> unknownTypes{}; // how many units of each unknown type
    std::array<std::size_t, 256> firstOfType{};
    for (std::size_t index = 0; index < data.units.size(); ++index) {
        const std::uint8_t type = data.units[index].type;
        if (!repeated[index] && unitKind(type) == UnitKind::Unknown && ++unknownTypes[type] == 1)
            firstOfType[type] = index;
    }
    for (unsigned type = 0; type < unknownTypes.size(); ++type) {
        const std::size_t count = unknownTypes[type];
        if (count == 0)
            continue;
        const UnitRecord& first = data.units[firstOfType[type]];
        findings.push_back(
            {code::kUnknownType, Severity::Error, first.owner, first.x, first.y,
             (Sentence() << count << (count == 1 ? " unit has" : " units have") << " the type "
                         << type << ", which the game does not have; the first stands at "
                         << Sentence::Cell{first.x, first.y} << ".")
                 .take()});
    }
}

// Town halls the game would not let anyone build where they stand.
void checkHallsByMines(const ScenarioData& data, std::vector<Finding>& findings) {
    for (const UnitRecord& hall : data.units) {
        if (!isTownHall(hall.type))
            continue;
        for (const UnitRecord& mine : data.units) {
            if (mine.type != kGoldMineType)
                continue;
            const long gap = gapBetween(hall, unitFootprint(hall.type), mine, 3);
            if (gap < kHallMineGap)
                findings.push_back(
                    {code::kHallNearMine, Severity::Warning, hall.owner, hall.x, hall.y,
                     (Sentence() << "The " << hall << " is " << gap
                                 << (gap == 1 ? " cell" : " cells") << " from the Gold Mine at "
                                 << Sentence::Cell{mine.x, mine.y} << "; the game keeps town halls "
                                 << kHallMineGap << " cells away from mines.")
                         .take()});
        }
    }
}

} // namespace

void checkUnits(const ScenarioData& data, const Passability& terrain,
                std::vector<Finding>& findings) {
    const bool judgeTerrain = !terrain.cells.empty();
    const std::vector<bool> repeated = checkRepeatedRecords(data, findings);
    std::size_t covered = 0;
    if (judgeTerrain)
        for (const UnitRecord& unit : data.units)
            covered += std::size_t{unitFootprint(unit.type)} * unitFootprint(unit.type);
    Occupancy occupancy(covered);
    for (std::size_t index = 0; index < data.units.size(); ++index) {
        if (repeated[index])
            continue;
        const UnitRecord& unit = data.units[index];
        checkOwner(unit, findings);
        if (!checkOnMap(data, unit, findings))
            continue;
        if (!judgeTerrain || unitKind(unit.type) == UnitKind::Unknown)
            continue;
        checkSharedCells(data, index, occupancy, findings);
        checkGround(data, terrain, unit, findings);
    }
    checkUnknownTypes(data, repeated, findings);
    checkHallsByMines(data, findings);
}

} // namespace pud
