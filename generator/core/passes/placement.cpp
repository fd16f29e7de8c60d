#include "generator/core/passes/placement.h"

#include "common/unit_record.h"
#include "generator/core/passes/terrain_brush.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace forgemap {

namespace {

constexpr std::uint8_t kPeasant = 0x02;
constexpr std::uint8_t kPeon = 0x03;

// Axis-near distances to units already placed (0 in terrain edit mode, except for any unit).
constexpr int kGoldMineSpacing = 5;
constexpr int kOilPatchSpacing = 7;
constexpr int kStartSpacing = 10;
constexpr int kAnyUnitSpacing = 3;
// Cells a mine leaves round a start placed before it.
constexpr int kStartGap = 2;
// Axis-near distances of a group's copies to their own mirror images.
constexpr int kGoldMineMirrorSpacing = 10;
constexpr int kOilPatchMirrorSpacing = 7;
constexpr int kStartMirrorSpacing = 7;

bool axisNear(int x, int y, int u, int v, int distance) {
    int dx = std::abs(x - u), dy = std::abs(y - v);
    return (dx > 0 && dx < distance) || (dy > 0 && dy < distance) || (dx == 0 && dy == 0);
}

struct Anchor {
    int x;
    int y;
};

// The order in which the copies of a symmetrical group are listed. Gold mines, oil patches
// and start positions each append their units in an order of their own, and an 8-player
// gold group clears its ground in the start order; the order of the records is part of
// every saved map.
enum class GroupOrder { GoldMine, OilPatch, Start };

// Copies of a placement at (x, y) on a symmetrical map (only (x, y) itself on a map without
// symmetry); `far` is the last anchor a copy can have: s - 1 for one-cell objects, s - 3 for
// 3 x 3 ones (s - 4 under the standard symmetry).
int groupAnchors(int x, int y, int far, const MapSymmetry& symmetry, GroupOrder order,
                 Anchor (&out)[8]) {
    if (symmetry.exact() || !symmetry.any()) {
        MapPoint images[8];
        const int count = symmetry.images(x, y, far, images);
        for (int i = 0; i < count; ++i)
            out[i] = {images[i].x, images[i].y};
        return count;
    }
    const int players = symmetry.order();
    if (players == 2) {
        out[0] = {x, y};
        out[1] = {far - x, far - y};
        return 2;
    }
    if (players == 4) {
        out[0] = {x, y};
        out[1] = {far - y, x};
        out[2] = {y, far - x};
        out[3] = {far - x, far - y};
        return 4;
    }
    const int mx = far - x, my = far - y;
    switch (order) {
    case GroupOrder::GoldMine: {
        const Anchor gold[8] = {{x, y}, {my, x}, {y, mx}, {mx, my},
                                {y, x}, {x, my}, {mx, y}, {my, mx}};
        std::copy(gold, gold + 8, out);
        break;
    }
    case GroupOrder::OilPatch: {
        const Anchor oil[8] = {{x, y},  {y, x},  {my, x},  {x, my},
                               {y, mx}, {mx, y}, {my, mx}, {mx, my}};
        std::copy(oil, oil + 8, out);
        break;
    }
    case GroupOrder::Start: {
        const Anchor start[8] = {{x, y},  {y, x},  {my, x},  {x, my},
                                 {y, mx}, {mx, y}, {mx, my}, {my, mx}};
        std::copy(start, start + 8, out);
        break;
    }
    }
    return 8;
}

// Four or eight copies of a start sit evenly round an s x s map when a start's two
// neighbours on the ring are about as far from it, and the ring is wide: at least 0.2 s from
// the centre.
bool evenlyRound(const MapPoint* copies, int count, int s) {
    const double centre = (s - 1) / 2.0;
    if (std::hypot(copies[0].x - centre, copies[0].y - centre) < 0.2 * s)
        return false;
    return nearestOverSecond(copies, count) >= kEvenRing;
}

bool isStartMarker(std::uint8_t type) {
    return type == pud::kHumanStartType || type == pud::kOrcStartType;
}
bool isWorker(std::uint8_t type) {
    return type == kPeasant || type == kPeon;
}

} // namespace

Placement::Placement(GeneratorMap& map, const GeneratorSettings& settings, bool editMode)
    : map_(map), settings_(settings), symmetry_(settings.symmetry()), editMode_(editMode) {}

int Placement::farAnchor(Mirror kind) const {
    if (kind == Mirror::Cell)
        return map_.mapSize - 1;
    return map_.mapSize - (symmetry_.exact() ? 3 : 4);
}

bool Placement::nearUnitOf(int x, int y, bool (*kind)(std::uint8_t), int spacing) const {
    for (std::size_t i = 0; i < map_.unitCount; ++i) {
        const auto& u = map_.units[i];
        if (kind(u.type) && axisNear(x, y, u.x, u.y, distance(spacing)))
            return true;
    }
    return false;
}

bool Placement::nearGoldMine(int x, int y) const {
    return nearUnitOf(
        x, y, [](std::uint8_t type) { return type == pud::kGoldMineType; }, kGoldMineSpacing);
}

bool Placement::nearOilPatch(int x, int y) const {
    return nearUnitOf(
        x, y, [](std::uint8_t type) { return type == pud::kOilPatchType; }, kOilPatchSpacing);
}

bool Placement::nearStart(int x, int y) const {
    return nearUnitOf(x, y, isStartMarker, kStartSpacing);
}

bool Placement::spreadEvenly(const MapPoint* copies, int count) const {
    return count < 4 || evenlyRound(copies, count, map_.mapSize);
}

bool Placement::crowdsStart(int x, int y) const {
    const int gap = distance(kStartGap);
    for (std::size_t i = 0; i < map_.unitCount; ++i) {
        const auto& u = map_.units[i];
        if (isStartMarker(u.type) && u.x >= x - gap && u.x <= x + 2 + gap && u.y >= y - gap &&
            u.y <= y + 2 + gap)
            return true;
    }
    return false;
}

bool nearAnyUnit(const GeneratorMap& map, int x, int y) {
    for (std::size_t i = 0; i < map.unitCount; ++i) {
        if (axisNear(x, y, map.units[i].x, map.units[i].y, kAnyUnitSpacing))
            return true;
    }
    return false;
}

bool Placement::mirrorClash(int a, int b, Mirror kind, int dist) const {
    if (symmetry_.exact()) {
        // A copy that is the object itself (on a mirror's line) is near it too.
        MapPoint images[8];
        const int count = symmetry_.images(a, b, farAnchor(kind), images);
        for (int i = 1; i < count; ++i)
            if (axisNear(a, b, images[i].x, images[i].y, dist))
                return true;
        return false;
    }
    if (a == b)
        return true;
    const int far = farAnchor(kind);
    const int ma = far - a, mb = far - b;
    const Anchor images[7] = {{b, a}, {mb, a}, {a, mb}, {b, ma}, {ma, b}, {ma, mb}, {mb, ma}};
    for (const Anchor& image : images) {
        if (axisNear(a, b, image.x, image.y, dist))
            return true;
    }
    return false;
}

// Paints a size x size block from (x, y), row by row (or column by column), stopping at the
// first refused cell; the cells painted before it stay painted.
bool Placement::paintBlock(int x, int y, int size, bool byColumns, TerrainPair pair) {
    for (int outer = 0; outer < size; ++outer) {
        for (int inner = 0; inner < size; ++inner) {
            int cx = byColumns ? x + outer : x + inner;
            int cy = byColumns ? y + inner : y + outer;
            if (paintCell(map_, cx, cy, pair) != 0)
                return false;
        }
    }
    return true;
}

// Paints a size x size block from (x, y) and its images cell by cell, each cell together
// with its images, so that a refusal (which the images share on a symmetric map) leaves the
// map symmetric.
bool Placement::paintBlockImages(int x, int y, int size, TerrainPair pair) {
    bool painted = true;
    for (int row = y; row < y + size && painted; ++row)
        for (int col = x; col < x + size && painted; ++col) {
            MapPoint images[8];
            const int count = symmetry_.images(col, row, map_.mapSize - 1, images);
            for (int i = 0; i < count; ++i)
                painted = paintCell(map_, images[i].x, images[i].y, pair) == 0 && painted;
        }
    return painted;
}

int Placement::placeGoldMine(int x, int y) {
    map_.undoAvailable = false;
    if (nearGoldMine(x, y))
        return 1;
    auto append = [&](int ax, int ay) {
        return map_.appendUnit(static_cast<std::uint16_t>(ax), static_cast<std::uint16_t>(ay),
                               pud::kGoldMineType, kNeutralSlot,
                               static_cast<std::uint16_t>(settings_.goldAmountStep))
                   ? 0
                   : 1;
    };
    if (paintBlock(x, y, 3, false, kGrassOnDirt))
        return append(x, y);
    if (paintBlock(x, y, 3, false, kGrassOnForest))
        return append(x, y);
    // In rock: clear a 5 x 5 dirt patch and put the mine on grass in its middle.
    if (!paintBlock(x, y, 5, false, kDirtOnRock))
        return 1;
    if (!paintBlock(x + 1, y + 1, 3, false, kGrassOnDirt))
        return 1;
    return append(x + 1, y + 1);
}

int Placement::placeGoldMineGroup(int x, int y) {
    map_.undoAvailable = false;
    if (nearGoldMine(x, y))
        return 1;
    // Under an exact symmetry starts may come first; a mine leaves two cells round them.
    if (symmetry_.exact() && crowdsStart(x, y))
        return 1;
    Anchor anchors[8];
    const int count =
        groupAnchors(x, y, farAnchor(Mirror::Block), symmetry_, GroupOrder::GoldMine, anchors);
    for (int i = 0; i < count; ++i) {
        if (mirrorClash(anchors[i].x, anchors[i].y, Mirror::Block,
                        distance(kGoldMineMirrorSpacing)))
            return 1;
    }
    if (symmetry_.exact()) {
        if (!paintBlockImages(x, y, 3, kGrassOnDirt))
            return 1;
    } else if (count == 8) {
        // Ground is cleared in the order of a start group: the diagonal images (odd places)
        // column by column, the others row by row. The brush order shapes the map.
        Anchor painted[8];
        groupAnchors(x, y, farAnchor(Mirror::Block), symmetry_, GroupOrder::Start, painted);
        for (int i = 0; i < 8; ++i) {
            if (!paintBlock(painted[i].x, painted[i].y, 3, i % 2 == 1, kGrassOnDirt))
                return 1;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            if (!paintBlock(anchors[i].x, anchors[i].y, 3, false, kGrassOnDirt))
                return 1;
        }
    }
    if (map_.placementCount + count > static_cast<int>(kMaxUnits))
        return 1;
    for (int i = 0; i < count; ++i)
        map_.appendUnit(static_cast<std::uint16_t>(anchors[i].x),
                        static_cast<std::uint16_t>(anchors[i].y), pud::kGoldMineType, kNeutralSlot,
                        static_cast<std::uint16_t>(settings_.goldAmountStep));
    return 0;
}

int Placement::placeOilPatch(int x, int y) {
    map_.undoAvailable = false;
    if (nearOilPatch(x, y))
        return 1;
    for (int row = y; row < y + 3; ++row)
        for (int col = x; col < x + 3; ++col)
            if (col >= map_.mapSize || row >= map_.mapSize ||
                map_.tiles[map_.cellIndex(col, row)] != Tile::Water)
                return 1;
    return map_.appendUnit(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                           pud::kOilPatchType, kNeutralSlot,
                           static_cast<std::uint16_t>(settings_.oilAmountStep))
               ? 0
               : 1;
}

int Placement::placeOilPatchGroup(int x, int y) {
    map_.undoAvailable = false;
    if (nearOilPatch(x, y))
        return 1;
    Anchor anchors[8];
    const int count =
        groupAnchors(x, y, farAnchor(Mirror::Block), symmetry_, GroupOrder::OilPatch, anchors);
    for (int i = 0; i < count; ++i) {
        if (mirrorClash(anchors[i].x, anchors[i].y, Mirror::Block,
                        distance(kOilPatchMirrorSpacing)))
            return 1;
    }
    for (int i = 0; i < count; ++i) {
        for (int row = anchors[i].y; row < anchors[i].y + 3; ++row)
            for (int col = anchors[i].x; col < anchors[i].x + 3; ++col)
                if (col < 0 || row < 0 || col >= map_.mapSize || row >= map_.mapSize ||
                    map_.tiles[map_.cellIndex(col, row)] != Tile::Water)
                    return 1;
    }
    if (map_.placementCount + count > static_cast<int>(kMaxUnits))
        return 1;
    for (int i = 0; i < count; ++i)
        map_.appendUnit(static_cast<std::uint16_t>(anchors[i].x),
                        static_cast<std::uint16_t>(anchors[i].y), pud::kOilPatchType, kNeutralSlot,
                        static_cast<std::uint16_t>(settings_.oilAmountStep));
    return 0;
}

bool Placement::appendStart(int x, int y, int slot) {
    const auto race = static_cast<std::uint8_t>(settings_.playerRace[slot]);
    const auto owner = static_cast<std::uint8_t>(slot);
    const auto ux = static_cast<std::uint16_t>(x), uy = static_cast<std::uint16_t>(y);
    return map_.appendUnit(ux, uy, static_cast<std::uint8_t>(pud::kHumanStartType + race), owner,
                           1) &&
           map_.appendUnit(ux, uy, static_cast<std::uint8_t>(kPeasant + race), owner, 1);
}

int Placement::placeStartPosition(int x, int y, int slot) {
    map_.undoAvailable = false;
    if (nearStart(x, y) || nearGoldMine(x, y))
        return 1;
    if (x < 0 || y < 0 || x >= map_.mapSize || y >= map_.mapSize)
        return 1;
    const std::uint16_t tile = map_.tiles[map_.cellIndex(x, y)];
    if (tile != Tile::Grass && tile != Tile::Dirt)
        return 1;
    if (map_.placementCount + 2 > static_cast<int>(kMaxUnits))
        return 1;
    appendStart(x, y, slot);
    return 0;
}

int Placement::placeStartGroup(int x, int y, int slot) {
    map_.undoAvailable = false;
    if (nearStart(x, y) || nearGoldMine(x, y))
        return 1;
    Anchor anchors[8];
    const int count =
        groupAnchors(x, y, farAnchor(Mirror::Cell), symmetry_, GroupOrder::Start, anchors);
    for (int i = 0; i < count; ++i) {
        if (mirrorClash(anchors[i].x, anchors[i].y, Mirror::Cell, distance(kStartMirrorSpacing)))
            return 1;
    }
    if (symmetry_.exact() && !editMode_) {
        MapPoint copies[8];
        for (int i = 0; i < count; ++i)
            copies[i] = {anchors[i].x, anchors[i].y};
        if (!spreadEvenly(copies, count))
            return 1;
    }
    std::uint16_t first = 0;
    for (int i = 0; i < count; ++i) {
        const Anchor& a = anchors[i];
        if (a.x < 0 || a.y < 0 || a.x >= map_.mapSize || a.y >= map_.mapSize)
            return 1;
        const std::uint16_t tile = map_.tiles[map_.cellIndex(a.x, a.y)];
        if ((tile != Tile::Grass && tile != Tile::Dirt) || (i > 0 && tile != first))
            return 1;
        first = tile;
    }
    if (slot + count > kMaxPlayers || map_.placementCount + 2 * count > static_cast<int>(kMaxUnits))
        return 1;
    for (int i = 0; i < count; ++i)
        appendStart(anchors[i].x, anchors[i].y, slot + i);
    return 0;
}

void Placement::applyStartOrder() {
    static constexpr int kStandard[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr int kDistributed4[8] = {0, 2, 3, 1, 4, 5, 6, 7};
    static constexpr int kAdjacent4[8] = {0, 1, 3, 2, 4, 5, 6, 7};
    static constexpr int kDistributed8[8] = {4, 0, 6, 3, 7, 2, 5, 1};
    static constexpr int kAdjacent8[8] = {1, 0, 7, 4, 5, 6, 3, 2};
    const int players = symmetry_.any() ? settings_.playerCount() : 0;
    const int* order = kStandard;
    if (players == 4 && settings_.startOrder == StartOrder::Distributed)
        order = kDistributed4;
    else if (players == 4 && settings_.startOrder == StartOrder::Adjacent)
        order = kAdjacent4;
    else if (players == 8 && settings_.startOrder == StartOrder::Distributed)
        order = kDistributed8;
    else if (players == 8 && settings_.startOrder == StartOrder::Adjacent)
        order = kAdjacent8;

    auto reassign = [&](bool (*matches)(std::uint8_t), std::uint8_t baseType) {
        int j = 0;
        for (std::size_t i = 0; i < map_.unitCount && j < kMaxPlayers; ++i) {
            auto& unit = map_.units[i];
            if (!matches(unit.type))
                continue;
            const int slot = order[j++];
            unit.owner = static_cast<std::uint8_t>(slot);
            unit.type = static_cast<std::uint8_t>(baseType + settings_.playerRace[slot]);
        }
    };
    reassign(isStartMarker, pud::kHumanStartType);
    reassign(isWorker, kPeasant);
}

namespace {

// Failed attempts after which the mine, patch or player at hand is given up.
constexpr int kGoldMineAttemptLimit = 100;
constexpr int kOilPatchAttemptLimit = 1000;
constexpr int kStartAttemptLimit = 2000;

// The placement pass of a generation, in three steps. Two things keep a seed's map the same:
// every anchor is drawn x first, then y, in the step order gold, oil, starts; and the three
// steps share one failure counter, so failures left by the gold mines count against the
// first oil patch and those left by the oil patches against the first start.
class PlacementPass {
public:
    PlacementPass(GeneratorMap& map, const GeneratorSettings& settings, RandomSource& random)
        : placement_(map, settings, false), settings_(settings), random_(random),
          size_(map.mapSize), symmetry_(settings.symmetry()),
          players_(symmetry_.order() > 1 ? symmetry_.order() : 0),
          wholeMap_(symmetry_.exact() && isMirror(symmetry_.kind())) {}

    // Returns how many were given up.
    int placeGoldMines() {
        int skipped = 0;
        for (int placed = 0; placed < settings_.goldMineCount;) {
            const Anchor at = drawAnchor();
            const int result = players_ ? placement_.placeGoldMineGroup(at.x, at.y)
                                        : placement_.placeGoldMine(at.x, at.y);
            if (result == 0)
                ++placed;
            else
                ++failures_;
            if (giveUpAfter(kGoldMineAttemptLimit)) {
                ++placed;
                ++skipped;
            }
        }
        return skipped;
    }

    void placeOilPatches() {
        for (int placed = 0; placed < settings_.oilPatchCount;) {
            const Anchor at = oilAnchor(drawAnchor());
            const int result = players_ ? placement_.placeOilPatchGroup(at.x, at.y)
                                        : placement_.placeOilPatch(at.x, at.y);
            if (result == 0)
                ++placed;
            else
                ++failures_;
            if (giveUpAfter(kOilPatchAttemptLimit))
                ++placed;
        }
    }

    // A player given up still counts as placed, so the players left without a start are
    // always the last slots.
    PlacementOutcome placeStarts() {
        PlacementOutcome outcome;
        const int n = settings_.playerCount();
        for (int count = 0, slot = 0; count < n;) {
            const Anchor at = drawAnchor();
            const int placedNow = placeStartsAt(at, slot);
            if (placedNow > 0) {
                count += placedNow;
                slot += placedNow;
            } else {
                ++failures_;
            }
            if (giveUpAfter(kStartAttemptLimit)) {
                ++count;
                ++outcome.skipped;
            }
        }
        outcome.playersPlaced = n - outcome.skipped;
        if (players_)
            placement_.applyStartOrder();
        return outcome;
    }

private:
    // A symmetrical map draws in the part its copies cover: the left half for the half turn,
    // the upper-left quarter for 4 or 8 copies; a mirror draws anywhere, as a map without
    // symmetry does.
    Anchor drawAnchor() {
        const int s = size_;
        Anchor at;
        if (wholeMap_) {
            at.x = random_.below(s - 4);
            at.y = random_.below(s - 4);
        } else if (players_ == 2) {
            at.x = random_.below(s / 2 - 4);
            at.y = random_.below(s - 4);
        } else if (players_ != 0) {
            at.x = random_.below(s / 2 - 4);
            at.y = random_.below(s / 2 - 4);
        } else {
            at.x = random_.below(s - 4);
            at.y = random_.below(s - 4);
        }
        return at;
    }

    // Oil patch anchors are odd in both coordinates and stay inside the drawing area.
    Anchor oilAnchor(Anchor at) const {
        const int s = size_;
        const int copies = wholeMap_ ? 0 : players_;
        const int xLimit = copies == 2 ? (s - 4) / 2 : copies ? s / 2 - 4 : s - 4;
        const int yLimit = copies == 2 ? s - 4 : xLimit;
        auto oddAndInside = [](int v, int limit) {
            if (v == 0)
                v = 1;
            if (v % 2 == 0)
                ++v;
            return v > limit ? limit : v;
        };
        return {oddAndInside(at.x, xLimit), oddAndInside(at.y, yLimit)};
    }

    // The number of players given a start at the anchor: the group size, 1, or 0.
    int placeStartsAt(Anchor at, int slot) {
        if (players_)
            return placement_.placeStartGroup(at.x, at.y, slot) == 0 ? players_ : 0;
        return placement_.placeStartPosition(at.x, at.y, slot) == 0 ? 1 : 0;
    }

    // True (and the shared counter restarts) once the failures pass the step's limit.
    bool giveUpAfter(int limit) {
        if (failures_ <= limit)
            return false;
        failures_ = 0;
        return true;
    }

    static bool isMirror(SymmetryKind kind) {
        return kind == SymmetryKind::MirrorX || kind == SymmetryKind::MirrorY ||
               kind == SymmetryKind::MirrorDiagonal || kind == SymmetryKind::MirrorAntidiagonal;
    }

    Placement placement_;
    const GeneratorSettings& settings_;
    RandomSource& random_;
    const int size_;
    const MapSymmetry symmetry_;
    const int players_; // copies of each placement, 0 without symmetry
    const bool wholeMap_;
    int failures_ = 0;
};

} // namespace

PlacementOutcome placeResourcesAndStarts(GeneratorMap& map, const GeneratorSettings& settings,
                                         RandomSource& random) {
    PlacementPass pass(map, settings, random);
    const MapSymmetry symmetry = settings.symmetry();
    if (symmetry.exact() && symmetry.order() >= 4) {
        // Four or eight starts evenly round the map leave little choice: how far out the
        // ring is. They go first, and the mines keep their distance from them.
        PlacementOutcome outcome = pass.placeStarts();
        outcome.goldMinesSkipped = pass.placeGoldMines();
        pass.placeOilPatches();
        return outcome;
    }
    const int minesSkipped = pass.placeGoldMines();
    pass.placeOilPatches();
    PlacementOutcome outcome = pass.placeStarts();
    outcome.goldMinesSkipped = minesSkipped;
    return outcome;
}

} // namespace forgemap
