/*
 * Implements the kinds of map symmetry. It holds the kinds' names and captions and applies the
 * eight square maps to points, boundary-tile corner patterns and directions. MapSymmetry resolves
 * a kind and player count to an ordered list of maps, identity first, whose images every object
 * gets. ringAngles, evenRingPhase and ringNeighbours use that list to choose directions for starts
 * and to drop the start pairs that are copies of pairs already kept.
 */
#include "generator/core/model/map_symmetry.h"

#include <algorithm>
#include <cmath>

namespace forgemap {

namespace {

// One row per kind: its enum value, command-line name, window caption and player counts in words.
struct KindText {
    SymmetryKind kind;
    std::string_view name;
    std::string_view caption;
    std::string_view players;
};

// Rows must stay in enum order, because textOf indexes the table by the enum's value.
constexpr KindText kKinds[kSymmetryKindCount] = {
    {SymmetryKind::Standard, "standard", "Standard (turn or 8-fold)", "2, 4 or 8 players"},
    {SymmetryKind::Turn, "turn", "Turn", "2 or 4 players"},
    {SymmetryKind::MirrorX, "mirror-x", "Mirror left-right", "2 or 4 players"},
    {SymmetryKind::MirrorY, "mirror-y", "Mirror top-bottom", "2 or 4 players"},
    {SymmetryKind::MirrorDiagonal, "mirror-diagonal", "Mirror on the diagonal", "2 or 4 players"},
    {SymmetryKind::MirrorAntidiagonal, "mirror-antidiagonal", "Mirror on the other diagonal",
     "2 or 4 players"},
    {SymmetryKind::Quadrant, "quadrant", "Quadrant mirror", "4 players"},
    {SymmetryKind::Eightfold, "eightfold", "8-fold", "8 players"},
};

const KindText& textOf(SymmetryKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    // An out-of-range kind reads the Standard row.
    return kKinds[i < kSymmetryKindCount ? i : 0];
}

// Corner bits NW = 1, NE = 2, SW = 4, SE = 8; where each corner of a cell goes under a map.
int moveCorners(int mask, SquareMap map) {
    // The corner each of NW, NE, SW, SE becomes, as a bit.
    auto to = [map]() -> std::array<int, 4> {
        // to[i] is the bit that corner i (NW, NE, SW, SE) lands on, e.g. TurnRight sends NW to NE
        // (2) and NE to SE (8).
        switch (map) {
        case SquareMap::Identity:
            return {1, 2, 4, 8};
        case SquareMap::TurnRight:
            return {2, 8, 1, 4};
        case SquareMap::TurnLeft:
            return {4, 1, 8, 2};
        case SquareMap::HalfTurn:
            return {8, 4, 2, 1};
        case SquareMap::Transpose:
            return {1, 4, 2, 8};
        case SquareMap::FlipY:
            return {4, 8, 1, 2};
        case SquareMap::FlipX:
            return {2, 1, 8, 4};
        case SquareMap::Antitranspose:
            return {8, 2, 4, 1};
        }
        // Reached only for a value outside the enum, which then moves no corner.
        return {1, 2, 4, 8};
    }();
    // Each set bit is moved on its own; TurnRight on mask 3 (NW|NE) gives 2|8 = 10.
    int moved = 0;
    for (int corner = 0; corner < 4; ++corner)
        if (mask & (1 << corner))
            moved |= to[static_cast<std::size_t>(corner)];
    return moved;
}

} // namespace

std::string_view symmetryKindName(SymmetryKind kind) {
    return textOf(kind).name;
}

std::optional<SymmetryKind> symmetryKindNamed(std::string_view name) {
    for (const KindText& text : kKinds)
        if (text.name == name)
            return text.kind;
    return std::nullopt;
}

std::string_view symmetryKindCaption(SymmetryKind kind) {
    return textOf(kind).caption;
}

std::string_view symmetryKindPlayers(SymmetryKind kind) {
    return textOf(kind).players;
}

bool symmetryKindFits(SymmetryKind kind, int players) {
    switch (kind) {
    case SymmetryKind::Standard:
        return players == 2 || players == 4 || players == 8;
    case SymmetryKind::Quadrant:
        return players == 4;
    case SymmetryKind::Eightfold:
        return players == 8;
    // Covers Turn and the four mirrors, all made for 2 or 4 players.
    default:
        return players == 2 || players == 4;
    }
}

// With far = 127, TurnRight sends (10, 3) to (124, 10).
MapPoint applySquareMap(SquareMap map, MapPoint p, int far) {
    switch (map) {
    case SquareMap::Identity:
        return p;
    case SquareMap::TurnRight:
        return {far - p.y, p.x};
    case SquareMap::TurnLeft:
        return {p.y, far - p.x};
    case SquareMap::HalfTurn:
        return {far - p.x, far - p.y};
    case SquareMap::Transpose:
        return {p.y, p.x};
    case SquareMap::FlipY:
        return {p.x, far - p.y};
    case SquareMap::FlipX:
        return {far - p.x, p.y};
    case SquareMap::Antitranspose:
        return {far - p.y, far - p.x};
    }
    return p;
}

std::uint16_t tileImage(std::uint16_t tile, SquareMap map) {
    // The high byte is the family and bits 4..7 the corner pattern; the low nibble, the variant,
    // is kept by the 0xFF0F mask.
    const unsigned family = tile >> 8;
    const unsigned pattern = (tile >> 4) & 0xF;
    // Families 0x01..0x07 join two terrains by a corner pattern (pattern = corners - 1).
    if (family < 0x01 || family > 0x07 || pattern > 13)
        return tile;
    // Example: tile 0x0250 has pattern 5, corners 6 (NE|SW); FlipX moves them to 1|8 = 9, so the
    // result is 0x0280.
    const int moved = moveCorners(static_cast<int>(pattern) + 1, map);
    return static_cast<std::uint16_t>((tile & 0xFF0F) | ((moved - 1) << 4));
}

double nearestOverSecond(const MapPoint* points, int count) {
    // Distances from points[0] to each of the other count - 1 points.
    std::vector<double> distances;
    for (int i = 1; i < count; ++i)
        distances.push_back(std::hypot(points[i].x - points[0].x, points[i].y - points[0].y));
    // Fewer than two other points leave no second nearest, so the ratio is taken as 1.
    if (distances.size() < 2)
        return 1.0;
    std::sort(distances.begin(), distances.end());
    // Distances 30 and 40 give 0.75, just under kEvenRing; a zero second distance yields 1 instead
    // of a division by zero.
    return distances[1] > 0 ? distances[0] / distances[1] : 1.0;
}

double angleImage(SquareMap map, double degrees) {
    double image = degrees;
    switch (map) {
    case SquareMap::Identity:
        break;
    case SquareMap::TurnRight:
        image = degrees + 90;
        break;
    case SquareMap::TurnLeft:
        image = degrees - 90;
        break;
    case SquareMap::HalfTurn:
        image = degrees + 180;
        break;
    case SquareMap::Transpose:
        image = 90 - degrees;
        break;
    case SquareMap::FlipY:
        image = -degrees;
        break;
    case SquareMap::FlipX:
        image = 180 - degrees;
        break;
    case SquareMap::Antitranspose:
        image = 270 - degrees;
        break;
    }
    // fmod keeps the sign, so FlipY of 30 gives -30, which becomes 330.
    image = std::fmod(image, 360.0);
    return image < 0 ? image + 360.0 : image;
}

MapSymmetry::MapSymmetry(SymmetryKind kind, int players) {
    // An unfit kind keeps the defaults: one copy (identity only), exact, kind Standard.
    if (!symmetryKindFits(kind, players))
        return;
    exact_ = kind != SymmetryKind::Standard;
    // Standard becomes Eightfold for 8 players and Turn for 2 or 4, after exact_ has recorded that
    // it is not exact.
    if (kind == SymmetryKind::Standard)
        kind = players == 8 ? SymmetryKind::Eightfold : SymmetryKind::Turn;
    kind_ = kind;
    using M = SquareMap;
    // The order of the turns and the 8-fold copies is the order the brush has always painted
    // them in; it shapes the map.
    auto set = [this](std::initializer_list<SquareMap> maps) {
        // count_ restarts at 0 and the maps are stored in list order, so images returns the object
        // itself first.
        count_ = 0;
        for (SquareMap m : maps)
            maps_[static_cast<std::size_t>(count_++)] = m;
    };
    switch (kind) {
    case SymmetryKind::Turn:
        // Two players get only the half turn; four get all quarter turns.
        if (players == 2)
            set({M::Identity, M::HalfTurn});
        else
            set({M::Identity, M::TurnRight, M::TurnLeft, M::HalfTurn});
        break;
    case SymmetryKind::MirrorX:
        set({M::Identity, M::FlipX});
        break;
    case SymmetryKind::MirrorY:
        set({M::Identity, M::FlipY});
        break;
    case SymmetryKind::MirrorDiagonal:
        set({M::Identity, M::Transpose});
        break;
    case SymmetryKind::MirrorAntidiagonal:
        set({M::Identity, M::Antitranspose});
        break;
    case SymmetryKind::Quadrant:
        set({M::Identity, M::FlipX, M::FlipY, M::HalfTurn});
        break;
    // Only Eightfold reaches here, since Standard was resolved and every other kind has its own
    // case.
    default:
        set({M::Identity, M::TurnRight, M::TurnLeft, M::HalfTurn, M::Transpose, M::FlipY, M::FlipX,
             M::Antitranspose});
        break;
    }
}

std::vector<double> MapSymmetry::ringAngles(int players, double phase) const {
    auto same = [](double a, double b) {
        // Adding 720 before fmod keeps the difference positive; closeness to 0 or 360 counts as
        // equal within 1e-6.
        const double d = std::fabs(std::fmod(a - b + 720.0, 360.0));
        return d < 1e-6 || d > 360.0 - 1e-6;
    };
    // At a phase where the ring is no set of copies, the first ones found are built.
    const std::size_t built = static_cast<std::size_t>(players / count_);
    std::vector<double> kept;
    for (int i = 0; i < players && kept.size() < built; ++i) {
        // An angle is skipped when a non-identity map sends a kept angle onto it. MirrorX with 4
        // players at phase 135 keeps 135 and 225, whose images are 45 and 315.
        const double angle = phase + 360.0 * i / players;
        bool copy = false;
        for (double k : kept)
            for (int m = 1; m < count_ && !copy; ++m)
                copy = same(angleImage(maps_[static_cast<std::size_t>(m)], k), angle);
        if (!copy)
            kept.push_back(angle);
    }
    return kept;
}

std::optional<double> MapSymmetry::evenRingPhase(int players) const {
    // The line of one mirror; a phase half a step of the ring off it puts the starts in
    // pairs across every mirror line of the kind.
    double line = 0;
    switch (kind_) {
    case SymmetryKind::MirrorX:
        line = 90;
        break;
    case SymmetryKind::MirrorY:
    case SymmetryKind::Quadrant:
    case SymmetryKind::Eightfold:
        line = 0;
        break;
    case SymmetryKind::MirrorDiagonal:
        line = 45;
        break;
    case SymmetryKind::MirrorAntidiagonal:
        line = 135;
        break;
    default:
        return std::nullopt;
    }
    // A mirror kind whose constructor refused the player count has only the identity, so no phase
    // is offered.
    if (!any())
        return std::nullopt;
    // Quadrant with 4 players gives 0 + 45 = 45 degrees, putting starts on the diagonals, off both
    // mirror lines.
    return line + 180.0 / players;
}

std::vector<std::pair<int, int>> MapSymmetry::ringNeighbours(const std::vector<MapPoint>& starts,
                                                             int size) const {
    // The map's centre in cell coordinates, e.g. 31.5 for a 64-cell side.
    const double centre = (size - 1) / 2.0;
    std::vector<int> order(starts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    auto angle = [&](int i) {
        const MapPoint& p = starts[static_cast<std::size_t>(i)];
        return std::atan2(p.y - centre, p.x - centre);
    };
    // Starts are sorted by their direction round the centre; the stable sort keeps the input order
    // for equal directions.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return angle(a) < angle(b); });
    auto same = [](MapPoint a, MapPoint b, MapPoint c, MapPoint d) {
        return (a == c && b == d) || (a == d && b == c);
    };
    std::vector<std::pair<int, int>> kept;
    const std::size_t n = order.size();
    // Each start is paired with the next round the ring, wrapping to the first. Two starts give
    // one pair, since the wrap pair is the same one reversed, and fewer give none.
    for (std::size_t k = 0; n > 1 && k < (n == 2 ? 1 : n); ++k) {
        const int a = order[k], b = order[(k + 1) % n];
        const MapPoint pa = starts[static_cast<std::size_t>(a)];
        const MapPoint pb = starts[static_cast<std::size_t>(b)];
        bool copy = false;
        for (const auto& [c, d] : kept)
            for (int m = 0; m < count_ && !copy; ++m) {
                const SquareMap map = maps_[static_cast<std::size_t>(m)];
                // The far coordinate is size - 1 because starts are single cells.
                copy = same(applySquareMap(map, starts[static_cast<std::size_t>(c)], size - 1),
                            applySquareMap(map, starts[static_cast<std::size_t>(d)], size - 1), pa,
                            pb);
            }
        if (!copy)
            kept.push_back({a, b});
    }
    return kept;
}

int MapSymmetry::images(int x, int y, int far, MapPoint (&out)[8]) const {
    // out must hold 8 points; only the first count_ are written, and the return value says how
    // many.
    for (int i = 0; i < count_; ++i)
        out[i] = applySquareMap(maps_[static_cast<std::size_t>(i)], {x, y}, far);
    return count_;
}

} // namespace forgemap
