/*
 * Paints each building's picture onto a Canvas whose side is 32 pixels per tile. paintBuilding
 * packs the kind, race, size, middle, the race's wall and roof ramps and the frame into a Site and
 * hands it to one painter; a human building and its orc counterpart share a painter that branches
 * on orc. Painters compose the picture from the helpers above them (house, roundTower, dome,
 * foundation, banner and the like) back to front, since each filled pixel overwrites what was
 * drawn before. Frames above zero become a scaffold, except for the oil well and the gold mine,
 * which read the frame themselves.
 */
#include "unit_art.h"

namespace vornart {

namespace {

// A walled block with a roof, seen from the front and above: front wall from `eaves` down
// to `ground`, roof from `ridge` to `eaves`. Human roofs are pitched tiles with a ridge and
// eaves trimmed in the owner's colour; orc roofs are thatched domes with a band of it.
void house(Canvas& c, double x0, double x1, double ridge, double eaves, double ground, Ramp wall,
           Ramp roof, bool orc, bool door = true) {
    // The wall goes first so the roof painted next overlaps its top; the courses run every 4
    // pixels from 3 below the eaves in the wall's darkest tone.
    box(c, x0, eaves, x1, ground, wall);
    // Courses of stone or planks.
    for (double y = eaves + 3; y < ground; y += 4)
        line(c, {x0 + 1, y}, {x1 - 1, y}, 0.6, wall.at(0.15));
    if (orc) {
        // Centred on the eaves with a vertical radius of eaves - ridge, so its top reaches the
        // ridge, and overhanging the wall by 2 pixels each side; the lower half returns 0 and
        // leaves the wall showing.
        fillEllipse(c, (x0 + x1) / 2, eaves, (x1 - x0) / 2 + 2, eaves - ridge,
                    [&](double nx, double ny) {
                        if (ny > 0)
                            return std::uint8_t{0};
                        if (ny > -0.22 && ny < -0.08)
                            return kTeam.at(ballLight(nx, ny) + 0.2);
                        // Columns of 1/12 of the radius alternate 0.1 in brightness for thatch;
                        // truncation toward zero makes the stripe around nx = 0 twice as wide.
                        return roof.at(ballLight(nx, ny) + 0.1 * ((static_cast<int>(nx * 12) & 1)));
                    });
    } else {
        // The trapezoid is 2 pixels wider than the wall at the eaves and 4 narrower at the ridge;
        // its bottom edge at eaves + 1 overlaps the wall by one row so no gap shows.
        fillPolygon(c, {{x0 - 2, eaves + 1}, {x0 + 4, ridge}, {x1 - 4, ridge}, {x1 + 2, eaves + 1}},
                    [&](int px, int py) {
                        // t runs from 0 at the ridge to 1 at the eaves, shading the roof from 0.85
                        // down to 0.40; the max keeps the divisor at least 1 when ridge and eaves
                        // nearly meet.
                        double t = (py - ridge) / std::max(1.0, eaves - ridge);
                        // Darkens every fourth pixel and shifts the pattern by 2 every 3 rows:
                        // rows 0 to 2 darken px 0, 4, 8 and rows 3 to 5 darken px 2, 6, 10, giving
                        // staggered tiles.
                        double tiles = ((px + 2 * (static_cast<int>(py) / 3)) % 4 == 0) ? -0.12 : 0;
                        return roof.at(0.85 - 0.45 * t + tiles);
                    });
        line(c, {x0 + 4, ridge}, {x1 - 4, ridge}, 2, kTeam.at(0.8));
        line(c, {x0 - 1, eaves}, {x1 + 1, eaves}, 2, kTeam.at(0.5));
    }
    double mid = (x0 + x1) / 2;
    // A row of small windows on a wide front, clear of the door.
    double sill = eaves + (ground - eaves) * 0.35;
    // Windows sit 35% of the way down the wall, every 12 pixels from x0 + 7. They appear only on
    // fronts wider than 40, never within 8 of the door, and only where the wall reaches more than
    // 14 below the sill. The farm's house, with eaves 16 and ground 32, leaves 10.4 and gets none.
    for (double x = x0 + 7; x1 - x0 > 40 && x < x1 - 6; x += 12)
        if (std::abs(x - mid) > 8 && ground - sill > 14)
            box(c, x - 2, sill, x + 2, sill + 5, Ramp{1, 3});
    // No call in this file passes door = false.
    if (!door)
        return;
    // The ellipse gives the door its rounded top, 9 pixels above the ground; the box then repaints
    // the lower 4 rows square.
    fillEllipse(c, mid, ground - 4, 3.5, 5, [&](double, double ny) { return ny < 1 ? kInk : 0; });
    box(c, mid - 3.5, ground - 4, mid + 3.5, ground, Ramp{1, 3});
}

void banner(Canvas& c, double x, double y, double height) {
    // The pole rises `height` above y; the pennant hangs 8 pixels to the right of its tip and
    // darkens by 0.1 each row down.
    line(c, {x, y}, {x, y - height}, 1.2, kWood.at(0.3));
    fillPolygon(c, {{x + 1, y - height}, {x + 9, y - height + 2}, {x + 1, y - height + 6}},
                [&](int, int py) { return kTeam.at(0.9 - 0.1 * (py - (y - height))); });
}

void roundTower(Canvas& c, double cx, double ground, double r, double height, Ramp wall, bool cone,
                bool orc) {
    // The body is shaded from 0.8 at the left to 0.2 at the right, with every fifth row darker for
    // mortar; the ellipse below rounds its foot.
    fillPolygon(
        c,
        {{cx - r, ground - height}, {cx + r, ground - height}, {cx + r, ground}, {cx - r, ground}},
        [&](int px, int py) {
            double t = (px + 0.5 - (cx - r)) / (2 * r);
            double mortar = (static_cast<int>(py) % 5 == 0) ? -0.15 : 0;
            return wall.at(0.8 - 0.6 * t + mortar);
        });
    fillEllipse(c, cx, ground, r, r * 0.4,
                [&](double nx, double) { return wall.at(0.6 - 0.4 * nx); });
    if (cone) {
        // The cone is 1.6 r high with 2 pixels of overhang each side, straw for orcs and kTeam
        // otherwise, and is shaded left to right; overhang pixels clamp to the ramp's ends.
        fillPolygon(c,
                    {{cx - r - 2, ground - height},
                     {cx, ground - height - 1.6 * r},
                     {cx + r + 2, ground - height}},
                    [&](int px, int) {
                        return (orc ? kStraw : kTeam).at(0.9 - 0.7 * (px - cx + r) / (2 * r));
                    });
    } else {
        // Flat top: an outer ring where nx² + ny² is above 0.5, in light stone, round a dark
        // opening, then three merlons at -0.6 r, 0 and 0.6 r.
        fillEllipse(c, cx, ground - height, r, r * 0.4, [&](double nx, double ny) {
            return (nx * nx + ny * ny > 0.5) ? wall.at(0.9) : kInk;
        });
        for (int i = -1; i <= 1; ++i)
            box(c, cx + i * r * 0.6 - 1.5, ground - height - 4, cx + i * r * 0.6 + 1.5,
                ground - height, wall);
    }
    // Arrow slits.
    line(c, {cx, ground - height * 0.6}, {cx, ground - height * 0.6 + 3}, 1, kInk);
}

void foundation(Canvas& c, int n, Ramp r) {
    // A plinth from 12 above the bottom to 2 above it, inset 2 at the sides, chequered in 4 by 3
    // pixel blocks at 0.35 and 0.5.
    double m = 2;
    fillPolygon(c, {{m, n - 12.0}, {n - m, n - 12.0}, {n - m, n - m}, {m, n - m}},
                [&](int px, int py) { return r.at(0.35 + 0.15 * (((px / 4) + (py / 3)) % 2)); });
}

void scaffold(Canvas& c, int n) {
    // A wooden plinth, then uprights every 10 pixels from x = 6 reaching up to 35% of the height,
    // and boards every 8 pixels from 40% down to 6 above the bottom.
    foundation(c, n, kWood);
    for (double x = 6; x < n - 4.0; x += 10)
        line(c, {x, n - 4.0}, {x, n * 0.35}, 1.5, kWood.at(0.6));
    for (double y = n * 0.4; y < n - 6.0; y += 8)
        line(c, {4, y}, {n - 4.0, y}, 1.5, kWood.at(0.45));
}

// Details the workshops and halls are told apart by.

void chimney(Canvas& c, double x, double top, double bottom, bool smoke) {
    // The stack is 6 pixels wide; the smoke is three puffs, each 2 pixels right, 5 up and 1 pixel
    // larger than the last.
    box(c, x - 3, top, x + 3, bottom, kGrey);
    if (smoke)
        for (int k = 0; k < 3; ++k)
            ball(c, x + 2 * k, top - 4 - 5 * k, 2.5 + k, 2 + k, Ramp{4, 8});
}

// The red-hot mouth of a forge.
void forgeGlow(Canvas& c, double x, double y, double r) {
    // Inside the ellipse hypot(nx, ny) is at most 1, so the glow runs from the ramp's top at the
    // centre to 0.4 at the rim.
    fillEllipse(c, x, y, r, r * 0.8,
                [&](double nx, double ny) { return kGold.at(1 - 0.6 * std::hypot(nx, ny)); });
}

// Sawn logs stacked with their ends towards the viewer.
void logPile(Canvas& c, double x, double y, int rows) {
    // Row 0 holds rows + 1 logs and each row above holds one fewer, shifted 3 right and 5 up: 3
    // rows give 4, 3 and 2 logs. Each log is a thick stroke back to the upper left, a pale disc
    // for its cut end and one dark pixel at its centre.
    for (int row = 0; row < rows; ++row)
        for (int k = 0; k < rows - row + 1; ++k) {
            double lx = x + 6 * k + 3 * row, ly = y - 5 * row;
            line(c, {lx - 5, ly - 2}, {lx, ly}, 5, kWood.at(0.35));
            disc(c, lx, ly, 2.8, 2.8, kWood.at(0.8));
            c.put(static_cast<int>(lx), static_cast<int>(ly), kWood.at(0.4));
        }
}

// Bone-white spikes along a line.
void spikes(Canvas& c, double x0, double x1, double y, double height) {
    // Triangles every 6 pixels, each with a 4-pixel base on y and its tip leaning 0.5 right.
    for (double x = x0; x <= x1; x += 6)
        polygon(c, {{x - 2, y}, {x + 2, y}, {x + 0.5, y - height}}, kGrey.at(0.9));
}

// Battlements along the top of a wall.
void crenels(Canvas& c, double x0, double x1, double y, Ramp wall) {
    // Merlons are 4 wide, 5 tall and 6 apart; x + 3 <= x1 lets the last one overhang x1 by at most
    // 1.
    for (double x = x0; x + 3 <= x1; x += 6)
        box(c, x, y - 4, x + 4, y + 1, wall);
}

// An orc hut: a thatched dome over a low wooden wall.
void dome(Canvas& c, double cx, double ground, double rx, double ry, Ramp thatch) {
    // Centred on the ground line: the upper half is the roof, rising ry above it. The lower half
    // is painted as 16 alternating planks, reaches ry below the line and is clipped where it
    // leaves the canvas.
    fillEllipse(c, cx, ground, rx, ry, [&](double nx, double ny) {
        if (ny > 0)
            return kWood.at(0.3 + 0.2 * ((static_cast<int>((nx + 1) * 8)) & 1));
        if (ny > -0.3 && ny < -0.15)
            return kTeam.at(ballLight(nx, ny) + 0.2);
        // The thatch stripes run diagonally because both nx and ny feed the parity.
        return thatch.at(ballLight(nx, ny) + 0.08 * ((static_cast<int>(nx * 14 + ny * 3)) & 1));
    });
}

// What every part of a building's picture is drawn from.
struct Site {
    Building b;
    bool orc;
    int n;      // the picture's side in pixels
    double mid; // its middle
    // paintBuilding sets wall to kWood for orcs and kGrey otherwise, and roof to kStraw or kRoof;
    // several painters pass fixed ramps instead.
    Ramp wall;
    Ramp roof;
    // 0 is the finished building. paintBuilding turns frames above 0 into a scaffold, except for
    // the gold mine and oil well, which use the frame themselves.
    int frame;
};

// A farm: a fenced field and a small house, with a pig for the orcs.
void paintFarm(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    // A field over the lower 45% of the picture, with furrows every 4 pixels whose shade
    // alternates by (y / 4) % 2.
    box(c, 2, n * 0.55, n - 3.0, n - 2.0, orc ? kWood : kStraw);
    for (double y = n * 0.58; y < n - 3.0; y += 4)
        line(c, {3, y}, {n - 4.0, y}, 2,
             (orc ? kWood : kLeaf).at(0.35 + 0.2 * ((static_cast<int>(y) / 4) % 2)));
    // Fixed coordinates keep the house at the top left whatever the size: ridge 5, eaves 16,
    // ground 32.
    house(c, 6, n - 14.0, 5, 16, 32, wall, roof, orc);
    if (orc)
        ball(c, n - 10.0, n - 8.0, 5, 3.5, kSkin); // pig
    banner(c, n - 8.0, 30, 16);
}

// Guard, cannon and scout towers: one round tower on its foundation; the scout tower is a
// wooden lookout.
void paintTower(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    // Scout tower: two legs leaning in to half their spread at y = 18, crossed braces, and a
    // platform from y 10 to 20 with a kTeam rail. Above it go spikes for orcs or a pointed roof up
    // to y = 1.
    if (b == Building::ScoutTower) {
        for (double x : {mid - 10, mid + 10})
            line(c, {x, n - 6.0}, {mid + (x - mid) * 0.5, 18}, 3, kWood.at(0.5));
        line(c, {mid - 9, n - 20.0}, {mid + 9, n - 34.0}, 2, kWood.at(0.4));
        line(c, {mid + 9, n - 20.0}, {mid - 9, n - 34.0}, 2, kWood.at(0.4));
        box(c, mid - 11, 10, mid + 11, 20, kWood);
        line(c, {mid - 11, 14}, {mid + 11, 14}, 2, kTeam.at(0.7));
        if (orc)
            spikes(c, mid - 10, mid + 10, 10, 6);
        else
            fillPolygon(c, {{mid - 13, 10}, {mid, 1}, {mid + 13, 10}},
                        [&](int px, int) { return kRoof.at(0.9 - 0.6 * (px - mid + 13) / 26); });
        return;
    }
    // The tower's stone ignores site.wall, which is wood for orcs.
    const Ramp stone = orc ? Ramp{1, 8} : kGrey;
    // Ground n - 6 minus height n - 26 puts the tower top at y = 20 for every size. Only the guard
    // tower gets a cone; the cannon tower gets a flat crenellated top.
    roundTower(c, mid, n - 6.0, 12, n - 26.0, stone, b == Building::GuardTower, orc);
    line(c, {mid - 12, n * 0.45}, {mid + 12, n * 0.45}, 2, kTeam.at(0.7));
    // The barrel is a thick dark stroke rising rightwards from the top.
    if (b == Building::CannonTower)
        line(c, {mid + 2, 16}, {mid + 18, 12}, 5, kInk);
    if (orc)
        spikes(c, mid - 12, mid + 12, n - 26.0 - 4, 5);
    banner(c, mid + 2, b == Building::GuardTower ? 6 : 16, 8);
}

// A rocky mound with gold in it and a timbered entrance; frame 1 shows gold at the door.
void paintGoldMine(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    // The mound is centred 58% down, with its lowest quarter (ny > 0.75) left empty, and is shaded
    // at 80% of ballLight with sine bumps of up to 0.12.
    fillEllipse(c, mid, n * 0.58, mid - 3, n * 0.4, [&](double nx, double ny) {
        double bumps = 0.12 * std::sin(nx * 11 + ny * 7);
        return ny > 0.75 ? 0 : kGrey.at(ballLight(nx, ny) * 0.8 + bumps);
    });
    // Fixed unitHash seeds place the ten nuggets the same on every render, with x in [14, n - 14)
    // and y in [16, 16 + 0.45 n).
    for (int k = 0; k < 10; ++k)
        ball(c, 14 + unitHash(1, k) * (n - 28.0), 16 + unitHash(2, k) * (n * 0.45), 2.5, 2, kGold);
    // A dark mouth with its bottom tip cut off, framed by two posts and a lintel.
    fillEllipse(c, mid, n - 22.0, 11, 13, [&](double, double ny) { return ny < 0.9 ? kInk : 0; });
    box(c, mid - 13, n - 35.0, mid - 10, n - 12.0, kWood);
    box(c, mid + 10, n - 35.0, mid + 13, n - 12.0, kWood);
    box(c, mid - 14, n - 38.0, mid + 14, n - 34.0, kWood);
    // paintBuilding passes frames above 0 through for the gold mine, so this is where frame 1
    // shows.
    if (frame > 0)
        ball(c, mid, n - 16.0, 5, 4, kGold);
}

// A dark slick with a rainbow sheen: soft swirls of violet, green and gold where the light
// falls on the near-black oil.
void paintOilPatch(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    const Ramp tar{1, 4};
    // The ellipse is centred one pixel below the middle, with radii mid - 2 and mid - 5, so it is
    // wider than tall.
    fillEllipse(c, mid, mid + 1, mid - 2, mid - 5, [&](double nx, double ny) {
        double angle = std::atan2(ny, nx);
        double r = std::hypot(nx, ny);
        // The outline's radius wobbles with 3 and 7 lobes between about 0.73 and 0.99, and pixels
        // beyond it stay transparent.
        double edge = 0.86 + 0.08 * std::sin(3 * angle + 1) + 0.05 * std::sin(7 * angle);
        if (r > edge)
            return std::uint8_t{0};
        double lit = ballLight(nx * 0.7, ny * 0.7);
        // phase grows with the distance from the centre and is bent by the angle into swirls.
        // sheen peaks mid-band, where sin(pi band) is 1, at the light's own value, and falls to 0
        // at the band's edges.
        double phase = 2.2 * r + 0.5 * std::sin(2 * angle + 2 * r) + 0.3 * nx;
        double band = phase - std::floor(phase);
        double sheen = std::pow(std::sin(kPi * band), 3) * lit;
        // Roughly a pixel checkerboard: scaling by mid turns nx and ny into pixel steps. The + 2
        // keeps them positive, since both are at least -1, so truncation doesn't flip the parity
        // at 0.
        bool dither = (static_cast<int>((nx + 2) * mid) + static_cast<int>((ny + 2) * mid)) & 1;
        // Sheen above 0.5 is solid colour; between 0.4 and 0.5 only the dithered half is, which
        // softens the band's edge.
        if (sheen > 0.5 || (sheen > 0.4 && dither)) {
            const Ramp colours[3] = {kMagic, kLeaf, kGold};
            // The colour turns along each swirl, as thin films do.
            int k = static_cast<int>(std::floor(1.5 * (angle + kPi) + std::floor(phase))) % 3;
            // At angle 0 with phase 1.2, 1.5 pi + 1 is about 5.71, giving 5 % 3 = 2, kGold. phase
            // can be negative near the centre, and % keeps the sign, so a negative k has 3 added.
            return colours[k < 0 ? k + 3 : k].at(0.1 + 0.4 * sheen);
        }
        // Everywhere else is tar, dimmed to 80% of the light.
        return tar.at(lit * 0.8);
    });
}

// A platform over the water; frame 2 is under construction.
void paintOilWell(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    // Frame 2 is the scaffold; paintBuilding passes every frame of the oil well through to here.
    if (frame == 2) {
        scaffold(c, n);
        return;
    }
    // The deck starts 45% down, narrows by 4 each side towards the bottom and darkens from 0.7 to
    // 0.3 downward; it stands on piles every 14 pixels.
    fillPolygon(c, {{4.0, n * 0.45}, {n - 4.0, n * 0.45}, {n - 8.0, n - 6.0}, {8, n - 6.0}},
                [&](int, int py) { return kWood.at(0.7 - 0.4 * (py - n * 0.45) / (n * 0.55)); });
    for (double x = 10; x < n - 8.0; x += 14)
        line(c, {x, n - 6.0}, {x, n - 1.0}, 2, kWood.at(0.2));
    // The two legs meet at (mid, 10).
    line(c, {mid - 12, n * 0.5}, {mid, 10}, 2, kGrey.at(0.5));
    line(c, {mid + 12, n * 0.5}, {mid, 10}, 2, kGrey.at(0.6));
    // The beam's ends move 4 pixels per frame in opposite directions: at frame 0 it runs from y 24
    // to 20, at frame 1 from 28 to 16.
    line(c, {mid - 10, 24.0 + 4 * frame}, {mid + 14, 20.0 - 4 * frame}, 3, kGrey.at(0.8));
    ball(c, mid + 8, n * 0.62, 7, 5, Ramp{1, 6});
    banner(c, 10, n * 0.5, 14);
}

// A flag on a pole.
void paintStartMarker(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    // The shadow goes first: shadow fills its whole ellipse, so drawn later it would cover the
    // pole's foot.
    shadow(c, mid, n - 6.0, 10, 3, kShade);
    line(c, {mid - 5, n - 5.0}, {mid - 5, 4}, 2, kWood.at(0.4));
    fillPolygon(c, {{mid - 4, 4}, {mid + 12, 8}, {mid - 4, 16}},
                [&](int, int py) { return kTeam.at(0.9 - 0.05 * (py - 4)); });
}

// A glowing ring.
void paintCircleOfPower(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    // Beyond nx² + ny² = 0.7 the ring brightens outward from 0.3 to 0.8; inside 0.2 it is bright
    // (0.9) and between the two it is dim (0.15).
    fillEllipse(c, mid, mid + 4, mid - 3, mid - 8, [&](double nx, double ny) {
        double r = nx * nx + ny * ny;
        return r > 0.7 ? kMagic.at(0.3 + 0.5 * (r - 0.7) / 0.3)
                       : (r < 0.2 ? kMagic.at(0.9) : kMagic.at(0.15));
    });
}

// A stone arch round a glowing pool.
void paintPortal(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, kGrey);
    // Stone where nx² + ny² exceeds 0.6; inside, the pool brightens towards the centre from 0.5 to
    // 0.8.
    fillEllipse(c, mid, mid + 10, mid - 18, mid - 10, [&](double nx, double ny) {
        return nx * nx + ny * ny > 0.6 ? kGrey.at(ballLight(nx, ny))
                                       : kMagic.at(0.3 + 0.5 * (1 - nx * nx - ny * ny));
    });
    // The pillars are 10 wide from y = 12 to the ground and are drawn after the arch, so they
    // cover its sides.
    for (double x : {12.0, n - 12.0})
        box(c, x - 5, 12, x + 5, n - 6.0, kGrey);
}

// A standing stone with glowing runes.
void paintRunestone(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    // The shadow comes first, as on the start marker. The stone is a pentagon peaking at y = 4,
    // shaded from 0.8 at its left to 0.3 at its right.
    shadow(c, mid, n - 7.0, 14, 4, kShade);
    fillPolygon(c, {{mid - 9, n - 6.0}, {mid - 7, 10}, {mid, 4}, {mid + 7, 10}, {mid + 9, n - 6.0}},
                [&](int px, int) { return kGrey.at(0.8 - 0.5 * (px - mid + 9) / 18); });
    // Four rune strokes 9 pixels apart from y = 16, each sloping 2 pixels down to the right.
    for (int k = 0; k < 4; ++k)
        line(c, {mid - 3, 16.0 + 9 * k}, {mid + 3, 18.0 + 9 * k}, 1.5, kMagic.at(0.8));
}

struct Block {
    double x0, x1, ridge, eaves, ground;
};

// The main block of a building, sized by its footprint.
Block mainBlock(int n) {
    // Only paintInventor uses it here: 6-pixel margins, ridge 16% and eaves 48% down. For n = 96
    // that is x 6 to 90, ridge 15.36, eaves 46.08 and ground 90.
    return {6, n - 6.0, n * 0.16, n * 0.48, n - 6.0};
}

void paintBarracks(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    // Orc barracks: a wooden hall with a thatched dome (house with orc true), spikes along the
    // ground, and a round shield with a grey rim and a kTeam face.
    if (orc) {
        house(c, 10, n - 10.0, n * 0.22, n * 0.55, n - 6.0, kWood, kStraw, true);
        spikes(c, 6, n - 6.0, n - 6.0, 8);
        fillEllipse(c, mid, n * 0.62, 7, 8, [&](double nx, double ny) {
            return nx * nx + ny * ny > 0.6 ? kGrey.at(0.5) : kTeam.at(ballLight(nx, ny));
        });
        banner(c, 8, n * 0.6, n * 0.4);
        return;
    }
    house(c, 14, n - 14.0, n * 0.25, n * 0.5, n - 6.0, kGrey, kRoof, false);
    // Two square towers 16 wide at x = 11 and n - 11, drawn after the hall so they cover its ends;
    // crenels from x - 8 to x + 9 fit three merlons.
    for (double x : {11.0, n - 11.0}) {
        box(c, x - 8, n * 0.22, x + 8, n - 6.0, kGrey);
        crenels(c, x - 8, x + 9, n * 0.22, kGrey);
        banner(c, x, n * 0.22, 14);
    }
}

void paintChurch(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, kGrey);
    // A broad low step, a narrower upper step, a dark pillar topped by a kMagic ball, and a wooden
    // post topped by a kTeam ball at each side.
    if (orc) { // the altar: a stepped stone block round a dark pillar
        box(c, 6, n * 0.55, n - 6.0, n - 6.0, kGrey);
        box(c, 14, n * 0.4, n - 14.0, n * 0.56, kGrey);
        box(c, mid - 6, 8, mid + 6, n * 0.42, Ramp{1, 5});
        ball(c, mid, 12, 7, 6, kMagic);
        for (double x : {12.0, n - 12.0}) {
            box(c, x - 2, n * 0.35, x + 2, n * 0.55, kWood);
            ball(c, x, n * 0.33, 3, 4, kTeam);
        }
        return;
    }
    // With the eaves at 60% the wall is low. The steeple box and its kTeam spire up to y = 2 are
    // drawn over its middle, with a gold disc, a dark stroke across it and a dark door at the
    // foot.
    house(c, 8, n - 8.0, n * 0.38, n * 0.6, n - 6.0, kGrey, kRoof, false);
    // The steeple at the front, with a round window and a cross.
    box(c, mid - 8, n * 0.28, mid + 8, n - 6.0, kGrey);
    fillPolygon(c, {{mid - 10, n * 0.29}, {mid, 2}, {mid + 10, n * 0.29}},
                [&](int px, int) { return kTeam.at(0.9 - 0.6 * (px - mid + 10) / 20); });
    disc(c, mid, n * 0.42, 4, 4, kGold.at(0.8));
    line(c, {mid, n * 0.38}, {mid, n * 0.46}, 1, kInk);
    fillEllipse(c, mid, n - 10.0, 4, 6, [&](double, double ny) { return ny < 1 ? kInk : 0; });
}

void paintStables(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    if (orc) { // the ogre mound: a great earth mound with bones and a dark mouth
        // Centred on n - 8 with only its upper half drawn (ny > 0 is transparent), so the mound
        // rises 0.7 n from there; the mouth is the upper half of a smaller dark ellipse.
        fillEllipse(c, mid, n - 8.0, mid - 4, n * 0.7, [&](double nx, double ny) {
            return ny > 0 ? 0 : kWood.at(ballLight(nx, ny) * 0.9);
        });
        fillEllipse(c, mid, n - 8.0, 9, 12, [&](double, double ny) { return ny < 0 ? kInk : 0; });
        spikes(c, 12, n - 12.0, n * 0.45, 9);
        for (double x : {mid - 20, mid + 20})
            line(c, {x, n * 0.4}, {x + 6, n * 0.33}, 3, kGrey.at(0.9));
        banner(c, mid, n * 0.32, 14);
        return;
    }
    // A long low barn with a hay loft and a fenced paddock in front.
    house(c, 6, n - 6.0, n * 0.15, n * 0.42, n * 0.7, kWood, kRoof, false);
    // With the barn's ground at 70% of the height, the bottom is left to the paddock: a hay box,
    // rails at 78% and n - 6, posts every 8 pixels and a horse of two balls.
    box(c, n - 26.0, n * 0.5, n - 14.0, n * 0.66, kStraw);
    for (double y : {n * 0.78, n - 6.0})
        line(c, {4, y}, {n - 4.0, y}, 1.5, kWood.at(0.7));
    for (double x = 4; x < n - 2.0; x += 8)
        line(c, {x, n * 0.74}, {x, n - 4.0}, 1.5, kWood.at(0.5));
    ball(c, 22, n * 0.85, 7, 4, kWood); // a horse
    ball(c, 30, n * 0.8, 3, 2.5, kWood);
}

void paintInventor(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    if (orc) { // the alchemist: a dome with a bubbling green vat and pipes
        // The dome is shifted 8 left and the vat sits on the right with a green surface. Three
        // bubbles each rise 5 pixels and drift 4 right, and a pipe runs from the dome to the vat.
        dome(c, mid - 8, n - 6.0, 28, 42, kStraw);
        box(c, n - 26.0, n * 0.45, n - 8.0, n - 6.0, Ramp{1, 6});
        fillEllipse(c, n - 17.0, n * 0.45, 9, 4,
                    [&](double nx, double) { return kLeaf.at(0.9 - 0.3 * std::abs(nx)); });
        for (int k = 0; k < 3; ++k)
            ball(c, n - 20.0 + 4 * k, n * 0.38 - 5 * k, 2.5, 2.5, kLeaf);
        line(c, {mid, n * 0.5}, {n - 24.0, n * 0.5}, 2, kGrey.at(0.6));
        return;
    }
    // The inventor: a workshop with a great cog wheel and a balloon moored on top.
    Block k = mainBlock(n);
    // The house is 12 narrower and lower (ridge + 12, eaves + 6), leaving the right side to the
    // cog.
    house(c, k.x0, k.x1 - 12, k.ridge + 12, k.eaves + 6, k.ground, kGrey, kRoof, false);
    fillEllipse(c, n - 16.0, n * 0.6, 12, 12, [&](double nx, double ny) {
        double a = std::atan2(ny, nx);
        double r = std::hypot(nx, ny);
        // Outside r = 0.8 only pixels where sin(8 a) is positive stay, giving 8 teeth; the hub
        // inside r = 0.3 is dark.
        bool tooth = r > 0.8 && std::sin(8 * a) > 0;
        return r > 0.8 && !tooth ? 0 : (r < 0.3 ? kInk : kGold.at(ballLight(nx, ny) * 0.8));
    });
    // A kTeam balloon at the top with a one-pixel tether down to the lowered ridge.
    ball(c, mid - 8, 12, 12, 9, kTeam);
    line(c, {mid - 8, 20}, {mid - 8, k.ridge + 12}, 1, kInk);
}

void paintAviary(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    if (orc) { // the roost: a crag with a nest of bones and a glowing egg
        // The crag darkens to the right, and every pixel where (px + py) % 5 is 0 is raised by 0.1
        // as speckle.
        fillPolygon(c, {{6, n - 6.0}, {18, 14}, {mid, 6}, {n - 16.0, 18}, {n - 6.0, n - 6.0}},
                    [&](int px, int py) {
                        return Ramp{1, 8}.at(0.9 - 0.7 * (px / static_cast<double>(n)) +
                                             0.1 * ((px + py) % 5 == 0));
                    });
        // The nest is 18 alternating stripes of wood, with the golden egg drawn over it.
        fillEllipse(c, mid, 16, 16, 6, [&](double nx, double) {
            return kWood.at(0.5 + 0.3 * ((static_cast<int>((nx + 1) * 9)) & 1));
        });
        ball(c, mid, 12, 5, 6, kGold);
        banner(c, n - 12.0, n * 0.5, 16);
        spikes(c, 10, n - 10.0, n - 6.0, 7);
        return;
    }
    // The aviary: a round stone base under a great domed cage of bars.
    box(c, 10, n * 0.6, n - 10.0, n - 6.0, kGrey);
    crenels(c, 10, n - 10.0, n * 0.6, kGrey);
    // The cage is the upper half of an ellipse. Stripes where int((nx + 1) * 6) is even are gold
    // bars, 6 of them, and the band below ny = -0.12 is solid gold; the rest is the dark interior.
    fillEllipse(c, mid, n * 0.6, mid - 12, n * 0.5, [&](double nx, double ny) {
        if (ny > 0)
            return std::uint8_t{0};
        bool bar = (static_cast<int>((nx + 1) * 6)) % 2 == 0 || ny > -0.12;
        return bar ? kGold.at(ballLight(nx, ny)) : kStraw.at(0.2);
    });
    // The gryphon and banner are drawn after the cage, so they cover its bars.
    ball(c, mid, n * 0.35, 7, 6, kStraw); // a gryphon inside
    banner(c, mid, n * 0.12, 10);
}

void paintShipyard(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    // A pier on piles over the water, the yard's building on it and a crane.
    fillPolygon(c, {{2.0, n * 0.55}, {n - 2.0, n * 0.55}, {n - 2.0, n - 8.0}, {2, n - 8.0}},
                [&](int px, int) { return kWood.at(0.55 + 0.15 * ((px / 5) % 2)); });
    // The pier runs from 55% down to 8 above the bottom, with planks alternating every 5 pixels;
    // its piles, every 9 pixels, reach 2 above the bottom.
    for (double x = 5; x < n - 2.0; x += 9)
        line(c, {x, n - 8.0}, {x, n - 2.0}, 2.5, kWood.at(0.15));
    if (orc) {
        // The yard's building sits at fixed coordinates on the left, leaving the right side to the
        // crane.
        dome(c, 24, n * 0.58, 20, 26, kStraw);
        spikes(c, 6, 42, n * 0.58, 6);
    } else {
        house(c, 6, 48, 8, n * 0.3, n * 0.6, kGrey, kRoof, false);
    }
    // The crane is a mast at n - 16 up to y = 8 and a jib back to n - 34, with a dark rope from n
    // - 32 and a load box hanging from it.
    line(c, {n - 16.0, n * 0.58}, {n - 16.0, 8}, 3, kWood.at(0.4));
    line(c, {n - 16.0, 8}, {n - 34.0, 14}, 2, kWood.at(0.4));
    line(c, {n - 32.0, 14}, {n - 32.0, n * 0.45}, 1, kInk);
    box(c, n - 36.0, n * 0.45, n - 28.0, n * 0.52, kWood);
    banner(c, n - 16.0, 10, 8);
}

void paintLumberMill(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, kWood);
    if (orc) {
        dome(c, mid + 6, n * 0.62, 28, 36, kStraw);
    } else {
        // The mill starts at x = 20, so the blade at x = 16, drawn after it, overlaps its left
        // end.
        house(c, 20, n - 6.0, n * 0.14, n * 0.46, n * 0.66, kWood, kRoof, false);
        // The saw: a big round blade at the side.
        fillEllipse(c, 16, n * 0.42, 11, 11, [&](double nx, double ny) {
            double r = std::hypot(nx, ny);
            // 16 teeth outside r = 0.85 and a dark hub inside 0.2, with the grey brightening
            // towards the centre.
            bool tooth = std::sin(16 * std::atan2(ny, nx)) > 0;
            return r > 0.85 && !tooth ? 0 : (r < 0.2 ? kInk : kGrey.at(0.9 - 0.4 * r));
        });
    }
    // Three rows give 9 logs starting at x = 8; the trunk runs 32 pixels to n - 8, where its cut
    // end shows.
    logPile(c, 8, n - 10.0, 3);
    line(c, {n - 40.0, n - 8.0}, {n - 8.0, n - 8.0}, 5, kWood.at(0.5)); // a trunk on the trestle
    disc(c, n - 8.0, n - 8.0, 2.8, 2.8, kWood.at(0.8));
}

void paintForge(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    const bool foundry = b == Building::Foundry;
    // Orc blacksmith: a dome. Orc foundry: a dark trapezoid with spikes and a kTeam band. Humans
    // get a house for both.
    if (orc && !foundry) {
        dome(c, mid - 6, n - 6.0, mid - 10, n * 0.6, kStraw);
    } else if (orc) {
        fillPolygon(c, {{8, n - 6.0}, {16.0, n * 0.3}, {n - 16.0, n * 0.3}, {n - 8.0, n - 6.0}},
                    [&](int px, int) {
                        return Ramp{1, 7}.at(0.8 - 0.6 * px / static_cast<double>(n));
                    });
        spikes(c, 16, n - 16.0, n * 0.3, 7);
        line(c, {10.0, n * 0.45}, {n - 10.0, n * 0.45}, 3, kTeam.at(0.6));
    } else {
        house(c, 6, n - 6.0, n * 0.3, n * 0.55, n - 6.0, kGrey, kRoof, false);
    }
    // The foundry gets a bigger glow, a taller chimney, a second chimney on the left and ingots;
    // the blacksmith gets an anvil, a 12-wide face on a 6-wide stem.
    forgeGlow(c, mid, n - 14.0, foundry ? 10 : 7);
    chimney(c, n - 16.0, foundry ? 4 : 10, n * 0.5, true);
    if (foundry) {
        chimney(c, 16, 8, n * 0.5, true);
        box(c, n - 30.0, n - 14.0, n - 20.0, n - 6.0, kGrey); // ingots
    } else {
        // The anvil outside the door.
        box(c, 10, n - 14.0, 22, n - 10.0, Ramp{1, 6});
        box(c, 13, n - 10.0, 19, n - 6.0, Ramp{1, 6});
    }
}

void paintRefinery(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    // The building keeps to the left (the human house spans x 6 to 52), leaving room for the two
    // tanks at n - 26 and n - 12.
    if (orc)
        dome(c, 28, n - 6.0, 22, 34, kStraw);
    else
        house(c, 6, 52, n * 0.25, n * 0.5, n - 6.0, kGrey, kRoof, false);
    // Oil tanks: dark cylinders with a band of the owner's colour.
    for (double x : {n - 26.0, n - 12.0}) {
        fillPolygon(c, {{x - 7, n * 0.3}, {x + 7, n * 0.3}, {x + 7, n - 8.0}, {x - 7, n - 8.0}},
                    [&](int px, int py) {
                        // A kTeam band where |py - 0.45 n| < 2, with the rest shaded left to
                        // right; the ellipse drawn next is the lid.
                        if (std::abs(py - n * 0.45) < 2)
                            return kTeam.at(0.7);
                        return Ramp{1, 7}.at(0.8 - 0.6 * (px - x + 7) / 14);
                    });
        fillEllipse(c, x, n * 0.3, 7, 3,
                    [&](double nx, double) { return kGrey.at(0.5 - 0.3 * nx); });
    }
    // The pipe ends at n - 33, the left edge of the first tank (its centre n - 26 minus 7).
    line(c, {46.0, n * 0.6}, {n - 33.0, n * 0.6}, 2, kGrey.at(0.6));
}

void paintMageTower(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, kGrey);
    if (orc) { // the temple of the damned: a dark stepped pyramid with a skull and green fire
        // Four steps 18 high, each 8 narrower per side. For n = 96 the bottom step spans x 6 to 90
        // at y 72 to 90, and the top one x 30 to 66 at y 18 to 36.
        for (int step = 0; step < 4; ++step) {
            double w = mid - 6 - 8 * step, top = n - 6.0 - 18.0 * (step + 1);
            box(c, mid - w, top, mid + w, top + 18, Ramp{1, 6});
        }
        // A skull (a grey ball with two dark eye dots), green fire at the top and a banner at each
        // side.
        ball(c, mid, n * 0.55, 6, 6, kGrey);
        disc(c, mid - 2, n * 0.55, 1.5, 1.5, kInk);
        disc(c, mid + 2, n * 0.55, 1.5, 1.5, kInk);
        ball(c, mid, 16, 5, 8, kLeaf);
        for (double x : {14.0, n - 14.0})
            banner(c, x, n - 6.0, 24);
        return;
    }
    // A slim tower of pale stone with a pointed roof in the owner's colour and an orb.
    roundTower(c, mid, n - 6.0, n * 0.18, n * 0.62, kGrey, false, false);
    // With cone false, roundTower gave a flat top with merlons; this kTeam roof, from 32% down up
    // to y = 2, is drawn over it.
    fillPolygon(
        c, {{mid - n * 0.2, n * 0.32}, {mid, 2}, {mid + n * 0.2, n * 0.32}},
        [&](int px, int) { return kTeam.at(0.9 - 0.6 * (px - mid + n * 0.2) / (n * 0.4)); });
    ball(c, mid, n * 0.45, 4, 4, kMagic);
    // A second orb floats to the right of the tower.
    ball(c, mid + n * 0.3, n * 0.7, 6, 6, kMagic);
}

void paintHall(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    // Rank 0 for Hall, 1 for Keep and 2 otherwise, which here means Castle; size, spikes and
    // towers grow with it.
    const int rank = b == Building::Hall ? 0 : (b == Building::Keep ? 1 : 2);
    // The main dome's height grows by 0.08 n per rank, side domes appear from rank 1, and the
    // ground spikes are 6 + 3 rank tall; rank 2 adds a second row high up.
    if (orc) {
        // Great hall, stronghold, fortress: ever larger domes ringed with spikes.
        dome(c, mid, n - 6.0, mid - 6, n * (0.55 + 0.08 * rank), kStraw);
        for (double x : {16.0, n - 16.0})
            if (rank > 0)
                dome(c, x, n - 6.0, 12, 30, kStraw);
        spikes(c, 6, n - 6.0, n - 6.0, 6 + 3 * rank);
        if (rank == 2)
            spikes(c, mid - 20, mid + 20, n * 0.22, 10);
        fillEllipse(c, mid, n - 16.0, 7, 10, [&](double, double ny) { return ny < 1 ? kInk : 0; });
        banner(c, mid, n * (0.4 - 0.08 * rank), 16);
        return;
    }
    // Town hall, keep, castle: a hall with a central tower, then walls and corner towers.
    house(c, 12, n - 12.0, n * 0.3, n * 0.55, n - 6.0, kGrey, kRoof, false);
    // The central tower's top rises 0.05 n per rank, from 22% down at rank 0 to 12% at rank 2, and
    // its roof and banner rise with it.
    box(c, mid - 10, n * (0.22 - 0.05 * rank), mid + 10, n * 0.56, kGrey);
    fillPolygon(c,
                {{mid - 12, n * (0.23 - 0.05 * rank)},
                 {mid, n * (0.06 - 0.05 * rank) + 2},
                 {mid + 12, n * (0.23 - 0.05 * rank)}},
                [&](int px, int) { return kRoof.at(0.9 - 0.6 * (px - mid + 12) / 24); });
    banner(c, mid, n * (0.06 - 0.05 * rank) + 4, 10);
    // The town hall stops here with a chimney. Keep and castle add a crenellated wall along n - 14
    // and two corner towers of radius 8 + rank, taller with each rank, with cones only for the
    // castle.
    if (rank == 0) {
        chimney(c, n - 24.0, n * 0.3, n * 0.45, true);
        return;
    }
    crenels(c, 4, n - 4.0, n - 14.0, kGrey);
    for (double x : {10.0, n - 10.0}) {
        roundTower(c, x, n - 6.0, 8 + rank, n * (0.45 + 0.1 * rank), kGrey, rank == 2, false);
        banner(c, x, n * (0.5 - 0.1 * rank), 10);
    }
}

} // namespace

void paintBuilding(Canvas& c, Building b, bool orc, int tiles, int frame) {
    // n is the picture's side at 32 pixels per tile, so 3 tiles give 96 and a middle of 48.
    const int n = 32 * tiles;
    const Site site{b, orc, n, n / 2.0, orc ? kWood : kGrey, orc ? kStraw : kRoof, frame};
    // Any frame above 0 draws only the scaffold, except for the oil well and gold mine, whose
    // painters use the frame themselves.
    if (frame > 0 && b != Building::OilWell && b != Building::GoldMine) {
        scaffold(c, n);
        return;
    }
    // There is no default, so a value without a case leaves the canvas unchanged.
    switch (b) {
    case Building::Farm:
    case Building::PigFarm:
        paintFarm(c, site);
        break;
    case Building::GuardTower:
    case Building::CannonTower:
    case Building::ScoutTower:
        paintTower(c, site);
        break;
    case Building::Barracks:
        paintBarracks(c, site);
        break;
    case Building::Church:
    case Building::Altar:
        paintChurch(c, site);
        break;
    case Building::Stables:
    case Building::OgreMound:
        paintStables(c, site);
        break;
    case Building::Inventor:
    case Building::Alchemist:
        paintInventor(c, site);
        break;
    case Building::Aviary:
    case Building::Roost:
        paintAviary(c, site);
        break;
    case Building::Shipyard:
        paintShipyard(c, site);
        break;
    case Building::LumberMill:
        paintLumberMill(c, site);
        break;
    case Building::Foundry:
    case Building::Blacksmith:
        paintForge(c, site);
        break;
    case Building::Refinery:
        paintRefinery(c, site);
        break;
    case Building::MageTower:
    case Building::Temple:
        paintMageTower(c, site);
        break;
    case Building::Hall:
    case Building::Keep:
    case Building::Castle:
        paintHall(c, site);
        break;
    case Building::GoldMine:
        paintGoldMine(c, site);
        break;
    case Building::OilPatch:
        paintOilPatch(c, site);
        break;
    case Building::OilWell:
        paintOilWell(c, site);
        break;
    case Building::Start:
        paintStartMarker(c, site);
        break;
    case Building::Circle:
        paintCircleOfPower(c, site);
        break;
    case Building::Portal:
        paintPortal(c, site);
        break;
    case Building::Runestone:
        paintRunestone(c, site);
        break;
    }
}

} // namespace vornart
