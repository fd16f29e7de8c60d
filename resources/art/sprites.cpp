/*
 * Paints the sprite sheets of the sprite table as unpacked canvases. paintSheet picks a painter
 * from the entry number: entries below kFirstBuilding become four 72 x 72 unit frames, later
 * entries come from the kBuildings table, and three extra entries give craters, flames and
 * buttons. sheetOwner says which entries own a sheet. iconSheet uses both to shrink each owner's
 * first frame into a button.
 */
#include "sprites.h"

#include "unit_art.h"

namespace vornart {

namespace {

// Building entries start here. With kBuildings' 45 rows they cover 0x3A to 0x66, the same upper
// bound sheetOwner uses.
constexpr int kFirstBuilding = 0x3A;
constexpr int kCraterSheet = 0x70, kFlameSheet = 0x71, kIconSheet = 0x72;

// A building's art: the orc flag, its square size in 32-pixel tiles and the number of frames to
// paint.
struct BuildingKind {
    Building building;
    bool orc;
    int tiles;
    int frames;
};

// Row n is entry kFirstBuilding + n, so inserting a row renumbers every building after it.
constexpr BuildingKind kBuildings[] = {
    {Building::Farm, false, 2, 2},        {Building::PigFarm, true, 2, 2},
    {Building::Barracks, false, 3, 2},    {Building::Barracks, true, 3, 2},
    {Building::Church, false, 3, 2},      {Building::Altar, true, 3, 2},
    {Building::ScoutTower, false, 2, 2},  {Building::ScoutTower, true, 2, 2},
    {Building::Stables, false, 3, 2},     {Building::OgreMound, true, 3, 2},
    {Building::Inventor, false, 3, 2},    {Building::Alchemist, true, 3, 2},
    {Building::Aviary, false, 3, 2},      {Building::Roost, true, 3, 2},
    {Building::Shipyard, false, 3, 2},    {Building::Shipyard, true, 3, 2},
    {Building::Hall, false, 4, 2},        {Building::Hall, true, 4, 2},
    {Building::LumberMill, false, 3, 2},  {Building::LumberMill, true, 3, 2},
    {Building::Foundry, false, 3, 2},     {Building::Foundry, true, 3, 2},
    {Building::MageTower, false, 3, 2},   {Building::Temple, true, 3, 2},
    {Building::Blacksmith, false, 3, 2},  {Building::Blacksmith, true, 3, 2},
    {Building::Refinery, false, 3, 2},    {Building::Refinery, true, 3, 2},
    {Building::OilWell, false, 3, 3},     {Building::OilWell, true, 3, 3},
    {Building::Keep, false, 4, 2},        {Building::Keep, true, 4, 2},
    {Building::Castle, false, 4, 2},      {Building::Castle, true, 4, 2},
    {Building::GoldMine, false, 3, 2},    {Building::OilPatch, false, 2, 1},
    {Building::Start, false, 1, 1},       {Building::Start, true, 1, 1},
    {Building::GuardTower, false, 2, 2},  {Building::GuardTower, true, 2, 2},
    {Building::CannonTower, false, 2, 2}, {Building::CannonTower, true, 2, 2},
    {Building::Circle, false, 2, 1},      {Building::Portal, false, 4, 1},
    {Building::Runestone, false, 2, 1},
};

// Starts from a default Figure and overrides only the parts listed for each type. Any type not in
// the switch gets the defaults unchanged.
Figure figureOf(int type) {
    Figure f;
    switch (type) {
    case 0x00: // footman
        f.weapon = Weapon::Sword, f.hat = Hat::Helmet, f.shield = true, f.legs = kGrey;
        break;
    case 0x01: // grunt
        f.skin = kOrcSkin, f.weapon = Weapon::Axe, f.hat = Hat::Horns, f.bulk = 1.25, f.scale = 1.1;
        f.legs = kWood;
        break;
    case 0x02: // peasant
        // Workers wear the owner's colour on the tunic and a straw hat, so they read at a glance.
        f.weapon = Weapon::Pick, f.hat = Hat::Hood, f.cloth = kStraw, f.pads = kTeam;
        break;
    case 0x03: // peon
        f.skin = kOrcSkin, f.weapon = Weapon::Sack, f.cloth = kWood, f.pads = kTeam, f.bulk = 1.1;
        break;
    case 0x06: // knight
        f.weapon = Weapon::Sword, f.hat = Hat::Helmet, f.shield = true, f.mount = Mount::Horse,
        f.cloth = kGrey;
        break;
    case 0x07: // ogre
        f.skin = kOrcSkin, f.weapon = Weapon::Club, f.scale = 1.3, f.bulk = 1.3, f.twoHeads = true;
        f.cloth = kTeam;
        break;
    case 0x08: // archer
        f.weapon = Weapon::Bow, f.hat = Hat::Hood, f.cloth = kLeaf, f.cape = true, f.legs = kLeaf;
        break;
    case 0x09: // axethrower
        f.skin = Ramp{200, 8}, f.weapon = Weapon::Axe, f.hat = Hat::Bare, f.legs = kWood;
        break;
    case 0x0A: // mage
        f.weapon = Weapon::Staff, f.hat = Hat::Hood, f.robe = true, f.cloth = kMagic,
        f.teamTorso = false;
        break;
    case 0x0B: // death knight
        f.weapon = Weapon::Scythe, f.hat = Hat::Skull, f.mount = Mount::DarkHorse, f.cloth = kMagic;
        f.cape = true;
        break;
    case 0x0E: // demolition squad
        f.weapon = Weapon::Barrel, f.hat = Hat::Helmet, f.scale = 0.85, f.bulk = 1.3;
        break;
    case 0x0F: // goblin sapper
        f.skin = kOrcSkin, f.weapon = Weapon::Barrel, f.scale = 0.8;
        break;
    case 0x37: // skeleton
        f.skin = kGrey, f.hat = Hat::Skull, f.weapon = Weapon::Sword, f.legs = kGrey,
        f.teamTorso = false;
        f.cloth = kGrey, f.bulk = 0.7, f.shield = true;
        break;
    }
    return f;
}

// Each listed craft type goes to paintCraft with its own boolean. Every other type below
// kFirstBuilding is drawn as a figure.
Sheet mobileSheet(int type) {
    Sheet s{72, 72, {}};
    for (int frame = 0; frame < 4; ++frame) {
        Canvas c(72, 72);
        switch (type) {
        case 0x04:
            paintCraft(c, Craft::Ballista, false, frame);
            break;
        case 0x05:
            paintCraft(c, Craft::Catapult, true, frame);
            break;
        case 0x16:
            paintCraft(c, Craft::Gryphon, false, frame);
            break;
        case 0x1A:
            paintCraft(c, Craft::Tanker, false, frame);
            break;
        case 0x1B:
            paintCraft(c, Craft::Tanker, true, frame);
            break;
        case 0x1C:
            paintCraft(c, Craft::Transport, false, frame);
            break;
        case 0x1D:
            paintCraft(c, Craft::Transport, true, frame);
            break;
        case 0x1E:
            paintCraft(c, Craft::Destroyer, false, frame);
            break;
        case 0x1F:
            paintCraft(c, Craft::Destroyer, true, frame);
            break;
        case 0x20:
            paintCraft(c, Craft::Battleship, false, frame);
            break;
        case 0x21:
            paintCraft(c, Craft::Juggernaut, true, frame);
            break;
        case 0x23:
            paintCraft(c, Craft::Dragon, true, frame);
            break;
        case 0x26:
            paintCraft(c, Craft::Submarine, false, frame);
            break;
        case 0x27:
            paintCraft(c, Craft::Turtle, true, frame);
            break;
        case 0x28:
            paintCraft(c, Craft::FlyingMachine, false, frame);
            break;
        case 0x29:
            paintCraft(c, Craft::Zeppelin, true, frame);
            break;
        case 0x2D:
            paintCraft(c, Craft::Eye, true, frame);
            break;
        case 0x38:
            paintCraft(c, Craft::Daemon, true, frame);
            break;
        case 0x39:
            paintCraft(c, Craft::Sheep, false, frame);
            break;
        default:
            paintFigure(c, figureOf(type), frame);
            break;
        }
        // Every unit frame gets an ink outline; the crater, flame and icon sheets skip this step.
        outline(c, kInk);
        s.frames.push_back(std::move(c));
    }
    return s;
}

// Frames are 32 pixels per tile, so the 4-tile Hall gives two 128 x 128 frames. The entry must lie
// in 0x3A..0x66, since it indexes kBuildings directly.
Sheet buildingSheet(int type) {
    const BuildingKind& k = kBuildings[type - kFirstBuilding];
    Sheet s{32 * k.tiles, 32 * k.tiles, {}};
    for (int frame = 0; frame < k.frames; ++frame) {
        Canvas c(s.frameWidth, s.frameHeight);
        paintBuilding(c, k.building, k.orc, k.tiles, frame);
        outline(c, kInk);
        s.frames.push_back(std::move(c));
    }
    return s;
}

// Scorched ground in three sizes.
Sheet craterSheet() {
    Sheet s{32, 32, {}};
    for (int f = 0; f < 3; ++f) {
        Canvas c(32, 32);
        // Radii are 6, 10 and 14 across and 0.7 of that tall, so the largest frame holds a 14 x
        // 9.8 ellipse around (16, 17).
        double r = 6 + 4 * f;
        fillEllipse(c, 16, 17, r, r * 0.7, [&](double nx, double ny) {
            double d = nx * nx + ny * ny;
            bool speck = unitHash(77, static_cast<std::uint32_t>((nx + 2) * 40),
                                  static_cast<std::uint32_t>((ny + 2) * 40)) > 0.45;
            // Past d = 0.6 only hashed specks stay, which ragged the rim. Inside, the grey
            // brightens from 0.05 at the centre to 0.25 at d = 1.
            return d > 0.6 && !speck ? 0 : kGrey.at(0.05 + 0.2 * d);
        });
        s.frames.push_back(std::move(c));
    }
    return s;
}

Sheet flameSheet() {
    Sheet s{32, 32, {}};
    for (int f = 0; f < 4; ++f) {
        Canvas c(32, 32);
        for (int k = 0; k < 3; ++k) {
            // The tip leans 1.5 pixels by the parity of f + k, so neighbouring tongues lean apart
            // and each flips every frame. Its height cycles through y = 8, 11 and 14.
            double x = 10 + 6 * k, sway = (f + k) % 2 ? 1.5 : -1.5;
            fillPolygon(c, {{x - 4, 28}, {x + sway, 8.0 + 3 * ((f + k) % 3)}, {x + 4, 28}},
                        [&](int, int py) { return kGold.at(0.2 + 0.8 * (py - 8) / 20.0); });
        }
        s.frames.push_back(std::move(c));
    }
    return s;
}

// Buttons: a bevelled frame around a small picture of the unit, or an emblem.
Sheet iconSheet() {
    Sheet s{46, 38, {}};
    for (int i = 0; i < 196; ++i) {
        Canvas c(46, 38);
        // Bevel: a light 2-pixel rim on the left and top, a dark one on the right and bottom.
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 46; ++x)
                c.put(x, y,
                      x < 2 || y < 2 ? kGrey.at(0.85)
                                     : (x > 43 || y > 35 ? kGrey.at(0.25) : kGrey.at(0.12)));
        // Indexes below 0x67 take the picture of the entry whose sheet they share. Higher indexes
        // and entries without a sheet get an emblem.
        int owner =
            i < kFirstBuilding + static_cast<int>(std::size(kBuildings)) ? sheetOwner(i) : -1;
        if (owner >= 0) {
            Sheet unit = paintSheet(owner);
            const Canvas& f = unit.frames[0];
            // The scale fits the 40 x 32 picture box to the frame, and units zoom in by 0.6. A 72
            // x 72 unit gives max(1.8, 2.25) x 0.6 = 1.35, so it samples a 54 x 43 block around
            // the centre.
            double scale =
                std::max(f.width / 40.0, f.height / 32.0) * (owner < kFirstBuilding ? 0.6 : 1.0);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 40; ++x) {
                    int sx = static_cast<int>(f.width / 2 + (x - 20) * scale);
                    int sy = static_cast<int>(f.height / 2 + (y - 16) * scale);
                    // Colour 0 is not copied, so the bevel's inside shows around the picture.
                    if (std::uint8_t p = f.get(sx, sy))
                        c.put(3 + x, 3 + y, p);
                }
            }
        } else {
            // The ramp follows i % 3, and the slash's ends shift with i % 5 and i % 4. For
            // example, i = 103 gets a gold ball and a slash from x = 20 to x = 26.
            Ramp r = i % 3 == 0 ? kMagic : (i % 3 == 1 ? kGold : kRoof);
            ball(c, 23, 19, 9, 9, r);
            line(c, {23 - 6.0 + i % 5, 13}, {23 + 6.0 - i % 4, 25}, 2, kInk);
        }
        s.frames.push_back(std::move(c));
    }
    return s;
}

} // namespace

// kShared is checked first, so 0x19 resolves to 0x01. Every owner listed there maps to itself, so
// one lookup is enough. Other entries up to 0x66 own themselves except five gaps, as do
// 0x70..0x72; 0x67..0x6F and entries above 0x72 give -1.
int sheetOwner(int entry) {
    struct Share {
        int entry, owner;
    };
    constexpr Share kShared[] = {
        {0x2E, 0x00}, {0x19, 0x01}, {0x2F, 0x01}, {0x10, 0x02}, {0x11, 0x03}, {0x0C, 0x06},
        {0x2C, 0x06}, {0x32, 0x06}, {0x34, 0x06}, {0x0D, 0x07}, {0x17, 0x07}, {0x31, 0x07},
        {0x12, 0x08}, {0x14, 0x08}, {0x13, 0x09}, {0x35, 0x09}, {0x18, 0x0A}, {0x15, 0x0B},
        {0x33, 0x0B}, {0x2A, 0x16}, {0x2B, 0x23},
    };
    for (const Share& s : kShared) {
        if (s.entry == entry)
            return s.owner;
    }
    bool unit = entry <= 0x66 && entry != 0x22 && entry != 0x24 && entry != 0x25 && entry != 0x30 &&
                entry != 0x36;
    bool extra = entry >= kCraterSheet && entry <= kIconSheet;
    return unit || extra ? entry : -1;
}

// Expects an entry that sheetOwner maps to itself. The extra sheets are tested before the
// kFirstBuilding split, which would otherwise send them to the building table.
Sheet paintSheet(int entry) {
    if (entry == kCraterSheet)
        return craterSheet();
    if (entry == kFlameSheet)
        return flameSheet();
    if (entry == kIconSheet)
        return iconSheet();
    return entry < kFirstBuilding ? mobileSheet(entry) : buildingSheet(entry);
}

} // namespace vornart
