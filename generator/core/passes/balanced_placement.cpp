#include "generator/core/passes/balanced_placement.h"

#include "common/map_check/land_figures.h"
#include "common/map_check/passability.h"
#include "common/map_check/walk_distance.h"
#include "common/unit_record.h"
#include "generator/core/model/boundary_tiles.h"
#include "generator/core/passes/movement_regions.h"
#include "generator/core/passes/start_shares.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/core/passes/terrain_growth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace forgemap {

namespace {

constexpr int kEdgeGap = 4;     // cells between a start and the map's edge, at least
constexpr int kHallGap = 3;     // cells the game keeps between a town hall and a mine
constexpr int kAimedRoom = 120; // open cells within 8 steps a start is cleared towards
constexpr int kHomeNear = 3;    // steps from a start to stand beside its home mine
constexpr int kHomeFar = 6;
constexpr std::size_t kHomeTries = 4; // home mine sites tried, best first
constexpr int kRaisedRadius = 9;      // land raised for a start where there is none
constexpr int kOilReach = 60;         // steps to the coast by an oil patch, at most
constexpr double kPi = 3.14159265358979323846;
constexpr int kExpansionNear = 12; // steps from a start to an expansion, at least
constexpr int kGoldReach = 40;     // the walk within which the fairness figures count gold
constexpr int kTurns = 4;          // turns of the ring tried within one player's sector
constexpr std::uint8_t kPeasant = 0x02;
constexpr int kNudge = 3;       // cells round a start's new place searched for a site
constexpr int kEvenTries = 16;  // layouts tried in evening out the starts, at most
constexpr int kRelaxRounds = 4; // moves of every start to the middle of its land, at most
constexpr int kMostGold = 3;    // a mine's gold, at most, as times the Gold Amount setting
constexpr int kGoldRounds = 12; // rounds of evening out the gold over the starts
constexpr int kLandRounds = 6;  // rounds of giving land to the starts short of it, at most
constexpr int kLandAim = 88;    // land a start is given, at least, as a share of the most

struct Point {
    int x = 0;
    int y = 0;
};

// Cells between two rectangles along the axis that separates them most, negative when they
// overlap.
int gapBetween(int ax, int ay, int aw, int bx, int by, int bw) {
    const int gx = std::max(bx - (ax + aw), ax - (bx + bw));
    const int gy = std::max(by - (ay + aw), ay - (by + bw));
    return std::max(gx, gy);
}

class BalancedPass {
public:
    BalancedPass(GeneratorMap& map, const GeneratorSettings& settings, RandomSource& random)
        : map_(map), settings_(settings), random_(random), s_(map.mapSize),
          players_(settings.playerCount()), copies_(settings.symmetry()),
          symmetry_(copies_.any() ? copies_.order() : 0) {}

    PlacementOutcome run() {
        map_.undoAvailable = false;
        survey();
        if (std::none_of(land_.cells.begin(), land_.cells.end(),
                         [](std::uint8_t c) { return c & pud::kLandMove; }))
            raiseLand({s_ / 2, s_ / 2}, s_ / 6);
        joinLargeLandmasses();
        chooseStarts();
        joinStarts();
        for (const Point& start : builtStarts())
            clearHallSite(start);
        makeRoom();
        for (const Point& start : builtStarts())
            placeHomeMine(start);
        makeRoom();
        placeExpansions();
        if (!symmetry_)
            evenLand();
        placeOil();
        if (!symmetry_)
            evenGoldAmounts();
        appendStarts();
        PlacementOutcome outcome;
        outcome.playersPlaced = players_;
        return outcome;
    }

private:
    // --- The map as the check sees it -----------------------------------------------------

    void survey() {
        deriveMovementAndRegions(map_);
        const std::size_t cells = map_.cellCount();
        data_.scenario = true;
        data_.width = data_.height = static_cast<unsigned>(s_);
        data_.tiles.assign(map_.tiles.begin(), map_.tiles.begin() + cells);
        data_.movement.assign(map_.movement.begin(), map_.movement.begin() + cells);
        data_.units.assign(map_.units.begin(), map_.units.begin() + map_.unitCount);
        const pud::Passability terrain = pud::terrainPassability(data_);
        walking_ = pud::walkingPassability(data_, terrain);
        land_ = pud::landPassability(data_, terrain);
        startWalk_.reset();
        landWalk_.reset();
    }

    // The shares of the land as the map stands, the walk's buffers kept till it changes.
    StartShares sharesOf(const std::vector<pud::Cell>& starts, bool perCell = true) const {
        if (!startWalk_)
            startWalk_ = std::make_unique<StartWalk>(walking_);
        return startWalk_->shares(starts, perCell);
    }

    // The shares the starts are chosen by. Forest and rock count as open, since land is
    // cleared round the starts and given to those short of it later; a symmetrical map's
    // starts, alike by their mirror, are judged by the land as it stands.
    StartShares choiceSharesOf(const std::vector<pud::Cell>& starts, bool perCell = true) const {
        if (symmetry_)
            return sharesOf(starts, perCell);
        if (!landWalk_)
            landWalk_ = std::make_unique<StartWalk>(land_);
        return landWalk_->shares(starts, perCell);
    }

    std::uint16_t tile(int x, int y) const { return map_.tiles[map_.cellIndex(x, y)]; }
    bool onMap(int x, int y) const { return x >= 0 && y >= 0 && x < s_ && y < s_; }
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * s_ + x; }

    std::vector<int> distancesFrom(Point p, int limit = -1) const {
        const pud::Cell from{p.x, p.y};
        return pud::walkDistances(walking_, pud::kLandMove, std::span(&from, 1), limit);
    }

    int room(Point p) const {
        const std::vector<int> near = distancesFrom(p, pud::kRoomSteps);
        return static_cast<int>(
            std::count_if(near.begin(), near.end(), [](int d) { return d != pud::kUnreached; }));
    }

    // For each cell (x, y), the least reached value of `d` over the cells x + from .. x + from
    // + width - 1 by y + from .. y + from + width - 1; kUnreached when none is reached.
    std::vector<int> windowMin(const std::vector<int>& d, int from, int width) const {
        auto least = [](int a, int b) {
            return a == pud::kUnreached ? b : b == pud::kUnreached ? a : std::min(a, b);
        };
        std::vector<int> rows(d.size(), pud::kUnreached), out(d.size(), pud::kUnreached);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                int m = pud::kUnreached;
                for (int i = std::max(0, x + from); i < std::min(s_, x + from + width); ++i)
                    m = least(m, d[at(i, y)]);
                rows[at(x, y)] = m;
            }
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                int m = pud::kUnreached;
                for (int j = std::max(0, y + from); j < std::min(s_, y + from + width); ++j)
                    m = least(m, rows[at(x, j)]);
                out[at(x, y)] = m;
            }
        return out;
    }

    // --- Painting, mirrored on a symmetrical map -------------------------------------------

    std::vector<Point> cellImages(int x, int y) const {
        MapPoint points[8];
        const int count = copies_.images(x, y, s_ - 1, points);
        std::vector<Point> images;
        for (int i = 0; i < count; ++i)
            images.push_back({points[i].x, points[i].y});
        return images;
    }

    // The anchors of a 3 x 3 block and its mirror images: the images of its centre cell.
    std::vector<Point> blockImages(Point anchor) const {
        std::vector<Point> images = cellImages(anchor.x + 1, anchor.y + 1);
        for (Point& p : images)
            p = {p.x - 1, p.y - 1};
        return images;
    }

    // The start and its images in the order of a classic start group, so that the start
    // order hands them out alike.
    std::vector<Point> startImages(Point p) const {
        if (symmetry_ != 8 || copies_.exact())
            return cellImages(p.x, p.y);
        const int mx = s_ - 1 - p.x, my = s_ - 1 - p.y;
        return {{p.x, p.y}, {p.y, p.x}, {my, p.x}, {p.x, my},
                {p.y, mx},  {mx, p.y},  {mx, my},  {my, mx}};
    }

    void paintMirrored(int x, int y, TerrainPair pair) {
        for (const Point& p : cellImages(x, y))
            if (onMap(p.x, p.y))
                paintCell(map_, p.x, p.y, pair);
    }

    // Cuts forest to grass or breaks rock to dirt; other cells stay.
    void clearCell(int x, int y) {
        if (!onMap(x, y))
            return;
        const std::uint16_t t = tile(x, y);
        if (forestTile(t))
            paintMirrored(x, y, kGrassOnForest);
        else if (rockTile(t))
            paintMirrored(x, y, kDirtOnRock);
    }

    // Clears the cells of a block; a boundary cell the brush refuses is tried again once its
    // neighbours are cleared.
    void clearBlock(int x0, int y0, int side) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = y0 - pass; y < y0 + side + pass; ++y)
                for (int x = x0 - pass; x < x0 + side + pass; ++x)
                    if (onMap(x, y) && !openGround(tile(x, y)))
                        clearCell(x, y);
        }
    }

    void raiseLand(Point centre, int radius) {
        for (int y = centre.y - radius; y <= centre.y + radius; ++y)
            for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
                const int dx = x - centre.x, dy = y - centre.y;
                if (onMap(x, y) && dx * dx + dy * dy <= radius * radius && waterTile(tile(x, y)))
                    paintMirrored(x, y, kDirtOnWater);
            }
        survey();
    }

    // --- Land ------------------------------------------------------------------------------

    struct Landmasses {
        std::vector<int> part;
        std::vector<int> size;
        int largest = -1;
    };

    Landmasses landmasses() const {
        Landmasses masses;
        masses.part = pud::connectedParts(land_, pud::kLandMove);
        for (int p : masses.part) {
            if (p == pud::kUnreached)
                continue;
            if (p >= static_cast<int>(masses.size.size()))
                masses.size.resize(static_cast<std::size_t>(p) + 1, 0);
            ++masses.size[static_cast<std::size_t>(p)];
        }
        for (std::size_t p = 0; p < masses.size.size(); ++p)
            if (masses.largest < 0 || masses.size[p] > masses.size[masses.largest])
                masses.largest = static_cast<int>(p);
        return masses;
    }

    // Joins every landmass `wanted` names to the ones `from` names, one at a time: the
    // nearest over water is bridged to what is joined already, so each bridge takes the
    // shortest crossing left.
    template <typename From, typename Wanted>
    void bridge(const Landmasses& masses, From from, Wanted wanted) {
        const std::size_t cells = map_.cellCount();
        std::vector<bool> joined(masses.size.size(), false);
        for (std::size_t part = 0; part < joined.size(); ++part)
            joined[part] = from(static_cast<int>(part));
        std::vector<int> root(cells);
        std::vector<int> queue;
        while (true) {
            // A walk over water from every joined cell at once, each cell keeping the
            // joined cell it came from.
            std::fill(root.begin(), root.end(), -1);
            queue.clear();
            for (std::size_t i = 0; i < cells; ++i)
                if (masses.part[i] != pud::kUnreached && joined[masses.part[i]]) {
                    root[i] = static_cast<int>(i);
                    queue.push_back(static_cast<int>(i));
                }
            int reachedFrom = -1, reached = -1;
            for (std::size_t head = 0; head < queue.size() && reached < 0; ++head) {
                const int cell = queue[head];
                const int x = cell % s_, y = cell / s_;
                for (int dy = -1; dy <= 1 && reached < 0; ++dy)
                    for (int dx = -1; dx <= 1 && reached < 0; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (!onMap(nx, ny) || root[at(nx, ny)] >= 0)
                            continue;
                        const int part = masses.part[at(nx, ny)];
                        if (part == pud::kUnreached) {
                            root[at(nx, ny)] = root[cell];
                            queue.push_back(static_cast<int>(at(nx, ny)));
                        } else if (!joined[part] && wanted(part)) {
                            reachedFrom = root[cell];
                            reached = static_cast<int>(at(nx, ny));
                            joined[part] = true;
                        }
                    }
            }
            if (reached < 0)
                return;
            carveBridge({reachedFrom % s_, reachedFrom / s_}, {reached % s_, reached / s_});
        }
    }

    // Raises a causeway of dirt from `a` to `b` in a straight line, three cells wide at its
    // ends and five in the middle, so that its coast bends like the land's.
    void carveBridge(Point a, Point b) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const int samples = std::max(1, static_cast<int>(std::ceil(length * 2)));
        for (int k = 0; k <= samples; ++k) {
            const double t = static_cast<double>(k) / samples;
            const double cx = a.x + (b.x - a.x) * t, cy = a.y + (b.y - a.y) * t;
            const double radius = 1.5 + std::sin(kPi * t);
            const int r = static_cast<int>(std::ceil(radius));
            for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r + 1; ++y)
                for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r + 1; ++x)
                    if (onMap(x, y) && std::hypot(x - cx, y - cy) <= radius &&
                        waterTile(tile(x, y)))
                        paintMirrored(x, y, kDirtOnWater);
        }
    }

    // Bridges the landmasses of at least `floor` cells (the landmass floor by default) to the
    // largest.
    void joinLargeLandmasses(int floor = -1) {
        const Landmasses masses = landmasses();
        if (floor < 0)
            floor = static_cast<int>(pud::landmassFloor(s_, s_));
        bridge(
            masses, [&](int part) { return part == masses.largest; },
            [&](int part) { return masses.size[static_cast<std::size_t>(part)] >= floor; });
        survey();
    }

    // Bridges the landmasses of the starts to the first one's, until they share it (a bridge
    // the brush refuses somewhere is tried again on another way).
    void joinStarts() {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (!bridgeStarts())
                return;
    }

    // False when every start stands on the first one's landmass already.
    bool bridgeStarts() {
        Landmasses masses = landmasses();
        const int home = masses.part[at(starts_[0].x, starts_[0].y)];
        std::vector<bool> holdsStart(masses.size.size(), false);
        bool apart = false;
        for (const Point& p : allStarts()) {
            const int part = masses.part[at(p.x, p.y)];
            if (part != pud::kUnreached)
                holdsStart[static_cast<std::size_t>(part)] = true;
            apart = apart || part != home;
        }
        if (!apart)
            return false;
        bridge(
            masses, [&](int part) { return part == home; },
            [&](int part) { return holdsStart[static_cast<std::size_t>(part)]; });
        survey();
        return true;
    }

    // --- Starts ----------------------------------------------------------------------------

    // The 4 x 4 hall site of a start: the start and the cells up to one left and above it and
    // two right and below it.
    static Point siteCorner(Point p) { return {p.x - 1, p.y - 1}; }

    // Cells of the hall site that need clearing, or -1 when it cannot be a hall site.
    int siteClearing(Point p, const Landmasses& masses, int mass) const {
        if (p.x < kEdgeGap || p.y < kEdgeGap || p.x > s_ - 1 - kEdgeGap || p.y > s_ - 1 - kEdgeGap)
            return -1;
        if (mass >= 0 && masses.part[at(p.x, p.y)] != mass)
            return -1;
        return blockClearing({p.x - 1, p.y - 1}, 4);
    }

    // Forest and rock cells of the `side` x `side` block at `corner`, or -1 when another
    // kind of ground (water, a coast) stands in it.
    int blockClearing(Point corner, int side) const {
        int clearing = 0;
        for (int y = corner.y; y < corner.y + side; ++y)
            for (int x = corner.x; x < corner.x + side; ++x) {
                const std::uint16_t t = tile(x, y);
                if (openGround(t))
                    continue;
                if (!forestTile(t) && !rockTile(t))
                    return -1;
                ++clearing;
            }
        return clearing;
    }

    // Land cells (forest and rock to be cleared among them) in the 17 x 17 box round each
    // cell, a quick stand-in for the room a start can be given.
    std::vector<int> openBoxes() const {
        std::vector<int> sums(static_cast<std::size_t>((s_ + 1) * (s_ + 1)), 0);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                sums[(y + 1) * (s_ + 1) + x + 1] =
                    ((land_.cells[at(x, y)] & pud::kLandMove) ? 1 : 0) +
                    sums[y * (s_ + 1) + x + 1] + sums[(y + 1) * (s_ + 1) + x] -
                    sums[y * (s_ + 1) + x];
        std::vector<int> boxes(map_.cellCount(), 0);
        const int r = pud::kRoomSteps;
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const int x0 = std::max(0, x - r), y0 = std::max(0, y - r);
                const int x1 = std::min(s_, x + r + 1), y1 = std::min(s_, y + r + 1);
                boxes[at(x, y)] = sums[y1 * (s_ + 1) + x1] - sums[y0 * (s_ + 1) + x1] -
                                  sums[y1 * (s_ + 1) + x0] + sums[y0 * (s_ + 1) + x0];
            }
        return boxes;
    }

    // The least distance between starts laid out on a ring of `radius`: neighbours on the
    // ring are a chord apart; none comes closer than half that. Eight mirrored starts crowd
    // round the diagonals: they keep more of the chord.
    double layoutSpacing(double radius) const {
        const double chord = 2 * radius * std::sin(kPi / players_);
        return std::max(8.0, chord * (symmetry_ == 8 ? 0.75 : 0.55));
    }

    // A layout of starts: evenly round the centre at `radius`, the first at `phase` degrees
    // (on a symmetrical map only the first; its images follow it). Empty when a start finds
    // no site.
    std::vector<Point> layout(double phase, double radius, const Landmasses& masses,
                              const std::vector<int>& boxes,
                              const std::vector<Point>& offsets) const {
        const double centre = (s_ - 1) / 2.0;
        const double spacing = layoutSpacing(radius);
        std::vector<Point> starts;
        for (double degrees : copies_.ringAngles(players_, phase)) {
            const double radians = degrees * kPi / 180.0;
            const Point target{static_cast<int>(std::lround(centre + radius * std::cos(radians))),
                               static_cast<int>(std::lround(centre + radius * std::sin(radians)))};
            const Point p = snap(target, offsets, masses, boxes, spacing, starts);
            if (p.x < 0)
                return {};
            starts.push_back(p);
        }
        return starts;
    }

    static std::vector<pud::Cell> cellsOf(const std::vector<Point>& points) {
        std::vector<pud::Cell> cells;
        for (const Point& p : points)
            cells.push_back({p.x, p.y});
        return cells;
    }

    // How unequal a layout's starts are in land closest to them and in the walk to their
    // nearest enemy, as the fairness spread measures them; 0 for equal starts.
    double unevennessOf(const std::vector<Point>& built) const {
        return unevenness(choiceSharesOf(cellsOf(imagesOf(built)), false));
    }

    // Tries the ring at a few turns and two sizes and keeps the most even layout. When the
    // largest landmass has no room for them all, the smaller ones are bridged to it first;
    // when that is not enough, land is raised where the starts go.
    void chooseStarts() {
        const int draw = random_.below(360);
        layOutStarts(draw);
        if (!starts_.empty())
            return;
        joinLargeLandmasses(static_cast<int>(pud::landmassFloor(s_, s_) / 8));
        layOutStarts(draw);
        if (!starts_.empty())
            return;
        const std::optional<double> even = copies_.evenRingPhase(players_);
        const double phase = even && copies_.exact() ? *even : draw;
        for (double degrees : copies_.ringAngles(players_, phase)) {
            const double radians = degrees * kPi / 180.0;
            const double centre = (s_ - 1) / 2.0, radius = s_ * 0.30;
            const Point raised{
                std::clamp(static_cast<int>(std::lround(centre + radius * std::cos(radians))),
                           kEdgeGap + 3, s_ - 1 - kEdgeGap - 3),
                std::clamp(static_cast<int>(std::lround(centre + radius * std::sin(radians))),
                           kEdgeGap + 3, s_ - 1 - kEdgeGap - 3)};
            raiseLand(raised, kRaisedRadius);
            starts_.push_back(raised);
        }
    }

    void layOutStarts(int draw) {
        const Landmasses masses = landmasses();
        const std::vector<int> boxes = openBoxes();
        const int search = s_ / 3;
        std::vector<Point> offsets;
        for (int dy = -search; dy <= search; ++dy)
            for (int dx = -search; dx <= search; ++dx)
                if (dx * dx + dy * dy <= search * search)
                    offsets.push_back({dx, dy});
        std::stable_sort(offsets.begin(), offsets.end(), [](Point a, Point b) {
            return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
        });

        std::vector<double> phases;
        const std::optional<double> even = copies_.evenRingPhase(players_);
        if (symmetry_ == 8) {
            for (int i = 0; i < 4; ++i)
                phases.push_back(22.5 + 90.0 * ((draw + i) % 4));
        } else if (even && copies_.exact()) {
            // A mirror's starts lie evenly round the map only at its own phases.
            for (int i = 0; i < 2; ++i)
                phases.push_back(*even + 180.0 * ((draw + i) % 2));
        } else {
            const double sector = 360.0 / players_;
            for (int i = 0; i < kTurns; ++i)
                phases.push_back(draw + sector * i / kTurns);
        }
        double bestScore = 0;
        double spacing = 0;
        // Small maps keep their starts far out, where the room is.
        const double outer = s_ <= 32 ? 0.38 : 0.36, inner = s_ <= 32 ? 0.34 : 0.30;
        for (double radius : {s_ * outer, s_ * inner}) {
            for (double phase : phases) {
                std::vector<Point> starts = layout(phase, radius, masses, boxes, offsets);
                if (starts.empty())
                    continue;
                const double score = unevennessOf(starts);
                if (starts_.empty() || score < bestScore) {
                    starts_ = starts;
                    bestScore = score;
                    spacing = layoutSpacing(radius);
                }
            }
        }
        if (symmetry_ || starts_.empty())
            return;
        const std::vector<Point> centred = relaxed(starts_, masses, boxes);
        const double centredScore = unevennessOf(centred);
        if (centredScore < bestScore) {
            starts_ = centred;
            bestScore = centredScore;
        }
        evenOut(masses, boxes, offsets, spacing, bestScore);
    }

    // The starts moved a few times each to the middle of the land closest to it, so that
    // each stands amid a share of the land more like the others'.
    std::vector<Point> relaxed(std::vector<Point> starts, const Landmasses& masses,
                               const std::vector<int>& boxes) const {
        std::vector<Point> near;
        const int reach = std::max(4, s_ / 8);
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                near.push_back({dx, dy});
        std::stable_sort(near.begin(), near.end(), [](Point a, Point b) {
            return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
        });
        for (int round = 0; round < kRelaxRounds; ++round) {
            const StartShares shares = choiceSharesOf(cellsOf(starts));
            std::vector<double> sumX(starts.size(), 0), sumY(starts.size(), 0);
            for (std::size_t cell = 0; cell < shares.owner.size(); ++cell) {
                const int owner = shares.owner[cell];
                if (owner < 0)
                    continue;
                sumX[static_cast<std::size_t>(owner)] += static_cast<double>(cell % s_);
                sumY[static_cast<std::size_t>(owner)] += static_cast<double>(cell / s_);
            }
            bool moved = false;
            for (std::size_t i = 0; i < starts.size(); ++i) {
                const int area = shares.area[i];
                if (area == 0)
                    continue;
                const Point target{static_cast<int>(std::lround(sumX[i] / area)),
                                   static_cast<int>(std::lround(sumY[i] / area))};
                std::vector<Point> others = starts;
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
                const Point p = snap(target, near, masses, boxes, 8.0, others);
                if (p.x >= 0 && (p.x != starts[i].x || p.y != starts[i].y)) {
                    starts[i] = p;
                    moved = true;
                }
            }
            if (!moved)
                break;
        }
        return starts;
    }

    // Moves one start at a time, the one with the least land, the most or the nearest enemy,
    // a stride in each of eight ways while that makes the starts more even, the stride
    // shortened when no move does.
    void evenOut(const Landmasses& masses, const std::vector<int>& boxes,
                 const std::vector<Point>& offsets, double spacing, double score) {
        std::vector<Point> near;
        for (int dy = -kNudge; dy <= kNudge; ++dy)
            for (int dx = -kNudge; dx <= kNudge; ++dx)
                near.push_back({dx, dy});
        std::stable_sort(near.begin(), near.end(), [](Point a, Point b) {
            return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
        });
        StartShares shares = choiceSharesOf(cellsOf(starts_));
        int stride = std::max(2, s_ / 12);
        for (int tries = 0; stride >= 2 && tries < kEvenTries;) {
            const auto least = std::min_element(shares.area.begin(), shares.area.end());
            const auto most = std::max_element(shares.area.begin(), shares.area.end());
            const auto crowded = std::min_element(
                shares.nearestEnemy.begin(), shares.nearestEnemy.end(), [](int a, int b) {
                    return b == pud::kUnreached || (a != pud::kUnreached && a < b);
                });
            std::vector<std::size_t> movers{
                static_cast<std::size_t>(least - shares.area.begin()),
                static_cast<std::size_t>(most - shares.area.begin()),
                static_cast<std::size_t>(crowded - shares.nearestEnemy.begin())};
            std::sort(movers.begin(), movers.end());
            movers.erase(std::unique(movers.begin(), movers.end()), movers.end());
            std::vector<Point> best;
            double bestScore = score;
            // The cell farthest from every start: the middle of the widest land no one holds
            // enough of.
            const auto farthest = std::max_element(shares.steps.begin(), shares.steps.end());
            const Point far{static_cast<int>((farthest - shares.steps.begin()) % s_),
                            static_cast<int>((farthest - shares.steps.begin()) / s_)};
            for (std::size_t i : movers) {
                std::vector<Point> others = starts_;
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
                for (int way = 0; way < 9; ++way) {
                    const double radians = way * kPi / 4;
                    const Point target =
                        way == 8
                            ? far
                            : Point{starts_[i].x +
                                        static_cast<int>(std::lround(stride * std::cos(radians))),
                                    starts_[i].y +
                                        static_cast<int>(std::lround(stride * std::sin(radians)))};
                    const Point p =
                        snap(target, way == 8 ? offsets : near, masses, boxes, spacing, others);
                    if (p.x < 0 || (p.x == starts_[i].x && p.y == starts_[i].y))
                        continue;
                    std::vector<Point> trial = starts_;
                    trial[i] = p;
                    ++tries;
                    const double trialScore = unevenness(choiceSharesOf(cellsOf(trial), false));
                    if (trialScore < bestScore) {
                        best = trial;
                        bestScore = trialScore;
                    }
                }
            }
            if (best.empty()) {
                stride = stride * 2 / 3;
                continue;
            }
            starts_ = best;
            shares = choiceSharesOf(cellsOf(starts_));
            score = bestScore;
        }
    }

    bool farFromOthers(Point p, double spacing, const std::vector<Point>& chosen) const {
        for (const Point& q : imagesOf(chosen))
            if (std::hypot(p.x - q.x, p.y - q.y) < spacing)
                return false;
        if (symmetry_) {
            const std::vector<Point> images = startImages(p);
            for (std::size_t i = 0; i < images.size(); ++i)
                for (std::size_t j = i + 1; j < images.size(); ++j)
                    if (std::hypot(images[i].x - images[j].x, images[i].y - images[j].y) < spacing)
                        return false;
        }
        return true;
    }

    // The site nearest the target on the largest landmass with a hall site and room to build;
    // failing that, the best one seen; {-1, -1} when there is none.
    Point snap(Point target, const std::vector<Point>& offsets, const Landmasses& masses,
               const std::vector<int>& boxes, double spacing,
               const std::vector<Point>& chosen) const {
        Point best{-1, -1};
        int bestScore = 0;
        int examined = 0;
        for (const Point& offset : offsets) {
            const Point p{target.x + offset.x, target.y + offset.y};
            if (!onMap(p.x, p.y))
                continue;
            const int clearing = siteClearing(p, masses, masses.largest);
            if (clearing < 0 || !farFromOthers(p, spacing, chosen))
                continue;
            if (symmetry_) {
                const std::vector<Point> images = startImages(p);
                if (std::any_of(images.begin() + 1, images.end(), [&](Point q) {
                        return siteClearing(q, masses, masses.largest) < 0;
                    }))
                    continue;
                if (copies_.exact() && !evenlyRound(images))
                    continue;
            }
            const int box = boxes[at(p.x, p.y)];
            if (clearing <= 2 && box >= kAimedRoom + 30)
                return p;
            const int score = box - 8 * clearing;
            if (best.x < 0 || score > bestScore) {
                best = p;
                bestScore = score;
            }
            if (++examined > 200)
                break;
        }
        return best;
    }

    // True unless the start is one of a group of copies that stands in close pairs.
    static bool evenlyRound(const std::vector<Point>& images) {
        std::vector<MapPoint> points;
        for (const Point& p : images)
            points.push_back({p.x, p.y});
        return points.size() < 4 ||
               nearestOverSecond(points.data(), static_cast<int>(points.size())) >= kEvenRing;
    }

    // The starts built one by one: all of them, or the first alone on a symmetrical map (its
    // images follow it).
    const std::vector<Point>& builtStarts() const { return starts_; }

    std::vector<Point> imagesOf(const std::vector<Point>& built) const {
        if (!symmetry_)
            return built;
        std::vector<Point> all;
        for (const Point& p : built)
            for (const Point& q : startImages(p))
                all.push_back(q);
        return all;
    }

    std::vector<Point> allStarts() const { return imagesOf(starts_); }

    void clearHallSite(Point start) {
        const Point corner = siteCorner(start);
        clearBlock(corner.x, corner.y, 4);
    }

    // Makes room round the starts short of it.
    void makeRoom() {
        survey();
        // Forest and rock within 4 cells, then within 8; then land raised from the water
        // within 8 (keeping the map's edge), for a start by the coast.
        for (int step = 0; step < 3; ++step) {
            const int ring = step == 0 ? 4 : pud::kRoomSteps;
            bool changed = false;
            for (const Point& start : builtStarts()) {
                if (room(start) >= kAimedRoom)
                    continue;
                for (int y = start.y - ring; y <= start.y + ring; ++y)
                    for (int x = start.x - ring; x <= start.x + ring; ++x) {
                        if (step < 2)
                            clearCell(x, y);
                        else if (x > 0 && y > 0 && x < s_ - 1 && y < s_ - 1 &&
                                 waterTile(tile(x, y)))
                            paintMirrored(x, y, kDirtOnWater);
                    }
                changed = true;
            }
            if (!changed)
                return;
            survey();
        }
    }

    // --- Gold ------------------------------------------------------------------------------

    // Cells of a mine's block that need clearing, or -1 when no mine can stand there.
    int mineClearing(Point anchor) const {
        if (anchor.x < 1 || anchor.y < 1 || anchor.x + 3 > s_ - 1 || anchor.y + 3 > s_ - 1)
            return -1;
        return blockClearing(anchor, 3);
    }

    // Steps to stand beside a mine at `anchor`, -1 when no side is reached.
    int stepsToMine(const std::vector<int>& distance, Point anchor) const {
        int best = pud::kUnreached;
        for (int y = anchor.y - 1; y <= anchor.y + 3; ++y)
            for (int x = anchor.x - 1; x <= anchor.x + 3; ++x) {
                if (!onMap(x, y) ||
                    (y > anchor.y - 1 && y < anchor.y + 3 && x > anchor.x - 1 && x < anchor.x + 3))
                    continue;
                const int d = distance[at(x, y)];
                if (d != pud::kUnreached && (best == pud::kUnreached || d < best))
                    best = d;
            }
        return best;
    }

    // True when a mine at `anchor` leaves every hall site its gap and stands apart from the
    // mines already there by `mineGap`.
    bool mineFits(Point anchor, int mineGap, Point own, int otherHallGap) const {
        for (const Point& start : allStarts()) {
            const Point corner = siteCorner(start);
            const bool mine = start.x == own.x && start.y == own.y;
            if (gapBetween(anchor.x, anchor.y, 3, corner.x, corner.y, 4) <
                (mine ? kHallGap : otherHallGap))
                return false;
        }
        for (const Point& mine : mines_)
            if (gapBetween(anchor.x, anchor.y, 3, mine.x, mine.y, 3) < mineGap)
                return false;
        return true;
    }

    // A mine and its images, when they all fit and stand apart from each other. The start
    // `own` (and its images) keeps the hall gap; the others `otherHallGap`.
    bool groupFits(Point anchor, int mineGap, Point own = {-1, -1},
                   int otherHallGap = kHallGap) const {
        const std::vector<Point> images = blockImages(anchor);
        const std::vector<Point> owners =
            own.x < 0 ? std::vector<Point>(images.size(), own) : cellImages(own.x, own.y);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const Point mine = i < owners.size() ? owners[i] : own;
            if (mineClearing(images[i]) < 0 || !mineFits(images[i], mineGap, mine, otherHallGap))
                return false;
            for (std::size_t j = i + 1; j < images.size(); ++j)
                if (gapBetween(images[i].x, images[i].y, 3, images[j].x, images[j].y, 3) < 2)
                    return false;
        }
        return true;
    }

    void addMine(Point anchor) {
        clearBlock(anchor.x, anchor.y, 3);
        for (const Point& p : blockImages(anchor)) {
            mines_.push_back(p);
            map_.appendUnit(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y),
                            pud::kGoldMineType, kNeutralSlot,
                            static_cast<std::uint16_t>(settings_.goldAmountStep));
        }
    }

    // The home mine: where a walk through cleared forest and rock reaches it in 3 to 6 steps,
    // clear of every hall site; failing that, nearer other starts' sites, then up to 10
    // steps. The forest and rock between the start and the mine are cleared, and the walk is
    // checked once they are.
    void placeHomeMine(Point start) {
        const pud::Cell from{start.x, start.y};
        const std::vector<int> distance =
            pud::walkDistances(land_, pud::kLandMove, std::span(&from, 1), kHomeFar + 4);
        const double centre = (s_ - 1) / 2.0;
        const double outX = start.x - centre, outY = start.y - centre;
        const double outLength = std::max(1.0, std::hypot(outX, outY));
        struct Candidate {
            double score;
            Point anchor;
            int far;
        };
        std::vector<Candidate> candidates;
        const struct {
            int far, otherHallGap;
        } passes[] = {
            {kHomeFar, kHallGap}, {kHomeFar, 1}, {kHomeFar + 4, kHallGap}, {kHomeFar + 4, 1}};
        for (const auto& pass : passes) {
            for (int y = start.y - 10; y <= start.y + 8; ++y)
                for (int x = start.x - 10; x <= start.x + 8; ++x) {
                    const Point anchor{x, y};
                    const int clearing = mineClearing(anchor);
                    if (clearing < 0 || !groupFits(anchor, 2, start, pass.otherHallGap))
                        continue;
                    const int steps = stepsToMine(distance, anchor);
                    if (steps < kHomeNear || steps > pass.far)
                        continue;
                    // Behind the start, seen from the centre, is where a mine crowds no one.
                    const double behind =
                        ((x + 1 - start.x) * outX + (y + 1 - start.y) * outY) / outLength;
                    candidates.push_back(
                        {100.0 * clearing + 2.0 * steps - behind, anchor, pass.far});
                }
            if (candidates.size() >= kHomeTries)
                break;
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        if (candidates.size() > kHomeTries)
            candidates.resize(kHomeTries);
        for (const Candidate& candidate : candidates) {
            const std::size_t minesBefore = mines_.size();
            const std::uint16_t unitsBefore = map_.placementCount;
            addMine(candidate.anchor);
            clearWay(start, candidate.anchor);
            survey();
            const int steps = stepsToMine(distancesFrom(start, kHomeFar + 4), candidate.anchor);
            if (steps != pud::kUnreached && steps >= kHomeNear && steps <= candidate.far)
                return;
            mines_.resize(minesBefore);
            map_.placementCount = map_.unitCount = unitsBefore;
            map_.unitLength = 8u * unitsBefore;
        }
        if (!candidates.empty()) {
            addMine(candidates.front().anchor);
            clearWay(start, candidates.front().anchor);
        }
    }

    // Clears forest and rock in the box from a hall site to a mine, round the mines.
    void clearWay(Point start, Point mine) {
        const Point corner = siteCorner(start);
        const int left = std::min(corner.x, mine.x - 1), top = std::min(corner.y, mine.y - 1);
        const int right = std::max(corner.x + 3, mine.x + 3),
                  bottom = std::max(corner.y + 3, mine.y + 3);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (std::none_of(mines_.begin(), mines_.end(), [&](Point m) {
                        return x >= m.x && x < m.x + 3 && y >= m.y && y < m.y + 3;
                    }))
                    clearCell(x, y);
    }

    void placeExpansions() {
        const std::vector<Point> all = allStarts();
        std::vector<std::vector<int>> distance, beside;
        for (const Point& p : all) {
            distance.push_back(distancesFrom(p));
            // A mine's cells and the ring round them: near enough the steps to stand beside it.
            beside.push_back(windowMin(distance.back(), -1, 5));
        }
        std::vector<std::pair<int, int>> pairs;
        int groupSize = 1;
        if (symmetry_ && copies_.exact()) {
            // One pair of neighbours round the ring of each group of copies.
            std::vector<MapPoint> points;
            for (const Point& p : all)
                points.push_back({p.x, p.y});
            pairs = copies_.ringNeighbours(points, s_);
            groupSize = symmetry_;
        } else if (symmetry_) {
            // The first start and its nearest image; the mirrors take the other pairs.
            int nearest = 1;
            for (int i = 2; i < static_cast<int>(all.size()); ++i) {
                auto steps = [&](int j) {
                    const int d = distance[0][at(all[j].x, all[j].y)];
                    return d == pud::kUnreached ? 1 << 20 : d;
                };
                if (steps(i) < steps(nearest))
                    nearest = i;
            }
            pairs.push_back({0, nearest});
            groupSize = symmetry_;
        } else if (players_ == 2) {
            pairs.push_back({0, 1});
        } else {
            for (int i = 0; i < players_; ++i)
                pairs.push_back({i, (i + 1) % players_});
        }
        const int perPair =
            std::max(1, settings_.goldMineCount / (groupSize * static_cast<int>(pairs.size())));
        for (int round = 0; round < perPair; ++round)
            for (const auto& [a, b] : pairs)
                placeExpansion(beside, a, b);
        if (!symmetry_)
            evenGold(beside);
    }

    // Adds mines where only starts with fewer mines within 40 steps than the best off reach
    // them within 40 (as many of them at once as can be), until the starts are even or no
    // such site is left.
    void evenGold(const std::vector<std::vector<int>>& beside) {
        const std::size_t n = beside.size();
        for (int round = 0; round < 2 * players_; ++round) {
            std::vector<int> count(n, 0);
            for (const Point& mine : mines_)
                for (std::size_t i = 0; i < n; ++i) {
                    const int d = beside[i][at(mine.x, mine.y)];
                    count[i] += d != pud::kUnreached && d <= kGoldReach;
                }
            const int most = *std::max_element(count.begin(), count.end());
            Point best{-1, -1};
            int bestScore = 0;
            for (int y = 1; y < s_ - 3; ++y)
                for (int x = 1; x < s_ - 3; ++x) {
                    int served = 0, nearest = 1 << 20;
                    bool allowed = true;
                    for (std::size_t i = 0; i < n && allowed; ++i) {
                        const int d = beside[i][at(x, y)];
                        if (d == pud::kUnreached || d > kGoldReach + 2)
                            continue;
                        // Near the edge of the walk counts are unsure: no site there.
                        allowed = count[i] < most && d <= kGoldReach - 2 && d >= kExpansionNear;
                        ++served;
                        nearest = std::min(nearest, d);
                    }
                    if (!allowed || served == 0)
                        continue;
                    const int clearing = mineClearing({x, y});
                    if (clearing < 0 || !groupFits({x, y}, 6))
                        continue;
                    const int score = 1000 * served - nearest - 6 * clearing;
                    if (best.x < 0 || score > bestScore) {
                        best = {x, y};
                        bestScore = score;
                    }
                }
            if (best.x < 0)
                return;
            addMine(best);
        }
    }

    // Gives the starts with the least land closest to them more: forest and rock next to
    // their land cleared and water raised to dirt, nearest first, towards the share of the
    // best off, a few times over as the shares settle.
    void evenLand() {
        const std::vector<pud::Cell> cells = cellsOf(allStarts());
        for (int round = 0; round < kLandRounds; ++round) {
            survey();
            const StartShares shares = sharesOf(cells);
            const int most = *std::max_element(shares.area.begin(), shares.area.end());
            bool grown = false;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // Half the lack at a time: a cleared way may open a pocket of land beyond.
                const int lack = (most * kLandAim / 100 - shares.area[i]) / 2;
                if (lack > 0)
                    grown = growLand(shares, static_cast<int>(i), lack, false) ||
                            growLand(shares, static_cast<int>(i), lack, true) || grown;
            }
            if (!grown)
                break;
        }
    }

    // Opens up to `count` cells next to the land of start `owner`, by a walk from it over
    // forest and rock, and water when `overWater`; false when none is found.
    bool growLand(const StartShares& shares, int owner, int count, bool overWater) {
        std::vector<int> queue;
        std::vector<std::uint8_t> seen(map_.cellCount(), 0);
        for (std::size_t cell = 0; cell < shares.owner.size(); ++cell)
            if (shares.owner[cell] == owner) {
                seen[cell] = 1;
                queue.push_back(static_cast<int>(cell));
            }
        const std::size_t land = queue.size();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        int opened = 0;
        for (std::size_t head = 0; head < queue.size() && opened < count; ++head) {
            const int x = queue[head] % s_, y = queue[head] / s_;
            if (head >= land) {
                const std::uint16_t t = tile(x, y);
                if (waterTile(t))
                    paintCell(map_, x, y, kDirtOnWater);
                else
                    clearCell(x, y);
                ++opened;
            }
            for (const auto& step : steps) {
                const int nx = x + step[0], ny = y + step[1];
                if (nx < 2 || ny < 2 || nx >= s_ - 2 || ny >= s_ - 2 || seen[at(nx, ny)])
                    continue;
                seen[at(nx, ny)] = 1;
                const std::uint16_t t = tile(nx, ny);
                if (shares.owner[at(nx, ny)] == pud::kUnreached &&
                    (forestTile(t) || rockTile(t) || (overWater && waterTile(t))) &&
                    !underMine(nx, ny))
                    queue.push_back(static_cast<int>(at(nx, ny)));
            }
        }
        return opened > 0;
    }

    bool underMine(int x, int y) const {
        return std::any_of(mines_.begin(), mines_.end(), [&](Point m) {
            return x >= m.x - 1 && x <= m.x + 3 && y >= m.y - 1 && y <= m.y + 3;
        });
    }

    // Evens out the gold each start reaches within 40 steps by the amounts of the mines:
    // those that starts short of it reach get more, those of the best off less, between half
    // and kMostGold times the amount the settings give.
    void evenGoldAmounts() {
        survey();
        const std::vector<Point> all = allStarts();
        std::vector<std::size_t> mineUnits;
        for (std::size_t u = 0; u < map_.unitCount; ++u)
            if (map_.units[u].type == pud::kGoldMineType)
                mineUnits.push_back(u);
        // For each mine, the starts that reach it within 40 steps.
        std::vector<std::vector<std::size_t>> reachedBy(mineUnits.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::vector<int> distance = distancesFrom(all[i], kGoldReach + 1);
            for (std::size_t m = 0; m < mineUnits.size(); ++m) {
                const pud::UnitRecord& mine = map_.units[mineUnits[m]];
                const int steps = stepsToMine(distance, {mine.x, mine.y});
                if (steps != pud::kUnreached && steps <= kGoldReach)
                    reachedBy[m].push_back(i);
            }
        }
        // Each start in turn has its lack or excess against the mean shared out over the
        // mines it reaches, within the bounds; a few rounds settle the starts near the mean.
        const long least = std::max(1, settings_.goldAmountStep / 2);
        const long most = std::min(0xFFFF, kMostGold * settings_.goldAmountStep);
        std::vector<double> amount;
        for (std::size_t u : mineUnits)
            amount.push_back(map_.units[u].value);
        std::vector<std::vector<std::size_t>> reaches(all.size());
        for (std::size_t m = 0; m < mineUnits.size(); ++m)
            for (std::size_t i : reachedBy[m])
                reaches[i].push_back(m);
        auto goldOf = [&](std::size_t i) {
            double gold = 0;
            for (std::size_t m : reaches[i])
                gold += amount[m];
            return gold;
        };
        double mean = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            mean += goldOf(i) / static_cast<double>(all.size());
        for (int round = 0; round < kGoldRounds; ++round)
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (reaches[i].empty())
                    continue;
                const double share = (mean - goldOf(i)) / static_cast<double>(reaches[i].size());
                for (std::size_t m : reaches[i])
                    amount[m] = std::clamp(amount[m] + share, static_cast<double>(least),
                                           static_cast<double>(most));
            }
        for (std::size_t m = 0; m < mineUnits.size(); ++m)
            if (!reachedBy[m].empty())
                map_.units[mineUnits[m]].value = static_cast<std::uint16_t>(std::lround(amount[m]));
    }

    // A mine as near both starts as can be at an equal walk from each, within 40 steps of
    // them where it can be and never nearer a third start.
    void placeExpansion(const std::vector<std::vector<int>>& beside, int a, int b) {
        Point best{-1, -1};
        int bestScore = 0;
        for (int y = 1; y < s_ - 3; ++y)
            for (int x = 1; x < s_ - 3; ++x) {
                const Point anchor{x, y};
                const int da = beside[static_cast<std::size_t>(a)][at(x, y)];
                const int db = beside[static_cast<std::size_t>(b)][at(x, y)];
                if (da == pud::kUnreached || db == pud::kUnreached || std::abs(da - db) > 1 ||
                    std::min(da, db) < kExpansionNear)
                    continue;
                const int clearing = mineClearing(anchor);
                if (clearing < 0)
                    continue;
                bool nearerThird = false;
                for (std::size_t c = 0; c < beside.size() && !nearerThird; ++c) {
                    if (static_cast<int>(c) == a || static_cast<int>(c) == b)
                        continue;
                    const int dc = beside[c][at(x, y)];
                    nearerThird = dc != pud::kUnreached && dc <= std::max(da, db) + 2;
                }
                if (nearerThird || !groupFits(anchor, 8))
                    continue;
                const int score = da + db + 6 * clearing;
                if (best.x < 0 || score < bestScore) {
                    best = anchor;
                    bestScore = score;
                }
            }
        if (best.x >= 0)
            addMine(best);
    }

    // --- Oil -------------------------------------------------------------------------------

    // A patch by the nearest coast each start walks to, then the Oil Patches setting's
    // patches shared out evenly, a round of one more for every start at a time.
    void placeOil() {
        survey();
        std::vector<std::vector<int>> shores;
        for (const Point& start : builtStarts())
            // The shore within two cells of a patch, as the start walks to it.
            shores.push_back(windowMin(distancesFrom(start, kOilReach), -2, 7));
        const int extra =
            static_cast<int>(std::lround(static_cast<double>(settings_.oilPatchCount) / players_));
        for (int round = 0; round <= extra; ++round)
            for (const std::vector<int>& shore : shores)
                placeOilPatch(shore);
    }

    void placeOilPatch(const std::vector<int>& shore) {
        auto openWater = [&](Point anchor) {
            if (anchor.x < 0 || anchor.y < 0 || anchor.x + 3 > s_ || anchor.y + 3 > s_)
                return false;
            for (int y = anchor.y; y < anchor.y + 3; ++y)
                for (int x = anchor.x; x < anchor.x + 3; ++x)
                    if (tile(x, y) != Tile::Water)
                        return false;
            return true;
        };
        Point best{-1, -1};
        int bestSteps = 0;
        for (int y = 0; y + 3 <= s_; ++y)
            for (int x = 0; x + 3 <= s_; ++x) {
                const Point anchor{x, y};
                const int steps = shore[at(x, y)];
                if (steps == pud::kUnreached || (best.x >= 0 && steps >= bestSteps) ||
                    !openWater(anchor))
                    continue;
                const std::vector<Point> images = blockImages(anchor);
                bool apart = true;
                for (std::size_t i = 0; i < images.size() && apart; ++i) {
                    apart = openWater(images[i]);
                    for (const Point& q : oilPatches_)
                        apart = apart && gapBetween(images[i].x, images[i].y, 3, q.x, q.y, 3) >= 4;
                    for (std::size_t j = i + 1; j < images.size() && apart; ++j)
                        apart = gapBetween(images[i].x, images[i].y, 3, images[j].x, images[j].y,
                                           3) >= 2;
                }
                if (apart) {
                    best = anchor;
                    bestSteps = steps;
                }
            }
        if (best.x < 0)
            return;
        for (const Point& p : blockImages(best)) {
            oilPatches_.push_back(p);
            map_.appendUnit(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y),
                            pud::kOilPatchType, kNeutralSlot,
                            static_cast<std::uint16_t>(settings_.oilAmountStep));
        }
    }

    // --- The players -----------------------------------------------------------------------

    void appendStarts() {
        const std::vector<Point> all = allStarts();
        for (int slot = 0; slot < players_ && slot < static_cast<int>(all.size()); ++slot) {
            const int race = settings_.playerRace[static_cast<std::size_t>(slot)] & 1;
            const auto x = static_cast<std::uint16_t>(all[static_cast<std::size_t>(slot)].x);
            const auto y = static_cast<std::uint16_t>(all[static_cast<std::size_t>(slot)].y);
            const auto owner = static_cast<std::uint8_t>(slot);
            map_.appendUnit(x, y, static_cast<std::uint8_t>(pud::kHumanStartType + race), owner, 1);
            map_.appendUnit(x, y, static_cast<std::uint8_t>(kPeasant + race), owner, 1);
        }
        if (symmetry_)
            Placement(map_, settings_, false).applyStartOrder();
    }

    GeneratorMap& map_;
    const GeneratorSettings& settings_;
    RandomSource& random_;
    const int s_;
    const int players_;
    const MapSymmetry copies_;
    const int symmetry_; // copies of each start and mine, 0 without symmetry
    pud::ScenarioData data_;
    pud::Passability walking_;
    pud::Passability land_;
    mutable std::unique_ptr<StartWalk> startWalk_;
    mutable std::unique_ptr<StartWalk> landWalk_;
    std::vector<Point> starts_;
    std::vector<Point> mines_;
    std::vector<Point> oilPatches_;
};

} // namespace

int balancedRoom(int size) {
    return std::max(60, std::min(kAimedRoom, kAimedRoom * size * size / (64 * 64)));
}

PlacementOutcome placeBalanced(GeneratorMap& map, const GeneratorSettings& settings,
                               RandomSource& random) {
    return BalancedPass(map, settings, random).run();
}

} // namespace forgemap
