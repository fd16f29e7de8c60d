#include "generator/core/passes/islands.h"

#include "common/unit_record.h"
#include "generator/core/model/boundary_tiles.h"
#include "generator/core/passes/ground_clearing.h"
#include "generator/core/passes/terrain_brush.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace forgemap {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHallGap = 3;   // cells the game keeps between a town hall and a mine
constexpr int kMineGap = 3;   // cells between two mines, at least
constexpr int kOilGap = 4;    // cells between two oil patches, at least
constexpr int kMostMines = 3; // mines on one island, at most
constexpr int kMostOil = 2;   // oil patches off one island, at most
constexpr std::uint8_t kPeasant = 0x02;

// The ring's radius as a share of the map's edge: more players sit farther out, so their
// islands are not squeezed together.
double ringShare(int players) {
    return players <= 2 ? 0.28 : players <= 4 ? 0.30 : 0.36;
}

// Cells between two squares along the axis that separates them most; negative when they
// overlap.
int gapBetween(MapPoint a, int aw, MapPoint b, int bw) {
    const int gx = std::max(b.x - (a.x + aw), a.x - (b.x + bw));
    const int gy = std::max(b.y - (a.y + aw), a.y - (b.y + bw));
    return std::max(gx, gy);
}

class IslandPlacement {
public:
    IslandPlacement(GeneratorMap& map, const GeneratorSettings& settings,
                    const IslandLayout& islands)
        : map_(map), settings_(settings), islands_(islands), s_(map.mapSize),
          symmetry_(settings.symmetry()) {}

    PlacementOutcome run() {
        const int players = settings_.playerCount();
        const auto perIsland = [players](int count, int most) {
            return std::clamp(static_cast<int>(std::lround(static_cast<double>(count) / players)),
                              1, most);
        };
        for (const MapPoint& c : islands_.built)
            clearRound(c);
        for (const MapPoint& c : islands_.built)
            homes_.push_back(chooseStart(c));
        const int mines = perIsland(settings_.goldMineCount, kMostMines);
        const int oil = perIsland(settings_.oilPatchCount, kMostOil);
        PlacementOutcome outcome;
        for (int round = 0; round < mines; ++round)
            for (std::size_t i = 0; i < homes_.size(); ++i)
                if (!addMine(islands_.built[i], homes_[i], round == 0) && round == 0)
                    outcome.goldMinesSkipped += 1;
        for (int round = 0; round < oil; ++round)
            for (std::size_t i = 0; i < homes_.size(); ++i)
                addOil(islands_.built[i], homes_[i]);
        appendStarts(players);
        outcome.playersPlaced = std::min(players, static_cast<int>(starts_.size()));
        outcome.skipped = players - outcome.playersPlaced;
        return outcome;
    }

private:
    std::uint16_t tile(int x, int y) const { return map_.tiles[map_.cellIndex(x, y)]; }
    bool onMap(MapPoint p, int side) const {
        return p.x >= 0 && p.y >= 0 && p.x + side <= s_ && p.y + side <= s_;
    }

    std::vector<MapPoint> cellImages(MapPoint p) const {
        MapPoint images[8];
        const int count = symmetry_.images(p.x, p.y, s_ - 1, images);
        return {images, images + count};
    }
    // The anchors of a 3 x 3 block and its copies: the copies of its centre cell.
    std::vector<MapPoint> blockImages(MapPoint anchor) const {
        std::vector<MapPoint> images = cellImages({anchor.x + 1, anchor.y + 1});
        for (MapPoint& p : images)
            p = {p.x - 1, p.y - 1};
        return images;
    }
    // The start's copies in the order of a classic start group, so the start order hands
    // them out alike.
    std::vector<MapPoint> startImages(MapPoint p) const {
        if (symmetry_.order() != 8 || symmetry_.exact())
            return cellImages(p);
        const int mx = s_ - 1 - p.x, my = s_ - 1 - p.y;
        return {{p.x, p.y}, {p.y, p.x}, {my, p.x}, {p.x, my},
                {p.y, mx},  {mx, p.y},  {mx, my},  {my, mx}};
    }

    // The island's heart, where its hall and home mine go, cleared of forest and rock.
    void clearRound(MapPoint c) {
        const int r = std::clamp(static_cast<int>(islands_.radius * 0.6), 4, 8);
        std::vector<MapPoint> round;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r)
                    round.push_back({c.x + dx, c.y + dy});
        clearForestAndRock(map_, round, symmetry_);
    }

    // The start of the island at `c`: its centre, or on a small island the place nearest it
    // that leaves room for a home mine beside the hall site.
    MapPoint chooseStart(MapPoint c) {
        for (int step = 0; step <= 3; ++step)
            for (int dy = -step; dy <= step; ++dy)
                for (int dx = -step; dx <= step; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != step)
                        continue;
                    const MapPoint p{c.x + dx, c.y + dy};
                    if (!hallFits(p))
                        continue;
                    const std::vector<MapPoint> images = startImages(p);
                    starts_.insert(starts_.end(), images.begin(), images.end());
                    if (nearestBlock(c, p, false, mines_, kMineGap, kHallGap))
                        return p;
                    starts_.resize(starts_.size() - images.size());
                }
        const std::vector<MapPoint> images = startImages(c);
        starts_.insert(starts_.end(), images.begin(), images.end());
        return c;
    }

    bool hallFits(MapPoint p) const {
        const MapPoint site = hallSite(p);
        if (!onMap(site, 4))
            return false;
        for (int y = site.y; y < site.y + 4; ++y)
            for (int x = site.x; x < site.x + 4; ++x)
                if (!openGround(tile(x, y)))
                    return false;
        return true;
    }

    // The 4 x 4 hall site of the start at p.
    static MapPoint hallSite(MapPoint p) { return {p.x - 1, p.y - 1}; }

    // Which island's centre (an index into the layout's centres) is nearest p.
    std::size_t nearestCentre(double x, double y) const {
        std::size_t best = 0;
        double bestDistance = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < islands_.centres.size(); ++i) {
            const double dx = x - islands_.centres[i].x, dy = y - islands_.centres[i].y;
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = i;
            }
        }
        return best;
    }

    // True when the 3 x 3 block at `anchor` is open ground, or water when `wet`.
    bool blockOf(MapPoint anchor, bool wet) const {
        if (!onMap(anchor, 3))
            return false;
        for (int y = anchor.y; y < anchor.y + 3; ++y)
            for (int x = anchor.x; x < anchor.x + 3; ++x)
                if (wet ? tile(x, y) != Tile::Water : !openGround(tile(x, y)))
                    return false;
        return true;
    }

    // True when a block and its copies all stand on their ground, apart from each other and
    // from what is placed already by `gap`, and clear of every hall site.
    bool fits(MapPoint anchor, bool wet, const std::vector<MapPoint>& placed, int gap) const {
        const std::vector<MapPoint> images = blockImages(anchor);
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (!blockOf(images[i], wet))
                return false;
            for (std::size_t j = i + 1; j < images.size(); ++j)
                if (gapBetween(images[i], 3, images[j], 3) < gap)
                    return false;
            for (const MapPoint& q : placed)
                if (gapBetween(images[i], 3, q, 3) < gap)
                    return false;
            for (const MapPoint& start : starts_)
                if (gapBetween(images[i], 3, hallSite(start), 4) < kHallGap)
                    return false;
        }
        return true;
    }
    std::size_t islandOf(MapPoint anchor) const {
        return nearestCentre(anchor.x + 1, anchor.y + 1);
    }

    // The block on or off the island at `c` nearest its start `home`, `from` cells or more
    // from the hall site; none when no block fits.
    std::optional<MapPoint> nearestBlock(MapPoint c, MapPoint home, bool wet,
                                         const std::vector<MapPoint>& placed, int gap,
                                         int from) const {
        const int reach = static_cast<int>(islands_.radius) + 8;
        std::optional<MapPoint> best;
        int bestDistance = std::numeric_limits<int>::max();
        const std::size_t own = nearestCentre(c.x, c.y);
        for (int y = c.y - reach; y <= c.y + reach; ++y)
            for (int x = c.x - reach; x <= c.x + reach; ++x) {
                const MapPoint anchor{x, y};
                const int dx = x + 1 - home.x, dy = y + 1 - home.y;
                const int distance = dx * dx + dy * dy;
                if (distance >= bestDistance || !onMap(anchor, 3) ||
                    gapBetween(anchor, 3, hallSite(home), 4) < from || islandOf(anchor) != own ||
                    !fits(anchor, wet, placed, gap))
                    continue;
                best = anchor;
                bestDistance = distance;
            }
        return best;
    }

    bool addMine(MapPoint c, MapPoint start, bool home) {
        const std::optional<MapPoint> anchor =
            nearestBlock(c, start, false, mines_, kMineGap, home ? kHallGap : kHallGap + 4);
        if (!anchor)
            return false;
        for (const MapPoint& p : blockImages(*anchor)) {
            mines_.push_back(p);
            map_.appendUnit(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y),
                            pud::kGoldMineType, kNeutralSlot,
                            static_cast<std::uint16_t>(settings_.goldAmountStep));
        }
        return true;
    }

    void addOil(MapPoint c, MapPoint start) {
        const std::optional<MapPoint> anchor = nearestBlock(c, start, true, oil_, kOilGap, 0);
        if (!anchor)
            return;
        for (const MapPoint& p : blockImages(*anchor)) {
            oil_.push_back(p);
            map_.appendUnit(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y),
                            pud::kOilPatchType, kNeutralSlot,
                            static_cast<std::uint16_t>(settings_.oilAmountStep));
        }
    }

    void appendStarts(int players) {
        for (int slot = 0; slot < players && slot < static_cast<int>(starts_.size()); ++slot) {
            const int race = settings_.playerRace[static_cast<std::size_t>(slot)] & 1;
            const MapPoint p = starts_[static_cast<std::size_t>(slot)];
            const auto x = static_cast<std::uint16_t>(p.x), y = static_cast<std::uint16_t>(p.y);
            const auto owner = static_cast<std::uint8_t>(slot);
            map_.appendUnit(x, y, static_cast<std::uint8_t>(pud::kHumanStartType + race), owner, 1);
            map_.appendUnit(x, y, static_cast<std::uint8_t>(kPeasant + race), owner, 1);
        }
        if (symmetry_.any())
            Placement(map_, settings_, false).applyStartOrder();
    }

    GeneratorMap& map_;
    const GeneratorSettings& settings_;
    const IslandLayout& islands_;
    const int s_;
    const MapSymmetry symmetry_;
    std::vector<MapPoint> homes_;  // the start of each island built
    std::vector<MapPoint> starts_; // every start: those built, each with its copies
    std::vector<MapPoint> mines_;
    std::vector<MapPoint> oil_;
};

} // namespace

IslandLayout shapeIslands(GeneratorMap& map, const GeneratorSettings& settings,
                          RandomSource& random) {
    const int s = map.mapSize;
    const int players = settings.playerCount();
    const MapSymmetry symmetry = settings.symmetry();
    const double centre = (s - 1) / 2.0;
    const double ring = ringShare(players) * s;
    // Half the sea between two neighbouring islands at their closest.
    const double strait = std::max(2, s / 32);

    IslandLayout islands;
    islands.radius =
        std::min({ring * std::sin(kPi / players) - strait, s / 2.0 - ring - 2.0, 0.2 * s});
    // A small island keeps more of its disc, so a hall and its mines fit on it.
    const double wave = islands.radius < 10 ? 0.08 : islands.radius < 16 ? 0.1 : 0.15;

    const std::optional<double> even = symmetry.evenRingPhase(players);
    const double phase = even ? *even : random.below(360);
    for (double angle : symmetry.ringAngles(players, phase)) {
        const double radians = angle * kPi / 180.0;
        const MapPoint c{static_cast<int>(std::lround(centre + ring * std::cos(radians))),
                         static_cast<int>(std::lround(centre + ring * std::sin(radians)))};
        islands.built.push_back(c);
        MapPoint images[8];
        const int count = symmetry.images(c.x, c.y, s - 1, images);
        islands.centres.insert(islands.centres.end(), images, images + count);
    }

    // A wavy coast: the radius in each direction between 0.7 (0.8 or 0.84 on a small island) and 1
    // of the island's.
    for (const MapPoint& c : islands.built) {
        const double phase3 = random.below(360) * kPi / 180.0;
        const double phase5 = random.below(360) * kPi / 180.0;
        const int reach = static_cast<int>(std::ceil(islands.radius));
        for (int y = c.y - reach; y <= c.y + reach; ++y)
            for (int x = c.x - reach; x <= c.x + reach; ++x) {
                if (x < 0 || y < 0 || x >= s || y >= s)
                    continue;
                const double dx = x - c.x, dy = y - c.y;
                const double theta = std::atan2(dy, dx);
                const double bend =
                    0.5 * std::sin(3 * theta + phase3) + 0.5 * std::sin(5 * theta + phase5);
                const double coast = islands.radius * (1 - wave + wave * bend);
                if (dx * dx + dy * dy > coast * coast)
                    continue;
                MapPoint images[8];
                const int count = symmetry.images(x, y, s - 1, images);
                for (int i = 0; i < count; ++i)
                    paintCell(map, images[i].x, images[i].y, kDirtOnWater);
            }
    }
    return islands;
}

PlacementOutcome placeOnIslands(GeneratorMap& map, const GeneratorSettings& settings,
                                const IslandLayout& islands) {
    return IslandPlacement(map, settings, islands).run();
}

} // namespace forgemap
