/*
 * Paints one animation frame of a figure sprite into a 72 x 72 canvas by layering shapes from back
 * to front, so a later call covers what an earlier one drew. paintFigure works on a copy of the
 * figure scaled by 1.35 and takes one of two paths. A mounted figure gets a horse, a team saddle
 * cloth and a rider. A figure on foot gets a shadow, legs, cape, torso, robe, arm, head and
 * weapon. Each path indexes kStep by the frame, so frames must lie in 0..3.
 */
#include "sprites.h"

#include "palette.h"
#include "unit_art.h"

namespace vornart {

namespace {

// Centre of the 72-pixel frame on both axes; every position below is an offset from it.
constexpr double kMid = 36;

// Leg swing of the four walking frames.
constexpr double kStep[4] = {0, 2, 0, -2};

// Draws the two legs from hip to foot, with the feet shifted by the frame's step in opposite
// directions so the legs scissor. For example, frame 1 at scale 1 gives s = 2, which moves the
// left foot 2 right and the right foot 2 left. The dark discs painted afterwards are the feet.
void legs(Canvas& c, const Figure& f, double x, double hip, double foot, int frame) {
    double s = kStep[frame] * f.scale;
    double w = 3.2 * f.scale * f.bulk;
    line(c, {x - 2.5 * f.scale, hip}, {x - 3 * f.scale + s, foot}, w, f.legs.at(0.35));
    line(c, {x + 2.5 * f.scale, hip}, {x + 3 * f.scale - s, foot}, w, f.legs.at(0.55));
    disc(c, x - 3 * f.scale + s, foot + 0.5, 2.2 * f.scale, 1.4 * f.scale, kWood.at(0.1));
    disc(c, x + 3 * f.scale - s, foot + 0.5, 2.2 * f.scale, 1.4 * f.scale, kWood.at(0.15));
}

// Draws the carried item relative to the hand. On frame 2, lift = -4 raises the tip of the
// swinging weapons; the staff rises by half that, and the sword's guard, the bow and the scythe do
// not move.
void weapon(Canvas& c, const Figure& f, Point hand, int frame) {
    const double s = f.scale;
    const double lift = frame == 2 ? -4 : 0;
    switch (f.weapon) {
    case Weapon::Sword:
        line(c, {hand.x, hand.y}, {hand.x + 6 * s, hand.y - 11 * s + lift}, 2, kGrey.at(0.85));
        line(c, {hand.x - 2, hand.y + 1}, {hand.x + 2, hand.y - 1}, 1.5, kGold.at(0.6));
        break;
    case Weapon::Axe:
        line(c, hand, {hand.x + 4 * s, hand.y - 12 * s + lift}, 2, kWood.at(0.4));
        fillEllipse(c, hand.x + 6 * s, hand.y - 10 * s + lift, 3.5 * s, 4 * s,
                    [&](double nx, double ny) { return kGrey.at(ballLight(nx, ny) * 0.9 + 0.1); });
        break;
    case Weapon::Club:
        line(c, hand, {hand.x + 5 * s, hand.y - 12 * s + lift}, 3.5 * s, kWood.at(0.35));
        ball(c, hand.x + 5.5 * s, hand.y - 12 * s + lift, 3 * s, 3 * s, kWood);
        break;
    case Weapon::Bow:
        // The bow is a parabola two pixels wide: x drops by 0.09 * i * i * s, so its tips at i =
        // +-6 sit 3.24 * s left of the middle, which lies at hand.x + 3s.
        for (int i = -6; i <= 6; ++i) {
            double y = hand.y + i * s;
            double x = hand.x + 3 * s - 0.09 * i * i * s;
            c.put(static_cast<int>(x), static_cast<int>(y), kWood.at(0.6));
            c.put(static_cast<int>(x) + 1, static_cast<int>(y), kWood.at(0.3));
        }
        // The string runs straight between the bow's tips, 2.4 * s left of the hand.
        line(c, {hand.x - 2.4 * s, hand.y - 6 * s}, {hand.x - 2.4 * s, hand.y + 6 * s}, 1,
             kGrey.at(0.9));
        break;
    case Weapon::Staff:
        line(c, {hand.x, hand.y + 6 * s}, {hand.x + 2 * s, hand.y - 14 * s}, 2, kWood.at(0.5));
        ball(c, hand.x + 2 * s, hand.y - 15 * s + lift / 2, 2.6 * s, 2.6 * s, kMagic);
        break;
    case Weapon::Pick:
        line(c, hand, {hand.x + 3 * s, hand.y - 10 * s + lift}, 2, kWood.at(0.5));
        line(c, {hand.x - 2 * s, hand.y - 9 * s + lift}, {hand.x + 8 * s, hand.y - 11 * s + lift},
             2, kGrey.at(0.7));
        break;
    case Weapon::Scythe:
        line(c, {hand.x, hand.y + 5 * s}, {hand.x + 2 * s, hand.y - 14 * s}, 2, kGrey.at(0.3));
        line(c, {hand.x + 2 * s, hand.y - 14 * s}, {hand.x + 10 * s, hand.y - 10 * s}, 2,
             kGrey.at(0.8));
        break;
    case Weapon::Barrel:
        box(c, hand.x - 1, hand.y - 5 * s, hand.x + 7 * s, hand.y + 4 * s, kWood);
        line(c, {hand.x - 1, hand.y - 1}, {hand.x + 7 * s, hand.y - 1}, 1, kGrey.at(0.3));
        line(c, {hand.x + 4 * s, hand.y - 7 * s}, {hand.x + 5 * s, hand.y - 5 * s}, 1,
             kGold.at(0.9));
        break;
    case Weapon::Sack:
        ball(c, hand.x + 3 * s, hand.y - 2 * s, 4 * s, 4.5 * s, kStraw);
        break;
    case Weapon::None:
        break;
    }
}

// The head radius follows the figure's scale: 3.6 * 1.35 = 4.86 pixels for a figure of scale 1
// after paintFigure's enlargement.
void head(Canvas& c, const Figure& f, double x, double y) {
    const double s = f.scale;
    double r = 3.6 * s;
    ball(c, x, y, r, r, f.skin);
    switch (f.hat) {
    case Hat::Helmet:
        // Only the upper part of the ellipse (ny < 0.1) gets the helmet's grey, and the ellipse is
        // widened by 0.6 so the rim stands out from the head.
        fillEllipse(c, x, y - 1, r + 0.6, r, [&](double nx, double ny) {
            return ny < 0.1 ? kGrey.at(ballLight(nx, ny)) : 0;
        });
        c.put(static_cast<int>(x + r - 1), static_cast<int>(y), kGrey.at(0.9));
        break;
    case Hat::Hood:
        // Cloth covers the back (nx < 0.35) and top (ny < -0.35) of the head; the front lower
        // quarter stays skin, which leaves the face showing.
        fillEllipse(c, x - 0.5, y - 0.5, r + 1, r + 1, [&](double nx, double ny) {
            return nx < 0.35 || ny < -0.35 ? f.cloth.at(ballLight(nx, ny)) : f.skin.at(0.5);
        });
        break;
    case Hat::Horns:
        line(c, {x - r, y - 1}, {x - r - 2, y - r - 2}, 1.6, kStraw.at(0.9));
        line(c, {x + r, y - 1}, {x + r + 2, y - r - 2}, 1.6, kStraw.at(0.9));
        c.put(static_cast<int>(x + 1), static_cast<int>(y - 1), kGold.at(0.9));
        c.put(static_cast<int>(x + 3), static_cast<int>(y - 1), kGold.at(0.9));
        break;
    case Hat::Skull:
        ball(c, x, y, r, r, kGrey);
        c.put(static_cast<int>(x), static_cast<int>(y), kInk);
        c.put(static_cast<int>(x + 2), static_cast<int>(y), kInk);
        break;
    case Hat::Bare:
        // With no hat, the head gets two ink eyes on the side it faces.
        c.put(static_cast<int>(x + 1), static_cast<int>(y - 0.5), kInk);
        c.put(static_cast<int>(x + 2.6), static_cast<int>(y - 0.5), kInk);
        break;
    }
}

// Paints the rider above a horse with the seat line as the base. The cape goes in before the head
// so the head covers it, and the hand sits 4 * s right of the body.
void rider(Canvas& c, const Figure& f, double x, double seat, int frame) {
    const double s = f.scale;
    ball(c, x, seat - 5 * s, 4.2 * s * f.bulk, 6 * s, f.cloth);
    if (f.cape)
        polygon(c, {{x - 4 * s, seat - 9 * s}, {x - 9 * s, seat + 2 * s}, {x - 2 * s, seat}},
                kTeam.at(0.4));
    head(c, f, x + 0.5, seat - 13 * s);
    weapon(c, f, {x + 4 * s, seat - 5 * s}, frame);
    if (f.shield)
        ball(c, x - 4 * s, seat - 4 * s, 3.5 * s, 4.2 * s, kTeam);
}

} // namespace

// Works on a copy so the caller's figure keeps its own scale.
void paintFigure(Canvas& c, const Figure& figure, int frame) {
    // Painted a third larger than the proportions above, to read at full map scale.
    Figure f = figure;
    f.scale *= 1.35;
    const double s = f.scale;
    if (f.mount != Mount::None) {
        Ramp horse = f.mount == Mount::DarkHorse ? Ramp{1, 6} : kGrey;
        // The horse's body bobs up one pixel on odd frames, and the rider moves with it.
        double y = 42, bob = frame % 2 ? -1 : 0;
        shadow(c, kMid, 54, 16, 4, kShade);
        for (int i = 0; i < 4; ++i) {
            // Even-numbered legs swing one way and odd-numbered legs the other. For example, frame
            // 1 puts the feet at x = 25, 35, 37, 47 against hips at 27, 33, 39, 45.
            double x = kMid - 9 + i * 6 + (i % 2 ? kStep[frame] : -kStep[frame]);
            line(c, {kMid - 9 + i * 6, y + 2}, {x, 53}, 2.6, horse.at(i < 2 ? 0.3 : 0.5));
        }
        // The body, neck, head and tail follow in that order, all offset by the bob.
        ball(c, kMid, y + bob, 13, 6.5, horse);
        line(c, {kMid + 10, y - 2 + bob}, {kMid + 15, y - 9 + bob}, 5, horse.at(0.55));
        ball(c, kMid + 17, y - 10 + bob, 4.5, 3, horse);
        line(c, {kMid - 12, y - 1 + bob}, {kMid - 17, y + 7}, 2.4, horse.at(0.15));
        // Team-coloured saddle cloth.
        fillEllipse(c, kMid - 1, y + 1 + bob, 6, 5.5,
                    [&](double nx, double ny) { return kTeam.at(ballLight(nx, ny)); });
        // The rider comes last so it covers the saddle cloth.
        rider(c, f, kMid - 1, y - 3 + bob, frame);
        return;
    }
    // Feet drop two pixels per unit of scale above 1. For a figure of scale 1 (s = 1.35), foot =
    // 54.7 and hip = 54.7 - 12.15 = 42.55.
    const double foot = 54 + 2 * (s - 1), hip = foot - 9 * s;
    shadow(c, kMid, foot + 1, 8 * s * f.bulk, 3 * s, kShade);
    legs(c, f, kMid, hip, foot, frame);
    if (f.cape)
        polygon(
            c, {{kMid - 3 * s, hip - 11 * s}, {kMid - 9 * s, hip + 3 * s}, {kMid + 1, hip + 1 * s}},
            kTeam.at(0.35));
    // Torso in the owner's colour, belt and arms.
    ball(c, kMid, hip - 5 * s, 5.2 * s * f.bulk, 7 * s, f.teamTorso ? kTeam : f.cloth);
    // The belt spans the torso's width, so it widens with bulk.
    line(c, {kMid - 4.5 * s * f.bulk, hip - 1.5 * s}, {kMid + 4.5 * s * f.bulk, hip - 1.5 * s}, 1.5,
         kWood.at(0.2));
    if (f.robe)
        polygon(c,
                {{kMid - 5 * s, hip - 4 * s},
                 {kMid + 5 * s, hip - 4 * s},
                 {kMid + 7 * s, foot},
                 {kMid - 7 * s, foot}},
                kTeam.at(0.5));
    // The hand is placed before the arm is drawn because the weapon is held at the same point.
    Point hand{kMid + 6 * s * f.bulk, hip - 4 * s};
    line(c, {kMid + 4 * s * f.bulk, hip - 9 * s}, hand, 2.6 * s, f.skin.at(0.5));
    ball(c, kMid + 5.5 * s * f.bulk, hip - 9.5 * s, 2.4 * s, 2.2 * s, f.pads);
    head(c, f, kMid + 0.5, hip - 15 * s);
    // A second head is drawn behind and to the left of the first.
    if (f.twoHeads)
        head(c, f, kMid - 5 * s, hip - 14 * s);
    weapon(c, f, hand, frame);
    // The rim of the shield, where nx * nx + ny * ny > 0.55, is grey and the inner field is in the
    // team colour.
    if (f.shield) {
        fillEllipse(c, kMid - 5.5 * s, hip - 6 * s, 3.8 * s, 4.8 * s, [&](double nx, double ny) {
            return nx * nx + ny * ny > 0.55 ? kGrey.at(0.6) : kTeam.at(ballLight(nx, ny));
        });
    }
}

} // namespace vornart
