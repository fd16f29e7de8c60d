#pragma once

// Painters of the individual sprites, shared between the sprite files.

#include "art_kit.h"
#include "palette.h"

namespace vornart {

enum class Weapon { None, Sword, Axe, Club, Bow, Staff, Pick, Scythe, Barrel, Sack };
enum class Hat { Bare, Helmet, Hood, Horns, Skull };
enum class Mount { None, Horse, DarkHorse };

// A person, orc or creature on foot or on horseback, facing right.
struct Figure {
    Ramp skin = kSkin;
    Ramp cloth = kTeam;
    Ramp legs = kWood;
    Ramp pads = kGrey;
    Weapon weapon = Weapon::None;
    Hat hat = Hat::Bare;
    Mount mount = Mount::None;
    double scale = 1;
    double bulk = 1;
    bool shield = false;
    bool cape = false;
    bool robe = false;
    bool teamTorso = true;
    bool twoHeads = false;
};

// Frames are 72 x 72 with the unit's middle at (36, 36).
void paintFigure(Canvas& c, const Figure& f, int frame);

enum class Craft {
    Ballista,
    Catapult,
    Tanker,
    Transport,
    Destroyer,
    Battleship,
    Juggernaut,
    Submarine,
    Turtle,
    FlyingMachine,
    Zeppelin,
    Gryphon,
    Dragon,
    Eye,
    Daemon,
    Sheep
};
void paintCraft(Canvas& c, Craft craft, bool orc, int frame);

enum class Building {
    Farm,
    PigFarm,
    Barracks,
    Church,
    Altar,
    ScoutTower,
    Stables,
    OgreMound,
    Inventor,
    Alchemist,
    Aviary,
    Roost,
    Shipyard,
    Hall,
    LumberMill,
    Foundry,
    MageTower,
    Temple,
    Blacksmith,
    Refinery,
    OilWell,
    Keep,
    Castle,
    GoldMine,
    OilPatch,
    Start,
    GuardTower,
    CannonTower,
    Circle,
    Portal,
    Runestone
};

// A building on its footprint of `tiles` x `tiles` tiles; frame 0 finished, later frames
// under construction or at work.
void paintBuilding(Canvas& c, Building b, bool orc, int tiles, int frame);

} // namespace vornart
