#include "generator/core/passes/clean_land.h"

#include "generator/core/model/boundary_tiles.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace forgemap {

namespace {

// Enough for a widened strip or a taken spur to settle; each round is a few passes over
// the map.
constexpr int kRounds = 10;

// Whether two terrains may meet within one cell: the same, or a pair with boundary tiles.
constexpr std::array<std::array<bool, 9>, 9> makeMeetings() {
    std::array<std::array<bool, 9>, 9> table{};
    for (int t = 0; t < 9; ++t)
        table[t][t] = true;
    for (const BoundaryPair& f : kBoundaryPairs)
        table[f.first >> 4][f.second >> 4] = table[f.second >> 4][f.first >> 4] = true;
    return table;
}
constexpr auto kMeetings = makeMeetings();

bool meet(std::uint16_t a, std::uint16_t b) {
    return kMeetings[a >> 4][b >> 4];
}

// Dirt meets every terrain but forest, and grass meets forest: one step towards dirt
// always leads to a terrain that meets more.
std::uint16_t towardDirt(std::uint16_t terrain) {
    return terrain == Tile::Forest ? Tile::Grass : Tile::Dirt;
}

using Corners = std::array<std::uint16_t, 4>; // NW, NE, SW, SE

std::optional<Corners> cornersOf(std::uint16_t tile) {
    switch (tile) {
    case Tile::Water:
    case Tile::Dirt:
    case Tile::Grass:
    case Tile::Forest:
    case Tile::Rock:
        return Corners{tile, tile, tile, tile};
    default:
        break;
    }
    const unsigned pattern = (tile >> 4) & 0xF;
    if ((tile & 0xF) != 0 || pattern > 13)
        return std::nullopt;
    for (const BoundaryPair& f : kBoundaryPairs)
        if ((tile >> 8) == f.family) {
            Corners corners;
            for (int i = 0; i < 4; ++i)
                corners[i] = ((pattern + 1) >> i & 1) ? f.first : f.second;
            return corners;
        }
    return std::nullopt;
}

std::uint16_t tileOf(const Corners& corners) {
    const auto other = std::find_if(corners.begin(), corners.end(),
                                    [&](std::uint16_t c) { return c != corners[0]; });
    if (other == corners.end())
        return corners[0];
    for (const BoundaryPair& f : kBoundaryPairs)
        if ((f.first == corners[0] && f.second == *other) ||
            (f.second == corners[0] && f.first == *other)) {
            int mask = 0;
            for (int i = 0; i < 4; ++i)
                mask |= corners[i] == f.first ? 1 << i : 0;
            return static_cast<std::uint16_t>(f.family << 8 | (mask - 1) << 4);
        }
    return corners[0]; // not reached: the corners are made to meet first
}

// What a cell is to a walker: open (forest included), or shut by water or by rock. As the
// game has it, a coast cell with one water corner, or two opposite ones, is walked on.
enum class Kind : std::uint8_t { Open, Water, Rock };

class LandCleaner {
public:
    explicit LandCleaner(GeneratorMap& map) : map_(map), s_(map.mapSize), n_(s_ + 1) {}

    void run() {
        if (!readCorners())
            return;
        const std::vector<std::uint16_t> before = terrain_;
        for (int round = 0; round < kRounds; ++round) {
            const std::vector<std::uint16_t> start = terrain_;
            fillSmallLakes();
            settle();
            mendNarrowLand();
            settle();
            if (terrain_ == start)
                break;
        }
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const Corners now = corners(x, y);
                bool changed = false;
                for (int i = 0; i < 4; ++i)
                    changed |= now[i] != before[corner(x, y, i)];
                if (changed)
                    map_.tiles[map_.cellIndex(x, y)] = tileOf(now);
            }
    }

private:
    // --- Corners: an (s + 1) x (s + 1) grid of terrains ------------------------------------

    std::size_t vertex(int x, int y) const { return static_cast<std::size_t>(y) * n_ + x; }
    std::size_t corner(int x, int y, int i) const { return vertex(x + (i & 1), y + (i >> 1)); }
    std::size_t cell(int x, int y) const { return static_cast<std::size_t>(y) * s_ + x; }

    Corners corners(int x, int y) const {
        return {terrain_[corner(x, y, 0)], terrain_[corner(x, y, 1)], terrain_[corner(x, y, 2)],
                terrain_[corner(x, y, 3)]};
    }

    // False, and nothing read, for a tile the growth never makes.
    bool readCorners() {
        terrain_.assign(static_cast<std::size_t>(n_) * n_, 0);
        seen_.assign(terrain_.size(), 0);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const auto c = cornersOf(map_.tiles[map_.cellIndex(x, y)]);
                if (!c)
                    return false;
                for (int i = 0; i < 4; ++i)
                    terrain_[corner(x, y, i)] = (*c)[i];
            }
        return true;
    }

    // Makes every cell's corners meet again after deliberate changes (rank 2): a corner that
    // does not meet a neighbour of its rank or higher steps towards dirt, and a corner that
    // stepped ranks above those untouched. All corners step at once, so the outcome does
    // not depend on the order of the scan.
    void settle() {
        // Only corners beside a changed one can clash.
        std::vector<std::size_t> looked;
        std::vector<std::size_t> stepping;
        auto lookRound = [&](const std::vector<std::size_t>& changed) {
            looked.clear();
            ++stamp_;
            for (std::size_t v : changed)
                forEachNear(static_cast<int>(v % n_), static_cast<int>(v / n_), 1,
                            [&](std::size_t u) {
                                if (seen_[u] != stamp_) {
                                    seen_[u] = stamp_;
                                    looked.push_back(u);
                                }
                            });
        };
        lookRound(fixed_);
        while (!looked.empty()) {
            stepping.clear();
            for (std::size_t v : looked) {
                if (terrain_[v] == Tile::Dirt)
                    continue;
                bool clash = false;
                forEachNear(static_cast<int>(v % n_), static_cast<int>(v / n_), 1,
                            [&](std::size_t u) {
                                clash |= rank_[u] >= rank_[v] && !meet(terrain_[u], terrain_[v]);
                            });
                if (clash)
                    stepping.push_back(v);
            }
            for (std::size_t v : stepping) {
                terrain_[v] = towardDirt(terrain_[v]);
                rank_[v] = std::max<std::uint8_t>(rank_[v], 1);
            }
            lookRound(stepping);
        }
        rank_.assign(terrain_.size(), 0);
        fixed_.clear();
    }

    void fix(std::size_t v, std::uint16_t terrain) {
        terrain_[v] = terrain;
        rank_[v] = 2;
        fixed_.push_back(v);
    }

    // Labels of the 8-connected parts of `in` (-1 outside it) on a w x w grid; returns
    // how many.
    static int label(const std::vector<char>& in, int w, std::vector<int>& labels) {
        labels.assign(in.size(), -1);
        int count = 0;
        std::vector<std::size_t> stack;
        for (std::size_t first = 0; first < in.size(); ++first) {
            if (!in[first] || labels[first] >= 0)
                continue;
            labels[first] = count;
            stack.push_back(first);
            while (!stack.empty()) {
                const std::size_t i = stack.back();
                stack.pop_back();
                const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= w)
                            continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
                        if (in[j] && labels[j] < 0) {
                            labels[j] = count;
                            stack.push_back(j);
                        }
                    }
            }
            ++count;
        }
        return count;
    }

    // --- Lakes -----------------------------------------------------------------------------

    // A lake is a connected body of water corners; its size is the cells that are water in
    // all four corners. A small one takes the land round it: grass where grass and forest
    // are most of what lies within three corners of it past its dirt rim, else dirt. Under grass
    // its dirt shore turns grass as well, wherever no other water or rock is beside it.
    void fillSmallLakes() {
        rank_.assign(terrain_.size(), 0);
        std::vector<char> water(terrain_.size());
        for (std::size_t v = 0; v < terrain_.size(); ++v)
            water[v] = terrain_[v] == Tile::Water;
        std::vector<int> lake;
        const int lakes = label(water, n_, lake);
        std::vector<int> size(static_cast<std::size_t>(lakes), 0);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const Corners c = corners(x, y);
                if (std::all_of(c.begin(), c.end(),
                                [](std::uint16_t t) { return t == Tile::Water; }))
                    ++size[static_cast<std::size_t>(lake[corner(x, y, 0)])];
            }
        // Water always meets land through dirt: the land round a lake is read past that rim.
        std::vector<char> shore(terrain_.size(), 0);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x)
                forEachNear(x, y, 1, [&](std::size_t u) { shore[vertex(x, y)] |= water[u]; });
        std::vector<int> grassy(static_cast<std::size_t>(lakes), 0);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                const int l = lake[vertex(x, y)];
                if (l < 0 || size[static_cast<std::size_t>(l)] >= kLakeFloor)
                    continue;
                forEachNear(x, y, 3, [&](std::size_t u) {
                    const std::uint16_t t = terrain_[u];
                    if (t != Tile::Water && !shore[u])
                        grassy[static_cast<std::size_t>(l)] +=
                            t == Tile::Grass || t == Tile::Forest ? 1 : -1;
                });
            }
        std::vector<char> filled(terrain_.size(), 0);
        for (std::size_t v = 0; v < terrain_.size(); ++v) {
            const int l = lake[v];
            if (l < 0 || size[static_cast<std::size_t>(l)] >= kLakeFloor)
                continue;
            filled[v] = 1;
            fix(v, grassy[static_cast<std::size_t>(l)] > 0 ? Tile::Grass : Tile::Dirt);
        }
        std::vector<std::size_t> rim;
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                if (terrain_[vertex(x, y)] != Tile::Dirt || filled[vertex(x, y)])
                    continue;
                bool byGrass = false, byOther = false;
                forEachNear(x, y, 1, [&](std::size_t u) {
                    byGrass |= filled[u] && terrain_[u] == Tile::Grass;
                    byOther |= terrain_[u] == Tile::Water || terrain_[u] == Tile::Rock;
                });
                if (byGrass && !byOther)
                    rim.push_back(vertex(x, y));
            }
        for (std::size_t v : rim)
            terrain_[v] = Tile::Grass;
    }

    template <typename F> void forEachNear(int x, int y, int reach, F&& f) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < n_ && ny < n_)
                    f(vertex(nx, ny));
            }
    }

    // --- Narrow land -----------------------------------------------------------------------

    Kind kindOf(int x, int y) const {
        const Corners c = corners(x, y);
        int water = 0;
        for (int i = 0; i < 4; ++i) {
            if (c[i] == Tile::Rock)
                return Kind::Rock;
            water |= c[i] == Tile::Water ? 1 << i : 0;
        }
        const bool walked = water == 0 || water == 1 || water == 2 || water == 4 || water == 8 ||
                            water == 6 || water == 9;
        return walked ? Kind::Open : Kind::Water;
    }

    // Open cells that no 3 x 3 block of open cells covers are narrow. Each connected part of
    // them that leads from one stretch of wide land to another is widened: the shut cells
    // beside it turn dirt. Any other part that lies by water or rock is taken away: its
    // corners shared with nothing but shut or taken cells become water, or rock where more
    // rock than water lies beside it, so the wide land beside it keeps its corners.
    void mendNarrowLand() {
        rank_.assign(terrain_.size(), 0);
        const std::size_t cells = static_cast<std::size_t>(s_) * s_;
        std::vector<Kind> kind(cells);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                kind[cell(x, y)] = kindOf(x, y);
        std::vector<char> wide(cells, 0);
        const int block = kNarrowestLand;
        for (int y = 0; y + block <= s_; ++y)
            for (int x = 0; x + block <= s_; ++x) {
                bool open = true;
                for (int dy = 0; dy < block && open; ++dy)
                    for (int dx = 0; dx < block && open; ++dx)
                        open = kind[cell(x + dx, y + dy)] == Kind::Open;
                if (!open)
                    continue;
                for (int dy = 0; dy < block; ++dy)
                    for (int dx = 0; dx < block; ++dx)
                        wide[cell(x + dx, y + dy)] = 1;
            }
        std::vector<char> narrow(cells, 0);
        for (std::size_t i = 0; i < cells; ++i)
            narrow[i] = kind[i] == Kind::Open && !wide[i];
        std::vector<int> narrowParts;
        const int parts = label(narrow, s_, narrowParts);

        // What each narrow part lies beside: the wide cells round it, and water or rock.
        std::vector<std::vector<std::size_t>> border(static_cast<std::size_t>(parts));
        std::vector<int> byWater(static_cast<std::size_t>(parts), 0);
        std::vector<int> byRock(static_cast<std::size_t>(parts), 0);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const int p = narrowParts[cell(x, y)];
                if (p < 0)
                    continue;
                const auto pi = static_cast<std::size_t>(p);
                forEachCellNear(x, y, [&](std::size_t j) {
                    if (wide[j])
                        border[pi].push_back(j);
                    byWater[pi] += kind[j] == Kind::Water;
                    byRock[pi] += kind[j] == Kind::Rock;
                });
            }
        // A part leading between two landmasses is widened over water and rock alike; one
        // leading round an obstacle within one landmass gains land from the water only, and
        // where rock alone hems it in, the rock closes it, so rock keeps its shape.
        std::vector<int> wideParts;
        label(wide, s_, wideParts);
        enum class Mend : std::uint8_t { Take, WidenOverWater, Widen };
        std::vector<Mend> mend(static_cast<std::size_t>(parts), Mend::Take);
        std::vector<int> mark(cells, -1);
        for (int p = 0; p < parts; ++p) {
            const auto pi = static_cast<std::size_t>(p);
            if (sides(border[pi], p, mark) < 2)
                continue;
            const bool landmasses = std::any_of(border[pi].begin(), border[pi].end(), [&](auto c) {
                return wideParts[c] != wideParts[border[pi].front()];
            });
            mend[pi] = landmasses ? Mend::Widen : byWater[pi] ? Mend::WidenOverWater : Mend::Take;
        }
        std::vector<char> widen(cells, 0), taken(cells, 0);
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const int p = narrowParts[cell(x, y)];
                if (p < 0)
                    continue;
                const auto pi = static_cast<std::size_t>(p);
                if (mend[pi] == Mend::Take) {
                    taken[cell(x, y)] = byWater[pi] || byRock[pi];
                    continue;
                }
                forEachCellNear(x, y, [&](std::size_t c) {
                    if (kind[c] == Kind::Water ||
                        (kind[c] == Kind::Rock && mend[pi] == Mend::Widen))
                        widen[c] = 1;
                });
            }
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) {
                const std::size_t c = cell(x, y);
                if (!taken[c])
                    continue;
                const auto p = static_cast<std::size_t>(narrowParts[c]);
                const std::uint16_t fill = byRock[p] > byWater[p] ? Tile::Rock : Tile::Water;
                for (int i = 0; i < 4; ++i) {
                    const int vx = x + (i & 1), vy = y + (i >> 1);
                    bool shut = true;
                    for (int cy = vy - 1; cy <= vy && shut; ++cy)
                        for (int cx = vx - 1; cx <= vx && shut; ++cx) {
                            if (cx < 0 || cy < 0 || cx >= s_ || cy >= s_)
                                continue;
                            const std::size_t j = cell(cx, cy);
                            shut = taken[j] || (kind[j] != Kind::Open && !widen[j]);
                        }
                    if (shut)
                        fix(vertex(vx, vy), fill);
                }
            }
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x)
                if (widen[cell(x, y)])
                    for (int i = 0; i < 4; ++i)
                        fix(corner(x, y, i), Tile::Dirt);
    }

    // How many separate pieces the wide cells round part `p` make: two or more when the part
    // leads from one stretch of wide land to another, as a bridge or a pass between two
    // obstacles does; one for a spur or a sliver along a coast.
    int sides(const std::vector<std::size_t>& border, int p, std::vector<int>& mark) const {
        for (std::size_t c : border)
            mark[c] = 2 * p;
        int pieces = 0;
        std::vector<std::size_t> stack;
        for (std::size_t first : border) {
            if (mark[first] != 2 * p)
                continue;
            ++pieces;
            mark[first] = 2 * p + 1;
            stack.push_back(first);
            while (!stack.empty()) {
                const std::size_t c = stack.back();
                stack.pop_back();
                forEachCellNear(static_cast<int>(c % s_), static_cast<int>(c / s_),
                                [&](std::size_t j) {
                                    if (mark[j] == 2 * p) {
                                        mark[j] = 2 * p + 1;
                                        stack.push_back(j);
                                    }
                                });
            }
        }
        return pieces;
    }

    template <typename F> void forEachCellNear(int x, int y, F&& f) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < s_ && ny < s_)
                    f(cell(nx, ny));
            }
    }

    GeneratorMap& map_;
    const int s_;
    const int n_;
    std::vector<std::uint16_t> terrain_;
    std::vector<std::uint8_t> rank_;
    std::vector<std::size_t> fixed_; // the corners changed on purpose since the last settle
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
};

} // namespace

void cleanLand(GeneratorMap& map) {
    LandCleaner(map).run();
}

} // namespace forgemap
