#include "unit_art.h"

namespace vornart {

namespace {

// A walled block with a roof, seen from the front and above: front wall from `eaves` down
// to `ground`, roof from `ridge` to `eaves`.
void house(Canvas& c, double x0, double x1, double ridge, double eaves, double ground, Ramp wall,
           Ramp roof, bool orc) {
    box(c, x0, eaves, x1, ground, wall);
    // Courses of stone or planks.
    for (double y = eaves + 3; y < ground; y += 4)
        line(c, {x0 + 1, y}, {x1 - 1, y}, 0.6, wall.at(0.15));
    if (orc) {
        fillEllipse(
            c, (x0 + x1) / 2, eaves, (x1 - x0) / 2 + 2, eaves - ridge, [&](double nx, double ny) {
                return ny > 0
                           ? 0
                           : roof.at(ballLight(nx, ny) + 0.1 * ((static_cast<int>(nx * 12) & 1)));
            });
    } else {
        fillPolygon(c, {{x0 - 2, eaves + 1}, {x0 + 4, ridge}, {x1 - 4, ridge}, {x1 + 2, eaves + 1}},
                    [&](int px, int py) {
                        double t = (py - ridge) / std::max(1.0, eaves - ridge);
                        double tiles = ((px + 2 * (static_cast<int>(py) / 3)) % 4 == 0) ? -0.12 : 0;
                        return roof.at(0.85 - 0.45 * t + tiles);
                    });
    }
    // Door.
    double mid = (x0 + x1) / 2;
    fillEllipse(c, mid, ground - 4, 3.5, 5, [&](double, double ny) { return ny < 1 ? kInk : 0; });
    box(c, mid - 3.5, ground - 4, mid + 3.5, ground, Ramp{1, 3});
}

void banner(Canvas& c, double x, double y, double height) {
    line(c, {x, y}, {x, y - height}, 1.2, kWood.at(0.3));
    fillPolygon(c, {{x + 1, y - height}, {x + 9, y - height + 2}, {x + 1, y - height + 6}},
                [&](int, int py) { return kTeam.at(0.9 - 0.1 * (py - (y - height))); });
}

void roundTower(Canvas& c, double cx, double ground, double r, double height, Ramp wall, bool cone,
                bool orc) {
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
        fillPolygon(c,
                    {{cx - r - 2, ground - height},
                     {cx, ground - height - 1.6 * r},
                     {cx + r + 2, ground - height}},
                    [&](int px, int) {
                        return (orc ? kStraw : kTeam).at(0.9 - 0.7 * (px - cx + r) / (2 * r));
                    });
    } else {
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
    double m = 2;
    fillPolygon(c, {{m, n - 12.0}, {n - m, n - 12.0}, {n - m, n - m}, {m, n - m}},
                [&](int px, int py) { return r.at(0.35 + 0.15 * (((px / 4) + (py / 3)) % 2)); });
}

void scaffold(Canvas& c, int n) {
    foundation(c, n, kWood);
    for (double x = 6; x < n - 4; x += 10)
        line(c, {x, n - 4.0}, {x, n * 0.35}, 1.5, kWood.at(0.6));
    for (double y = n * 0.4; y < n - 6; y += 8)
        line(c, {4, y}, {n - 4.0, y}, 1.5, kWood.at(0.45));
}

// What every part of a building's picture is drawn from.
struct Site {
    Building b;
    bool orc;
    int n;      // the picture's side in pixels
    double mid; // its middle
    Ramp wall;
    Ramp roof;
    int frame;
};

// A farm: a fenced field and a small house, with a pig for the orcs.
void paintFarm(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    box(c, 2, n * 0.55, n - 3.0, n - 2.0, orc ? kWood : kStraw);
    for (double y = n * 0.58; y < n - 3; y += 4)
        line(c, {3, y}, {n - 4.0, y}, 2,
             (orc ? kWood : kLeaf).at(0.35 + 0.2 * ((static_cast<int>(y) / 4) % 2)));
    house(c, 6, n - 14, 5, 16, 32, wall, roof, orc);
    if (orc)
        ball(c, n - 10, n - 8, 5, 3.5, kSkin); // pig
    banner(c, n - 8, 30, 16);
}

// Guard, cannon and scout towers: one round tower on its foundation.
void paintTower(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    roundTower(c, mid, n - 6, 12, n - 26, wall, b == Building::GuardTower, orc);
    if (b == Building::CannonTower)
        line(c, {mid + 2, 16}, {mid + 16, 12}, 4, kInk);
    banner(c, mid + 2, b == Building::GuardTower ? 6 : 16, 8);
}

// A rocky mound with gold in it and a timbered entrance; frame 1 shows gold at the door.
void paintGoldMine(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    fillEllipse(c, mid, n * 0.58, mid - 3, n * 0.4, [&](double nx, double ny) {
        double bumps = 0.12 * std::sin(nx * 11 + ny * 7);
        return ny > 0.75 ? 0 : kGrey.at(ballLight(nx, ny) * 0.8 + bumps);
    });
    for (int k = 0; k < 10; ++k)
        ball(c, 14 + unitHash(1, k) * (n - 28), 16 + unitHash(2, k) * (n * 0.45), 2.5, 2, kGold);
    fillEllipse(c, mid, n - 22, 11, 13, [&](double, double ny) { return ny < 0.9 ? kInk : 0; });
    box(c, mid - 13, n - 35, mid - 10, n - 12, kWood);
    box(c, mid + 10, n - 35, mid + 13, n - 12, kWood);
    box(c, mid - 14, n - 38, mid + 14, n - 34, kWood);
    if (frame > 0)
        ball(c, mid, n - 16, 5, 4, kGold);
}

// A dark pool with a sheen.
void paintOilPatch(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    fillEllipse(c, mid, mid, mid - 5, mid - 9, [&](double nx, double ny) {
        double wob = 0.15 * std::sin(nx * 9) * std::cos(ny * 7);
        bool sheen = std::abs(nx + ny * 0.5 + 0.3) < 0.08;
        return nx * nx + ny * ny > 0.85 + wob
                   ? 0
                   : (sheen ? kMagic.at(0.5) : Ramp{1, 3}.at(ballLight(nx, ny)));
    });
}

// A platform over the water; frame 2 is under construction.
void paintOilWell(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    if (frame == 2) {
        scaffold(c, n);
        return;
    }
    fillPolygon(c, {{4, n * 0.45}, {n - 4.0, n * 0.45}, {n - 8.0, n - 6.0}, {8, n - 6.0}},
                [&](int, int py) { return kWood.at(0.7 - 0.4 * (py - n * 0.45) / (n * 0.55)); });
    for (double x = 10; x < n - 8; x += 14)
        line(c, {x, n - 6.0}, {x, n - 1.0}, 2, kWood.at(0.2));
    line(c, {mid - 12, n * 0.5}, {mid, 10}, 2, kGrey.at(0.5));
    line(c, {mid + 12, n * 0.5}, {mid, 10}, 2, kGrey.at(0.6));
    line(c, {mid - 10, 24.0 + 4 * frame}, {mid + 14, 20.0 - 4 * frame}, 3, kGrey.at(0.8));
    ball(c, mid + 8, n * 0.62, 7, 5, Ramp{1, 6});
    banner(c, 10, n * 0.5, 14);
}

// A flag on a pole.
void paintStartMarker(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    shadow(c, mid, n - 6, 10, 3, kShade);
    line(c, {mid - 5, n - 5.0}, {mid - 5, 4}, 2, kWood.at(0.4));
    fillPolygon(c, {{mid - 4, 4}, {mid + 12, 8}, {mid - 4, 16}},
                [&](int, int py) { return kTeam.at(0.9 - 0.05 * (py - 4)); });
}

// A glowing ring.
void paintCircleOfPower(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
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
    fillEllipse(c, mid, mid + 10, mid - 18, mid - 10, [&](double nx, double ny) {
        return nx * nx + ny * ny > 0.6 ? kGrey.at(ballLight(nx, ny))
                                       : kMagic.at(0.3 + 0.5 * (1 - nx * nx - ny * ny));
    });
    for (double x : {12.0, n - 12.0})
        box(c, x - 5, 12, x + 5, n - 6.0, kGrey);
}

// A standing stone with glowing runes.
void paintRunestone(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    shadow(c, mid, n - 7, 14, 4, kShade);
    fillPolygon(c, {{mid - 9, n - 6.0}, {mid - 7, 10}, {mid, 4}, {mid + 7, 10}, {mid + 9, n - 6.0}},
                [&](int px, int) { return kGrey.at(0.8 - 0.5 * (px - mid + 9) / 18); });
    for (int k = 0; k < 4; ++k)
        line(c, {mid - 3, 16.0 + 9 * k}, {mid + 3, 18.0 + 9 * k}, 1.5, kMagic.at(0.8));
}

// Halls, keeps and workshops: a main block with a roof, details by kind.
void paintHall(Canvas& c, const Site& site) {
    const auto& [b, orc, n, mid, wall, roof, frame] = site;
    foundation(c, n, wall);
    double x0 = 6, x1 = n - 6, ground = n - 6, eaves = n * 0.5, ridge = n * 0.18;
    bool big = b == Building::Hall || b == Building::Keep || b == Building::Castle;
    if (b == Building::MageTower || b == Building::Temple) {
        roundTower(c, mid, ground, n * 0.22, n * 0.62, b == Building::Temple ? kRoof : kGrey, true,
                   orc);
        ball(c, mid, n * 0.12, 4, 4, kMagic);
        banner(c, 10, ground, n * 0.35);
        return;
    }
    house(c, x0, x1, ridge, eaves, ground, wall, roof, orc);
    if (big) {
        roundTower(c, 10, ground, 7, n * 0.55, wall, !orc, orc);
        roundTower(c, n - 10, ground, 7, n * 0.55, wall, !orc, orc);
        if (b == Building::Castle)
            roundTower(c, mid, eaves, 9, n * 0.4, wall, !orc, orc);
    }
    switch (b) {
    case Building::Church:
    case Building::Altar:
        roundTower(c, mid, eaves + 2, 6, n * 0.4, wall, true, orc);
        break;
    case Building::Foundry:
    case Building::Blacksmith:
    case Building::Refinery:
        box(c, x1 - 14, ridge - 8, x1 - 8, eaves, kGrey);
        for (int k = 0; k < 3; ++k)
            ball(c, x1 - 11 + 2 * k, ridge - 12 - 5 * k, 3 + k, 2.5 + k, Ramp{3, 6});
        if (b == Building::Refinery)
            ball(c, x0 + 8, ground - 6, 6, 7, Ramp{1, 6});
        break;
    case Building::LumberMill:
        for (int k = 0; k < 3; ++k)
            line(c, {x0 + 2, ground - 3 - 3.0 * k}, {x0 + 14, ground - 3 - 3.0 * k}, 3,
                 kWood.at(0.6));
        ball(c, x1 - 4, eaves - 2, 7, 7, kGrey);
        break;
    case Building::Shipyard:
        for (double x = x0; x < x1; x += 7)
            line(c, {x, ground}, {x, n - 1.0}, 2, kWood.at(0.3));
        break;
    case Building::Stables:
    case Building::OgreMound:
        for (double x = 4; x < n - 4; x += 6)
            line(c, {x, ground - 8}, {x, n - 3.0}, 1.5, kWood.at(0.5));
        break;
    case Building::Aviary:
    case Building::Roost:
        ball(c, mid, ridge + 4, 9, 6, b == Building::Roost ? kRoof : kStraw);
        break;
    case Building::Inventor:
    case Building::Alchemist:
        ball(c, x1 - 10, ridge, 7, 7, b == Building::Alchemist ? kLeaf : kGold);
        break;
    default:
        break;
    }
    banner(c, x0 + 8, eaves, n * 0.25);
    banner(c, x1 - 10, eaves, n * 0.25);
}

} // namespace

void paintBuilding(Canvas& c, Building b, bool orc, int tiles, int frame) {
    const int n = 32 * tiles;
    const Site site{b, orc, n, n / 2.0, orc ? kWood : kGrey, orc ? kStraw : kRoof, frame};
    if (frame > 0 && b != Building::OilWell && b != Building::GoldMine) {
        scaffold(c, n);
        return;
    }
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
    default:
        paintHall(c, site);
        break;
    }
}

} // namespace vornart
