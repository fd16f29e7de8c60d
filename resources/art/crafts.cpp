/*
 * Paints the vehicles and the sheep onto the caller's Canvas. paintCraft sends each craft to one
 * of four painters: siege engines, ships, flyers or the sheep. Each painter layers shapes back to
 * front around the point (kMid, kMid). Shared helpers draw wheels, hulls, sails, pennants and
 * flapping wings. The frame number only shifts a few offsets: most parts alternate on frame % 2,
 * while the catapult arm moves on frame 2 alone. Parts coloured from kTeam take the owner's
 * colour, and the orc flag swaps some materials on ships only.
 */
#include "unit_art.h"

namespace vornart {

namespace {

// Every shape below is placed relative to this point on both axes; for example, a hull of length
// 60 spans x 6..66.
constexpr double kMid = 36;

void wheel(Canvas& c, double x, double y, double r) {
    // The hub is drawn after the ball so it sits on top, at 0.35 of the wheel's radius.
    ball(c, x, y, r, r, kWood);
    disc(c, x, y, r * 0.35, r * 0.35, kGrey.at(0.3));
}

// A hull seen from above and a little from the side, bow to the right, filling most of the
// frame: the outer planking in the owner's colour, the deck inside it in `deck`.
void hull(Canvas& c, double length, double beam, Ramp deck, int frame) {
    // Odd frames sink the hull one pixel. paintShip computes the same 0/1 bob, so the deck parts
    // move with the hull.
    double bob = frame % 2 ? 1 : 0;
    // The hull is centred on kMid horizontally, and its centre line sits 6 below kMid. For the
    // Tanker (length 60), x0 = 6 and x1 = 66.
    double x0 = kMid - length / 2, x1 = kMid + length / 2, y = kMid + 6 + bob;
    // Wake.
    for (int i = 0; i < 4; ++i) {
        // Each step moves one pixel further left and one further out, so the two trails fan back
        // from the stern above and below the hull.
        c.put(static_cast<int>(x0 - 1 - i), static_cast<int>(y - beam * 0.6 - i), kFoam.at(0.9));
        c.put(static_cast<int>(x0 - 1 - i), static_cast<int>(y + beam * 0.6 + i), kFoam.at(0.9));
    }
    // The bow taper is 1.3 beams long. With beam 14, the straight sides stop 18.2 pixels short of
    // x1 and close to a point one pixel above y.
    double bow = beam * 1.3;
    // The stern corners are cut by 2 and 3 pixels. py − (y − beam) runs from 0 to 2·beam, so the
    // shade falls from 0.95 on the top edge to 0.15 on the bottom edge.
    fillPolygon(c,
                {{x0 + 2, y - beam},
                 {x1 - bow, y - beam},
                 {x1, y - 1},
                 {x1 - bow, y + beam},
                 {x0 + 2, y + beam},
                 {x0, y + beam - 3},
                 {x0, y - beam + 3}},
                [&](int, int py) { return kTeam.at(0.95 - 0.8 * (py - (y - beam)) / (2 * beam)); });
    // The deck is inset 3 from the top and 7 from the bottom, which leaves a thicker band of
    // planking showing below. It is painted second so that it covers the planking's middle.
    fillPolygon(c,
                {{x0 + 4, y - beam + 3},
                 {x1 - bow, y - beam + 3},
                 {x1 - 4, y - 2},
                 {x1 - bow, y + beam - 7},
                 {x0 + 4, y + beam - 7}},
                [&](int px, int py) {
                    // Every fourth row counted from y is a seam. Rows above y give negative
                    // remainders, but the test for zero still hits every fourth row.
                    bool seam = (py - static_cast<int>(y)) % 4 == 0;
                    // Staggered blocks 9 wide and 4 tall add 0.1. Plain deck is therefore 0.6 or
                    // 0.7, and seams are 0.35 or 0.45.
                    return deck.at(0.6 - 0.25 * seam + 0.1 * ((px / 9 + py / 4) % 2));
                });
}

// A square sail on its mast, bellied and lit from the left.
void sail(Canvas& c, double x, double top, double bottom, double width, Ramp cloth) {
    // The mast is drawn before the sail so the cloth covers its middle. It reaches 4 above the
    // yard and 8 below the foot.
    line(c, {x, bottom + 8}, {x, top - 4}, 2, kWood.at(0.3));
    // The sail widens 15% toward its foot. The light falls from 0.95 at the yard's left end to
    // 0.35 at its right end, so the flared lower corners reach about 0.99 and 0.31.
    fillPolygon(
        c,
        {{x - width, top},
         {x + width, top},
         {x + width * 1.15, bottom},
         {x - width * 1.15, bottom}},
        [&](int px, int) { return cloth.at(0.95 - 0.6 * (px - (x - width)) / (2 * width)); });
    // The yard is drawn last so it overlaps the sail's top edge by one pixel on each side.
    line(c, {x - width - 1, top}, {x + width + 1, top}, 1.5, kWood.at(0.45));
}

void pennant(Canvas& c, double x, double y) {
    line(c, {x, y + 6}, {x, y - 4}, 1.2, kWood.at(0.3));
    // The flag points right, 9 pixels long, from 4 above to 1 below y.
    polygon(c, {{x + 1, y - 4}, {x + 10, y - 2}, {x + 1, y + 1}}, kTeam.at(0.8));
}

void wings(Canvas& c, double y, double span, Ramp r, int frame) {
    // Odd frames raise the wing tips 7 pixels and even frames drop them 3, a beat of 10 pixels;
    // the trailing corner moves half as far.
    double flap = frame % 2 ? -7 : 3;
    // side −1 mirrors the same five points to draw the left wing. Shading runs from 0.3 at the
    // root to 0.8 at the tip, because |px − kMid| / span goes from 0 to 1.
    for (double side : {-1.0, 1.0}) {
        fillPolygon(c,
                    {{kMid, y - 4},
                     {kMid + side * span, y - 8 + flap},
                     {kMid + side * span * 0.85, y + 4 + flap / 2},
                     {kMid + side * span * 0.5, y + 2},
                     {kMid, y + 8}},
                    [&](int px, int) { return r.at(0.3 + 0.5 * std::abs(px - kMid) / span); });
    }
}

// Ballista and catapult: a wheeled frame with its arm.
void paintSiegeEngine(Canvas& c, Craft craft, int frame) {
    switch (craft) {
    case Craft::Ballista:
        // The layers go shadow, team-coloured frame, wheels, then the stock and bow, so later
        // shapes cover earlier ones.
        shadow(c, kMid, 50, 15, 4, kShade);
        box(c, kMid - 14, 39, kMid + 12, 46, kTeam);
        wheel(c, kMid - 9, 47, 5);
        wheel(c, kMid + 7, 47, 5);
        // The stock's front end rises one pixel on odd frames.
        line(c, {kMid - 12, 38}, {kMid + 16, 36.0 - frame % 2}, 2.5, kWood.at(0.7));
        // There are 21 pixels on a parabola opening left. Its apex is at kMid + 8 on row 37, and
        // its tips sit 6 pixels back (0.06 · 10²) on rows 27 and 47.
        for (int i = -10; i <= 10; ++i)
            c.put(static_cast<int>(kMid + 8 - 0.06 * i * i), 37 + i, kWood.at(0.4));
        line(c, {kMid - 12, 38}, {kMid + 20, 36}, 1, kGrey.at(0.9));
        disc(c, kMid - 2, 42, 3, 2, kTeam.at(0.6));
        break;
    case Craft::Catapult: {
        shadow(c, kMid, 51, 15, 4, kShade);
        box(c, kMid - 13, 40, kMid + 13, 47, kTeam);
        wheel(c, kMid - 9, 48, 5);
        wheel(c, kMid + 9, 48, 5);
        // The arm moves only on frame 2, when its tip rises from row 24 to row 20; every other
        // frame draws it at rest.
        double tip = frame == 2 ? 20 : 24;
        line(c, {kMid + 8, 42}, {kMid - 8, tip}, 3, kWood.at(0.6));
        // The stone sits one pixel above the arm's tip, so it follows the arm's swing.
        ball(c, kMid - 9, tip - 1, 4, 3, kGrey);
        // The upright is drawn after the arm so it covers the arm's lower end.
        box(c, kMid + 5, 34, kMid + 10, 43, kWood);
        disc(c, kMid, 44, 3, 2, kTeam.at(0.6));
        break;
    }
    // paintCraft sends only the two siege crafts here, so this draws nothing.
    default:
        break;
    }
}

// Ships seen from above, bow to the right, bobbing from frame to frame.
void paintShip(Canvas& c, Craft craft, bool orc, int frame) {
    const double bob = frame % 2;
    switch (craft) {
    case Craft::Tanker:
        hull(c, 60, 14, kWood, frame);
        // Ramp{1, 8} starts at kGrey's first entry but spans 8 entries instead of 15.
        ball(c, kMid - 6, kMid + 5 + bob, 14, 8, Ramp{1, 8}); // the oil tank
        // Cabins, roofs and sails use straw when orc is set.
        box(c, kMid + 10, kMid - 4 + bob, kMid + 20, kMid + 10 + bob, orc ? kStraw : kRoof);
        pennant(c, kMid + 15, kMid - 8 + bob);
        break;
    case Craft::Transport:
        hull(c, 66, 17, kWood, frame);
        box(c, kMid - 18, kMid - 4 + bob, kMid + 12, kMid + 14 + bob, kWood);
        // The roof rises 10 above the cabin and overhangs it by 3. The shade steps 0.05 per row
        // and repeats every 8 rows (0.3 to 0.65), which draws horizontal bands.
        fillPolygon(c,
                    {{kMid - 21, kMid - 3 + bob},
                     {kMid + 15, kMid - 3 + bob},
                     {kMid + 10, kMid - 13 + bob},
                     {kMid - 16, kMid - 13 + bob}},
                    [&](int, int py) { return (orc ? kStraw : kRoof).at(0.3 + 0.05 * (py % 8)); });
        pennant(c, kMid + 22, kMid - 2 + bob);
        break;
    case Craft::Destroyer:
        hull(c, 62, 12, kWood, frame);
        sail(c, kMid - 4, 8 + bob, kMid + 2 + bob, 12, orc ? kStraw : Ramp{8, 7});
        pennant(c, kMid - 4, 4 + bob);
        // This is a thin wooden spar near the bow, ending one pixel short of the hull's point.
        line(c, {kMid + 18, kMid + 5 + bob}, {kMid + 30, kMid + 2 + bob}, 2, kWood.at(0.4));
        break;
    case Craft::Battleship:
    // Battleship and Juggernaut share one drawing. The orc flag selects the hull's deck, the box,
    // the sail colour and the spikes.
    case Craft::Juggernaut:
        hull(c, 68, 17, orc ? Ramp{1, 8} : kWood, frame);
        box(c, kMid - 20, kMid - 2 + bob, kMid + 6, kMid + 14 + bob, orc ? kRoof : kGrey);
        // Two grey balls sit on deck, one ahead of the box and one behind it.
        for (double x : {kMid + 12, kMid - 26})
            ball(c, x, kMid + 6 + bob, 5, 4.5, kGrey);
        line(c, {kMid + 14, kMid + 5 + bob}, {kMid + 28, kMid + 3 + bob}, 3, kInk);
        sail(c, kMid - 8, 6 + bob, kMid - 2 + bob, 10, orc ? kStraw : Ramp{8, 7});
        pennant(c, kMid - 8, 2 + bob);
        // Six spikes stand 10 apart along the top edge, from kMid − 28 to kMid + 27.
        if (orc)
            for (int i = 0; i < 6; ++i)
                polygon(c,
                        {{kMid - 28 + i * 10.0, kMid - 9 + bob},
                         {kMid - 23 + i * 10.0, kMid - 9 + bob},
                         {kMid - 25.5 + i * 10.0, kMid - 17 + bob}},
                        kGrey.at(0.85));
        break;
    case Craft::Submarine:
        // x cycles over 4 columns while y cycles over 5 rows, so the ten foam pixels scatter
        // instead of forming a line.
        for (int i = 0; i < 10; ++i)
            c.put(static_cast<int>(kMid - 30 - i % 4), static_cast<int>(kMid + 3 + 2 * (i % 5)),
                  kFoam.at(0.8));
        fillEllipse(c, kMid, kMid + 6 + bob, 30, 10, [&](double nx, double ny) {
            // The middle band with |ny| < 0.35 takes the owner's colour; the rest of the hull uses
            // Ramp{1, 8}, both lit the same way.
            bool band = std::abs(ny) < 0.35;
            return band ? kTeam.at(ballLight(nx, ny)) : Ramp{1, 8}.at(ballLight(nx, ny));
        });
        ball(c, kMid + 2, kMid - 2 + bob, 8, 6, kTeam);
        line(c, {kMid + 4, kMid - 6 + bob}, {kMid + 4, kMid - 16 + bob}, 2, kGrey.at(0.7));
        line(c, {kMid + 4, kMid - 16 + bob}, {kMid + 9, kMid - 16 + bob}, 2, kGrey.at(0.7));
        break;
    case Craft::Turtle:
        // Unlike the other ships, the turtle has a shadow and no bob; only its flippers move.
        shadow(c, kMid, kMid + 16, 28, 6, kShade);
        for (int i = 0; i < 4; ++i) {
            // i = 0 and 1 are the rear flippers and i = 2 and 3 the front ones, with odd i on the
            // lower row. On odd frames the upper flippers shift 3 left and the lower ones 3 right.
            double fx = i < 2 ? kMid - 18 : kMid + 16, fy = i % 2 ? kMid + 16 : kMid;
            ball(c, fx + (i % 2 ? 3 : -3) * (frame % 2), fy, 6, 4.5, kOrcSkin);
        }
        ball(c, kMid + 30, kMid + 6, 6, 5, kOrcSkin);
        fillEllipse(c, kMid, kMid + 6, 26, 16, [&](double nx, double ny) {
            // Where the fractional part of |3nx + 2ny| + 10 is below 0.3, the shell shows a plate,
            // giving diagonal team-coloured bands across leaf dimmed to 80%.
            bool plate = std::fmod(std::abs(nx * 3 + ny * 2) + 10, 1.0) < 0.3;
            return plate ? kTeam.at(ballLight(nx, ny)) : kLeaf.at(ballLight(nx, ny) * 0.8);
        });
        break;
    default:
        break;
    }
}

// Flying units with their shadow below them, wings beating from frame to frame; their
// bodies carry the owner's colour.
void paintFlyer(Canvas& c, Craft craft, int frame) {
    switch (craft) {
    case Craft::FlyingMachine: {
        // The shadow sits 30 below and 6 right of the body, so the unit reads as airborne.
        shadow(c, kMid + 6, kMid + 30, 16, 4, kShade);
        wings(c, kMid, 32, kWood, frame);
        for (double side : {-1.0, 1.0})
            line(c, {kMid + side * 8, kMid - 2}, {kMid + side * 28, kMid - 4}, 2, kTeam.at(0.6));
        // The body goes on after the wings and struts so it covers their roots.
        ball(c, kMid, kMid + 4, 10, 14, kTeam);
        ball(c, kMid, kMid - 6, 4.5, 4.5, kSkin);
        ball(c, kMid, kMid - 9, 4.5, 2.5, kGrey);
        // The bar's ends swap every frame. With p = 0 it runs from kMid − 14 down to kMid + 14;
        // with p = 1 its slant reverses.
        int p = frame % 2;
        line(c, {kMid - 14.0 + 28 * p, kMid - 16}, {kMid + 14.0 - 28 * p, kMid - 12}, 2,
             kGrey.at(0.8));
        break;
    }
    case Craft::Zeppelin:
        shadow(c, kMid + 6, kMid + 30, 22, 4, kShade);
        fillEllipse(c, kMid, kMid - 6, 32, 18, [&](double nx, double ny) {
            // |nx| between 0.35 and 0.48 gives one straw stripe on each side of the centre; the
            // rest of the envelope is team colour.
            bool stripe = std::abs(nx) > 0.35 && std::abs(nx) < 0.48;
            return stripe ? kStraw.at(ballLight(nx, ny)) : kTeam.at(ballLight(nx, ny));
        });
        // The triangle sits just outside the envelope's left end at kMid − 32.
        polygon(c, {{kMid - 30, kMid - 6}, {kMid - 35, kMid - 16}, {kMid - 35, kMid + 4}},
                kStraw.at(0.5));
        box(c, kMid - 9, kMid + 14, kMid + 9, kMid + 21, kWood);
        line(c, {kMid - 7, kMid + 10}, {kMid - 7, kMid + 14}, 1, kInk);
        line(c, {kMid + 7, kMid + 10}, {kMid + 7, kMid + 14}, 1, kInk);
        break;
    case Craft::Gryphon:
        shadow(c, kMid + 6, kMid + 30, 16, 4, kShade);
        wings(c, kMid, 33, kStraw, frame);
        // The team-coloured tips follow the wings' beat: they go up 6 to 7 pixels on odd frames
        // and down 2 to 3 on even ones.
        for (double side : {-1.0, 1.0})
            line(c, {kMid + side * 20, kMid - 4 + (frame % 2 ? -6 : 2)},
                 {kMid + side * 31, kMid - 7 + (frame % 2 ? -7 : 3)}, 3, kTeam.at(0.7));
        ball(c, kMid, kMid + 6, 9, 14, kStraw);
        ball(c, kMid, kMid - 10, 5.5, 5.5, kFoam);
        polygon(c, {{kMid - 2, kMid - 8}, {kMid + 2, kMid - 8}, {kMid, kMid - 2}}, kGold.at(0.8));
        ball(c, kMid, kMid + 2, 6, 6, kTeam); // the rider
        ball(c, kMid, kMid - 3, 3, 3, kSkin);
        break;
    case Craft::Dragon:
        shadow(c, kMid + 6, kMid + 30, 20, 5, kShade);
        wings(c, kMid - 4, 34, kTeam, frame);
        // The tail is drawn before the body, so only its lower end shows.
        line(c, {kMid, kMid + 10}, {kMid - 8, kMid + 32}, 5, kTeam.at(0.3));
        ball(c, kMid, kMid + 4, 9, 15, kTeam);
        disc(c, kMid, kMid + 6, 4, 9, kRoof.at(0.6));
        ball(c, kMid, kMid - 13, 6, 6.5, kTeam);
        line(c, {kMid - 4, kMid - 18}, {kMid - 7, kMid - 25}, 2, kStraw.at(0.9));
        line(c, {kMid + 4, kMid - 18}, {kMid + 7, kMid - 25}, 2, kStraw.at(0.9));
        break;
    case Craft::Eye:
        shadow(c, kMid, kMid + 14, 5, 2, kShade);
        // The eye bobs one pixel down on odd frames while its shadow stays still.
        ball(c, kMid, kMid + (frame % 2), 7, 7, kFoam);
        ball(c, kMid + 2, kMid + (frame % 2), 3.5, 3.5, kRoof);
        disc(c, kMid + 2.5, kMid + (frame % 2), 1.5, 1.5, kInk);
        break;
    case Craft::Daemon:
        shadow(c, kMid, kMid + 24, 16, 4, kShade);
        wings(c, kMid - 4, 30, kMagic, frame);
        ball(c, kMid, kMid + 4, 9, 13, kRoof);
        ball(c, kMid, kMid - 12, 5.5, 5.5, kRoof);
        line(c, {kMid - 4, kMid - 16}, {kMid - 8, kMid - 22}, 2, kGrey.at(0.9));
        line(c, {kMid + 4, kMid - 16}, {kMid + 8, kMid - 22}, 2, kGrey.at(0.9));
        disc(c, kMid, kMid + 4, 4, 6, kTeam.at(0.6));
        break;
    default:
        break;
    }
}

// The critter: a sheep whose legs move from frame to frame.
void paintSheep(Canvas& c, int frame) {
    shadow(c, kMid, kMid + 9, 8, 2.5, kShade);
    // The legs stand 3 apart. On odd frames the even legs' feet move 1 left and the odd legs' feet
    // 1 right, so the pairs scissor.
    int s = frame % 2;
    for (int i = 0; i < 4; ++i)
        line(c, {kMid - 4 + i * 3.0, kMid + 3}, {kMid - 4 + i * 3.0 + (i % 2 ? s : -s), kMid + 8},
             1.5, kInk);
    fillEllipse(c, kMid, kMid + 1, 7, 5, [&](double nx, double ny) {
        // The shading is scaled to 0.6 and offset by 0.35. A 0.15 checker, where the integer part
        // of 9nx + 7ny is odd, adds texture.
        return kFoam.at(ballLight(nx, ny) * 0.6 + 0.35 +
                        0.15 * ((static_cast<int>(nx * 9 + ny * 7) & 1)));
    });
    ball(c, kMid + 7, kMid - 1, 2.6, 2.3, Ramp{1, 6});
}

} // namespace

// Every craft listed here goes to exactly one painter, and only ships receive the orc flag.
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
