#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace forgemap {

// How a symmetrical map repeats itself. Standard is the symmetry forgemap has always made
// (the turn for 2 and 4 players, the 8-fold one for 8) and is made as it always was, so that
// its maps stay the same: close to symmetric, with the copies of a 3 x 3 object one cell
// off. Every named kind is exact: each cell, tile and unit has its image.
enum class SymmetryKind : std::int32_t {
    Standard,
    Turn,               // half turn for 2 players, quarter turns for 4
    MirrorX,            // left-right
    MirrorY,            // top-bottom
    MirrorDiagonal,     // across the line from the top left to the bottom right
    MirrorAntidiagonal, // across the line from the top right to the bottom left
    Quadrant,           // left-right and top-bottom
    Eightfold,          // the quarter turns and the four mirrors
};

inline constexpr int kSymmetryKindCount = 8;

// The command line's name of a kind ("turn", "mirror-x", ...; "standard").
std::string_view symmetryKindName(SymmetryKind kind);
std::optional<SymmetryKind> symmetryKindNamed(std::string_view name);
// What the window calls it.
std::string_view symmetryKindCaption(SymmetryKind kind);
// The player counts it is made for, in words ("2 or 4 players").
std::string_view symmetryKindPlayers(SymmetryKind kind);
bool symmetryKindFits(SymmetryKind kind, int players);

struct MapPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MapPoint&) const = default;
};

// The eight ways a square map onto itself; `far` is the last coordinate (s - 1 for a cell,
// s - 3 for the corner of a 3 x 3 block).
enum class SquareMap {
    Identity,
    TurnRight,     // (far - y, x)
    TurnLeft,      // (y, far - x)
    HalfTurn,      // (far - x, far - y)
    Transpose,     // (y, x)
    FlipY,         // (x, far - y)
    FlipX,         // (far - x, y)
    Antitranspose, // (far - y, far - x)
};

MapPoint applySquareMap(SquareMap map, MapPoint p, int far);

// The tile that shows `tile` under `map`: a boundary tile takes the pattern whose corners are
// its own moved with the cell, its family and variant stay; other tiles stay as they are.
std::uint16_t tileImage(std::uint16_t tile, SquareMap map);

// Of `points[0]` among `count` points, the distance to the nearest other over the distance to
// the second nearest: near 1 when its two neighbours on a ring of starts are as far, small
// when it stands in a close pair. 1 with fewer than three points.
double nearestOverSecond(const MapPoint* points, int count);

// Starts that are all copies of one are said to sit evenly round the map when the nearest
// is at least this share as far as the second nearest.
inline constexpr double kEvenRing = 0.76;

// The direction (in degrees round the map's centre, y downwards) a direction becomes.
double angleImage(SquareMap map, double degrees);

// The symmetry a map is made with: the copies every object has (the object itself first).
class MapSymmetry {
public:
    MapSymmetry() = default; // none: every object stands alone

    // The kind for `players` players; none when the kind does not fit them.
    MapSymmetry(SymmetryKind kind, int players);

    bool any() const { return count_ > 1; }
    int order() const { return count_; } // copies of each object: 1, 2, 4 or 8
    // False for Standard, whose copies keep the one-cell-off placement of 3 x 3 objects.
    bool exact() const { return exact_; }
    // The kind the map has: Standard resolved to the turn or the 8-fold symmetry.
    SymmetryKind kind() const { return kind_; }
    SquareMap map(int i) const { return maps_[static_cast<std::size_t>(i)]; }

    // The images of (x, y), itself first, in the order the brush paints them; returns how
    // many.
    int images(int x, int y, int far, MapPoint (&out)[8]) const;

    // Of `players` starts evenly round the centre from `phase` degrees, the directions of
    // those to build: one of each group of copies, the first found, players / order() in all.
    std::vector<double> ringAngles(int players, double phase) const;
    // A phase at which `players` starts evenly round the centre are each other's copies and
    // none stands on a mirror's line; none for the turn (every phase is) or no symmetry.
    std::optional<double> evenRingPhase(int players) const;
    // The neighbours round the centre of an s x s map among `starts` (a symmetric set), as
    // pairs of indexes: one pair of each group whose copies are each other's.
    std::vector<std::pair<int, int>> ringNeighbours(const std::vector<MapPoint>& starts,
                                                    int size) const;

private:
    std::array<SquareMap, 8> maps_{SquareMap::Identity};
    int count_ = 1;
    bool exact_ = true;
    SymmetryKind kind_ = SymmetryKind::Standard;
};

} // namespace forgemap
