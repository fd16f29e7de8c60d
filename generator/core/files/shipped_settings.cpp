/*
 * Builds the preset settings records in code. shippedSettings sets values on a default-constructed
 * record, and each preset copies another one and overrides a few fields: land and islands start
 * from the shipped settings, rivers from land. Fields a function leaves unset keep what the record
 * it started from holds.
 */
#include "generator/core/files/shipped_settings.h"

namespace forgemap {

GeneratorSettings shippedSettings() {
    GeneratorSettings settings;
    settings.waterOrDirtQuantity = 45;
    settings.waterOrDirtDensity = 700;
    settings.grassQuantity = 60;
    settings.grassDensity = 600;
    settings.forestQuantity = 45;
    settings.forestDensity = 500;
    settings.rockQuantity = 20;
    settings.rockDensity = 300;
    settings.goldMineCount = 8;
    settings.oilPatchCount = 6;
    settings.goldAmountStep = 40;
    settings.oilAmountStep = 40;
    settings.fillerTilesLevel = 3;
    settings.crittersLevel = 1;
    settings.playerRace[1] = 1; // player 2 plays the Orcs
    return settings;
}

GeneratorSettings landSettings() {
    GeneratorSettings settings = shippedSettings();
    settings.dirtBase = 1;
    settings.waterOrDirtQuantity = 4;
    settings.waterOrDirtDensity = 4500;
    settings.forestQuantity = 60;
    settings.forestDensity = 800;
    return settings;
}

GeneratorSettings islandsSettings() {
    GeneratorSettings settings = shippedSettings();
    // The dirt base and both water sliders are set to 0 here, not inherited.
    settings.dirtBase = 0;
    settings.waterOrDirtQuantity = 0;
    settings.waterOrDirtDensity = 0;
    settings.forestQuantity = 40;
    settings.forestDensity = 400;
    settings.rockQuantity = 10;
    settings.rockDensity = 200;
    settings.goldMineCount = 8;
    settings.oilPatchCount = 4;
    return settings;
}

GeneratorSettings riversSettings() {
    // Starting from land keeps its dirt base of 1 and its other values; only water and forest
    // change.
    GeneratorSettings settings = landSettings();
    settings.waterOrDirtQuantity = 2;
    settings.waterOrDirtDensity = 300;
    settings.forestQuantity = 45;
    settings.forestDensity = 600;
    return settings;
}

} // namespace forgemap
