#include "unit_art.h"

namespace vornart {

namespace {

constexpr double kMid = 36;

void wheel(Canvas& c, double x, double y, double r) {
    ball(c, x, y, r, r, kWood);
    disc(c, x, y, r * 0.35, r * 0.35, kGrey.at(0.3));
}

// A hull seen from above and a little from the side, bow to the right.
void hull(Canvas& c, double length, double beam, Ramp wood, int frame) {
    double bob = frame % 2 ? 1 : 0;
    double x0 = kMid - length / 2, x1 = kMid + length / 2, y = kMid + 4 + bob;
    // Wake.
    for (int i = 0; i < 6; ++i)
        c.put(static_cast<int>(x0 - 2 - i * 2), static_cast<int>(y + (i % 2 ? 3 : -3)),
              kFoam.at(0.9));
    fillPolygon(
        c,
        {{x0, y - beam}, {x1 - beam, y - beam}, {x1 + 2, y}, {x1 - beam, y + beam}, {x0, y + beam}},
        [&](int, int py) { return wood.at(0.75 - 0.5 * (py - (y - beam)) / (2 * beam)); });
    fillPolygon(c,
                {{x0 + 2, y - beam + 2},
                 {x1 - beam, y - beam + 2},
                 {x1 - 2, y},
                 {x1 - beam, y + beam - 3},
                 {x0 + 2, y + beam - 3}},
                [&](int px, int py) { return wood.at(0.55 + 0.1 * ((px + py) % 3 == 0)); });
}

void sail(Canvas& c, double x, double top, double bottom, double width) {
    line(c, {x, bottom}, {x, top - 3}, 1.5, kWood.at(0.3));
    fillPolygon(
        c,
        {{x - width, top},
         {x + width, top},
         {x + width * 1.15, bottom - 3},
         {x - width * 1.15, bottom - 3}},
        [&](int px, int) { return kTeam.at(0.95 - 0.7 * (px - (x - width)) / (2 * width)); });
}

void wings(Canvas& c, double y, double span, Ramp r, int frame) {
    double flap = frame % 2 ? -7 : 3;
    for (double side : {-1.0, 1.0}) {
        fillPolygon(c,
                    {{kMid, y - 3},
                     {kMid + side * span, y - 6 + flap},
                     {kMid + side * span * 0.8, y + 2 + flap / 2},
                     {kMid, y + 5}},
                    [&](int px, int) { return r.at(0.35 + 0.4 * std::abs(px - kMid) / span); });
    }
}

// Ballista and catapult: a wheeled frame with its arm.
void paintSiegeEngine(Canvas& c, Craft craft, int frame) {
    switch (craft) {
    case Craft::Ballista:
        shadow(c, kMid, 50, 15, 4, kShade);
        box(c, kMid - 14, 40, kMid + 12, 46, kWood);
        wheel(c, kMid - 9, 47, 5);
        wheel(c, kMid + 7, 47, 5);
        line(c, {kMid - 12, 38}, {kMid + 16, 36.0 - frame % 2}, 2.5, kWood.at(0.7));
        for (int i = -10; i <= 10; ++i)
            c.put(static_cast<int>(kMid + 8 - 0.06 * i * i), 37 + i, kWood.at(0.4));
        line(c, {kMid - 12, 38}, {kMid + 20, 36}, 1, kGrey.at(0.9));
        disc(c, kMid - 2, 42, 3, 2, kTeam.at(0.6));
        break;
    case Craft::Catapult: {
        shadow(c, kMid, 51, 15, 4, kShade);
        box(c, kMid - 13, 41, kMid + 13, 47, kWood);
        wheel(c, kMid - 9, 48, 5);
        wheel(c, kMid + 9, 48, 5);
        double tip = frame == 2 ? 20 : 24;
        line(c, {kMid + 8, 42}, {kMid - 8, tip}, 3, kWood.at(0.6));
        ball(c, kMid - 9, tip - 1, 4, 3, kGrey);
        box(c, kMid + 5, 34, kMid + 10, 43, kWood);
        disc(c, kMid, 44, 3, 2, kTeam.at(0.6));
        break;
    }
    default:
        break;
    }
}

// Ships seen from above, bow to the right, bobbing from frame to frame.
void paintShip(Canvas& c, Craft craft, bool orc, int frame) {
    switch (craft) {
    case Craft::Tanker:
        hull(c, 34, 9, kWood, frame);
        ball(c, kMid - 2, kMid + 1, 10, 5.5, Ramp{1, 8});
        box(c, kMid + 8, kMid - 6, kMid + 13, kMid + 3, kTeam);
        break;
    case Craft::Transport:
        hull(c, 42, 11, kWood, frame);
        box(c, kMid - 10, kMid - 8, kMid + 6, kMid + 4, orc ? kStraw : kRoof);
        polygon(c,
                {{kMid - 12, kMid - 8},
                 {kMid + 8, kMid - 8},
                 {kMid + 4, kMid - 13},
                 {kMid - 8, kMid - 13}},
                kTeam.at(0.7));
        break;
    case Craft::Destroyer:
        hull(c, 40, 8, kWood, frame);
        sail(c, kMid, kMid - 22, kMid + 2, 8);
        break;
    case Craft::Battleship:
    case Craft::Juggernaut:
        hull(c, 54, 12, orc ? Ramp{1, 8} : kWood, frame);
        box(c, kMid - 14, kMid - 6, kMid + 6, kMid + 6, orc ? kRoof : kGrey);
        ball(c, kMid + 14, kMid + 1, 4, 3.5, kGrey);
        line(c, {kMid + 16, kMid}, {kMid + 25, kMid - 1}, 2.5, kInk);
        sail(c, kMid - 4, kMid - 22, kMid - 5, 7);
        if (orc)
            for (int i = 0; i < 5; ++i)
                polygon(c,
                        {{kMid - 20 + i * 9.0, kMid - 8},
                         {kMid - 16 + i * 9.0, kMid - 8},
                         {kMid - 18 + i * 9.0, kMid - 13}},
                        kGrey.at(0.9));
        break;
    case Craft::Submarine:
        for (int i = 0; i < 8; ++i)
            c.put(static_cast<int>(kMid - 22 - i), static_cast<int>(kMid + 5 + (i % 3)),
                  kFoam.at(0.8));
        ball(c, kMid, kMid + 5, 20, 5, Ramp{1, 8});
        box(c, kMid - 3, kMid - 3, kMid + 5, kMid + 4, kTeam);
        line(c, {kMid + 3, kMid - 3}, {kMid + 3, kMid - 9}, 1.5, kGrey.at(0.7));
        break;
    case Craft::Turtle:
        shadow(c, kMid, kMid + 8, 18, 5, kShade);
        for (int i = 0; i < 4; ++i) {
            double fx = i < 2 ? kMid - 12 : kMid + 12, fy = i % 2 ? kMid + 9 : kMid - 1;
            ball(c, fx + (i % 2 ? 2 : -2) * (frame % 2), fy, 4, 3, kOrcSkin);
        }
        ball(c, kMid + 19, kMid + 2, 5, 4, kOrcSkin);
        fillEllipse(c, kMid, kMid + 2, 16, 11, [&](double nx, double ny) {
            bool plate = std::fmod(std::abs(nx * 3 + ny * 2) + 10, 1.0) < 0.18;
            return plate ? kTeam.at(0.5) : kLeaf.at(ballLight(nx, ny));
        });
        break;
    default:
        break;
    }
}

// Flying units with their shadow below them, wings beating from frame to frame.
void paintFlyer(Canvas& c, Craft craft, int frame) {
    switch (craft) {
    case Craft::FlyingMachine: {
        shadow(c, kMid + 4, kMid + 22, 10, 3, kShade);
        wings(c, kMid, 20, kWood, frame);
        ball(c, kMid, kMid + 2, 6, 8, kTeam);
        ball(c, kMid, kMid - 5, 3, 3, kSkin);
        int p = frame % 2;
        line(c, {kMid - 8.0 + 16 * p, kMid - 12}, {kMid + 8.0 - 16 * p, kMid - 8}, 1.5,
             kGrey.at(0.8));
        break;
    }
    case Craft::Zeppelin:
        shadow(c, kMid + 4, kMid + 24, 14, 3, kShade);
        fillEllipse(c, kMid, kMid - 6, 20, 11, [&](double nx, double ny) {
            bool stripe = std::abs(nx) > 0.35 && std::abs(nx) < 0.5;
            return stripe ? kStraw.at(ballLight(nx, ny)) : kTeam.at(ballLight(nx, ny));
        });
        box(c, kMid - 6, kMid + 8, kMid + 6, kMid + 13, kWood);
        line(c, {kMid - 5, kMid + 4}, {kMid - 5, kMid + 8}, 1, kInk);
        line(c, {kMid + 5, kMid + 4}, {kMid + 5, kMid + 8}, 1, kInk);
        break;
    case Craft::Gryphon:
        shadow(c, kMid + 4, kMid + 22, 12, 3, kShade);
        wings(c, kMid, 24, kStraw, frame);
        ball(c, kMid, kMid + 4, 6, 10, kStraw);
        ball(c, kMid, kMid - 8, 4, 4, kFoam);
        polygon(c, {{kMid - 1, kMid - 6}, {kMid + 1, kMid - 6}, {kMid, kMid - 2}}, kGold.at(0.8));
        ball(c, kMid, kMid + 1, 3.5, 4, kTeam);
        break;
    case Craft::Dragon:
        shadow(c, kMid + 4, kMid + 24, 14, 4, kShade);
        wings(c, kMid - 2, 30, kRoof, frame);
        line(c, {kMid, kMid + 8}, {kMid - 4, kMid + 24}, 4, kRoof.at(0.4));
        ball(c, kMid, kMid + 2, 7, 11, kRoof);
        ball(c, kMid, kMid - 11, 4.5, 5, kRoof);
        line(c, {kMid - 3, kMid - 15}, {kMid - 5, kMid - 20}, 1.5, kStraw.at(0.9));
        line(c, {kMid + 3, kMid - 15}, {kMid + 5, kMid - 20}, 1.5, kStraw.at(0.9));
        disc(c, kMid, kMid + 2, 3, 5, kTeam.at(0.6));
        break;
    case Craft::Eye:
        shadow(c, kMid, kMid + 14, 5, 2, kShade);
        ball(c, kMid, kMid + (frame % 2), 7, 7, kFoam);
        ball(c, kMid + 2, kMid + (frame % 2), 3.5, 3.5, kRoof);
        disc(c, kMid + 2.5, kMid + (frame % 2), 1.5, 1.5, kInk);
        break;
    case Craft::Daemon:
        shadow(c, kMid, kMid + 18, 12, 3, kShade);
        wings(c, kMid - 4, 22, kMagic, frame);
        ball(c, kMid, kMid + 4, 7, 10, kRoof);
        ball(c, kMid, kMid - 9, 4.5, 4.5, kRoof);
        line(c, {kMid - 3, kMid - 12}, {kMid - 6, kMid - 17}, 1.5, kGrey.at(0.9));
        line(c, {kMid + 3, kMid - 12}, {kMid + 6, kMid - 17}, 1.5, kGrey.at(0.9));
        disc(c, kMid, kMid + 4, 3, 4, kTeam.at(0.6));
        break;
    default:
        break;
    }
}

// The critter: a sheep whose legs move from frame to frame.
void paintSheep(Canvas& c, int frame) {
    shadow(c, kMid, kMid + 9, 8, 2.5, kShade);
    int s = frame % 2;
    for (int i = 0; i < 4; ++i)
        line(c, {kMid - 4 + i * 3.0, kMid + 3}, {kMid - 4 + i * 3.0 + (i % 2 ? s : -s), kMid + 8},
             1.5, kInk);
    fillEllipse(c, kMid, kMid + 1, 7, 5, [&](double nx, double ny) {
        return kFoam.at(ballLight(nx, ny) * 0.6 + 0.35 +
                        0.15 * ((static_cast<int>(nx * 9 + ny * 7) & 1)));
    });
    ball(c, kMid + 7, kMid - 1, 2.6, 2.3, Ramp{1, 6});
}

} // namespace

void paintCraft(Canvas& c, Craft craft, bool orc, int frame) {
    switch (craft) {
    case Craft::Ballista:
    case Craft::Catapult:
        paintSiegeEngine(c, craft, frame);
        break;
    case Craft::Tanker:
    case Craft::Transport:
    case Craft::Destroyer:
    case Craft::Battleship:
    case Craft::Juggernaut:
    case Craft::Submarine:
    case Craft::Turtle:
        paintShip(c, craft, orc, frame);
        break;
    case Craft::FlyingMachine:
    case Craft::Zeppelin:
    case Craft::Gryphon:
    case Craft::Dragon:
    case Craft::Eye:
    case Craft::Daemon:
        paintFlyer(c, craft, frame);
        break;
    case Craft::Sheep:
        paintSheep(c, frame);
        break;
    }
}

} // namespace vornart
