#include "generator/core/passes/rivers.h"

#include "generator/core/passes/ground_clearing.h"
#include "generator/core/passes/terrain_brush.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace forgemap {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFordLength = 4;   // cells of land along the river at a ford
constexpr int kFordsPerEdge = 3; // a ford every third of the map's edge
constexpr int kLeastLand = 64;   // a piece of land smaller than this goes under water
constexpr int kMostCauseways = 32;

struct River {
    double dx, dy;     // its direction
    double amplitude;  // of its meander, in cells
    double wavelength; // of its meander, in cells
    double phase;      // of its meander, in radians
    double halfWidth;  // half its width of water
};

// Where a cell lies against a river: `along` it from the centre, `off` it, and how far
// from its middle line, counted across the flow.
struct RiverPlace {
    double along;
    double off;
};

RiverPlace placeOn(const River& river, double x, double y) {
    const double along = x * river.dx + y * river.dy;
    const double across = -x * river.dy + y * river.dx;
    const double angle = 2 * kPi * along / river.wavelength + river.phase;
    const double middle = river.amplitude * std::sin(angle);
    const double slope = river.amplitude * 2 * kPi / river.wavelength * std::cos(angle);
    return {along, (across - middle) / std::sqrt(1 + slope * slope)};
}

class RiverCutter {
public:
    RiverCutter(GeneratorMap& map, const GeneratorSettings& settings)
        : map_(map), s_(map.mapSize), symmetry_(settings.symmetry()), water_(map.cellCount(), 0),
          ford_(map.cellCount(), 0) {}

    void addRiver(const River& river) {
        const double centre = (s_ - 1) / 2.0;
        const double spacing = static_cast<double>(s_) / kFordsPerEdge;
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const RiverPlace place = placeOn(river, x - centre, y - centre);
                if (std::fabs(place.off) <= river.halfWidth)
                    markWithCopies(water_, x, y);
                // Fords at spacing / 2 from the centre and every spacing from there.
                const double fromFord =
                    std::fabs(std::remainder(place.along - spacing / 2, spacing));
                // None at the map's edge, where a ford would only shorten the river.
                if (std::fabs(place.off) <= river.halfWidth + 2 && fromFord < kFordLength / 2.0 &&
                    std::fabs(place.along) < s_ / 2.0 - kFordLength)
                    markWithCopies(ford_, x, y);
            }
    }

    std::vector<MapPoint> paint() {
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                if (water_[at(x, y)] && !ford_[at(x, y)])
                    paintCell(map_, x, y, kWaterOnDirt);
        // A lake the sliders grew on a ford gives way to it.
        paintFords();
        joinLand();
        std::vector<MapPoint> fords;
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                if (ford_[at(x, y)])
                    fords.push_back({x, y});
        return fords;
    }

private:
    std::size_t at(int x, int y) const { return map_.cellIndex(x, y); }
    bool land(int x, int y) const { return map_.tiles[at(x, y)] == Tile::Dirt; }

    void markWithCopies(std::vector<char>& mask, int x, int y) const {
        MapPoint images[8];
        const int count = symmetry_.images(x, y, s_ - 1, images);
        for (int i = 0; i < count; ++i)
            mask[at(images[i].x, images[i].y)] = 1;
    }

    void paintFords() {
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                if (ford_[at(x, y)] && !land(x, y))
                    paintCell(map_, x, y, kDirtOnWater);
    }

    // The pieces of land (whole dirt cells, joined side by side): a number for each cell,
    // -1 for the others, and the size of each piece.
    std::vector<int> pieces(std::vector<int>& sizes) const {
        std::vector<int> piece(map_.cellCount(), -1);
        sizes.clear();
        std::vector<MapPoint> stack;
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                if (!land(x, y) || piece[at(x, y)] >= 0)
                    continue;
                const int id = static_cast<int>(sizes.size());
                sizes.push_back(0);
                piece[at(x, y)] = id;
                stack.push_back({x, y});
                while (!stack.empty()) {
                    const MapPoint p = stack.back();
                    stack.pop_back();
                    ++sizes.back();
                    const MapPoint next[4] = {
                        {p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
                    for (const MapPoint& q : next)
                        if (q.x >= 0 && q.y >= 0 && q.x < s_ && q.y < s_ && land(q.x, q.y) &&
                            piece[at(q.x, q.y)] < 0) {
                            piece[at(q.x, q.y)] = id;
                            stack.push_back(q);
                        }
                }
            }
        return piece;
    }

    // Small pieces go under water; each other piece cut off from the largest gets a
    // causeway over the narrowest water between them, one at a time, so the pieces a
    // causeway joins are not joined twice.
    void joinLand() {
        std::vector<int> sizes;
        std::vector<int> piece = pieces(sizes);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                if (piece[at(x, y)] >= 0 &&
                    sizes[static_cast<std::size_t>(piece[at(x, y)])] < kLeastLand)
                    paintCell(map_, x, y, kWaterOnDirt);
        for (int round = 0; round < kMostCauseways; ++round) {
            piece = pieces(sizes);
            if (sizes.size() <= 1 || !buildCauseway(piece, sizes))
                return;
        }
    }

    bool buildCauseway(const std::vector<int>& piece, const std::vector<int>& sizes) {
        const int largest =
            static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
        // A walk over water from the whole of the largest piece to the nearest other one.
        std::vector<int> from(map_.cellCount(), -2);
        std::queue<MapPoint> queue;
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                if (piece[at(x, y)] == largest) {
                    from[at(x, y)] = -1;
                    queue.push({x, y});
                }
        while (!queue.empty()) {
            const MapPoint p = queue.front();
            queue.pop();
            const MapPoint next[4] = {
                {p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
            for (const MapPoint& q : next) {
                if (q.x < 0 || q.y < 0 || q.x >= s_ || q.y >= s_ || from[at(q.x, q.y)] != -2)
                    continue;
                from[at(q.x, q.y)] = static_cast<int>(at(p.x, p.y));
                if (piece[at(q.x, q.y)] >= 0) {
                    layCauseway(from, p);
                    return true;
                }
                queue.push(q);
            }
        }
        return false;
    }

    // Dirt on the walk's water cells back from `last` and beside them, with their copies.
    void layCauseway(const std::vector<int>& from, MapPoint last) {
        for (int cell = static_cast<int>(at(last.x, last.y));
             from[static_cast<std::size_t>(cell)] >= 0;
             cell = from[static_cast<std::size_t>(cell)]) {
            const int x = cell % s_, y = cell / s_;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < s_ && y + dy < s_ &&
                        std::abs(dx) + std::abs(dy) <= 1)
                        markWithCopies(ford_, x + dx, y + dy);
        }
        paintFords();
    }

    GeneratorMap& map_;
    const int s_;
    const MapSymmetry symmetry_;
    std::vector<char> water_;
    std::vector<char> ford_;
};

} // namespace

std::vector<MapPoint> cutRivers(GeneratorMap& map, const GeneratorSettings& settings,
                                RandomSource& random) {
    const int s = map.mapSize;
    RiverCutter cutter(map, settings);
    const int rivers = settings.playerCount() <= 2 ? 1 : 2;
    const double heading = random.below(180);
    for (int i = 0; i < rivers; ++i) {
        const double degrees = heading + 90.0 * i + (i > 0 ? random.below(41) - 20 : 0);
        const double radians = degrees * kPi / 180.0;
        River river;
        river.dx = std::cos(radians);
        river.dy = std::sin(radians);
        river.amplitude = s * (4 + random.below(5)) / 100.0;
        river.wavelength = s * (50 + random.below(50)) / 100.0;
        river.phase = random.below(360) * kPi / 180.0;
        river.halfWidth = (3 + random.below(4)) / 2.0;
        cutter.addRiver(river);
    }
    return cutter.paint();
}

void openFords(GeneratorMap& map, const std::vector<MapPoint>& fords, const MapSymmetry& symmetry) {
    clearForestAndRock(map, fords, symmetry);
}

} // namespace forgemap
