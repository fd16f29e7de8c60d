#pragma once

#include "generator/core/model/generator_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

namespace forgemap {

// The fields "Terrain Cosmetics" edits.
struct CosmeticsProperties {
    std::int32_t fillerTilesLevel = 3;
    std::int32_t crittersLevel = 0;
    std::int32_t spotterCritters = 0;
    std::int32_t keepNormalCritters = 0;

    static CosmeticsProperties of(const GeneratorSettings& settings);
    void applyTo(GeneratorSettings& settings) const;
};

// What the dialog's action buttons ask of the map after it closes.
enum class CosmeticsAction { None, GenerateCritters, ApplyFillerTiles, ApplySpotters };

// "Terrain Cosmetics": filler tiles, critters and spotter critters on a working copy, with
// three buttons that take the values and close the dialog with an action for the map.
class CTerrainCosmeticsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CTerrainCosmeticsDlg(const CosmeticsProperties& properties, QWidget* parent = nullptr);
    CosmeticsProperties properties() const;
    CosmeticsAction action() const { return action_; }

private:
    void finishWith(CosmeticsAction action);
    void spotterClicked();

    QButtonGroup* filler_;
    QButtonGroup* critters_;
    QCheckBox* spotter_;
    QCheckBox* keepNormal_;
    QPushButton* applySpotters_;
    std::int32_t keepNormalCritters_;
    CosmeticsAction action_ = CosmeticsAction::None;
};

} // namespace forgemap
