#pragma once

#include "common/message_dialog.h"
#include "generator/core/model/generator_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace forgemap {

// The fields "Map Generation Properties" edits.
struct MapProperties {
    std::int32_t mapSizeIndex = 0;
    std::int32_t playerCountIndex = 0;
    std::int32_t terrainTypeIndex = Era::Forest;
    std::int32_t dirtBase = 0;
    std::int32_t symmetric = 0;
    std::string description;
    // Not a field of the settings files; the window keeps it in its own settings.
    SymmetryKind symmetryKind = SymmetryKind::Standard;
    // Choices of the generation too, kept by the window.
    bool deepWater = false;
    bool darkGround = false;
    Landform landform = Landform::Standard;
    bool cleanLand = false;

    static MapProperties of(const GeneratorSettings& settings);
    void applyTo(GeneratorSettings& settings) const;
};

// "Map Generation Properties": size, era, players, symmetry and its kind, base, deep water,
// dark ground, landform, clean land and description on a working copy. OK refuses a symmetrical map
// that its player count cannot mirror, or a kind of symmetry made for other player counts.
class CMapPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    CMapPropertiesDlg(const MapProperties& properties, pud::MessageDialog& messages,
                      QWidget* parent = nullptr);
    MapProperties properties() const;

    void accept() override;

private:
    pud::MessageDialog& messages_;
    QButtonGroup* size_;
    QButtonGroup* era_;
    QButtonGroup* players_;
    QCheckBox* symmetric_;
    QComboBox* symmetryKind_;
    QCheckBox* dirtBase_;
    QCheckBox* deepWater_;
    QCheckBox* darkGround_;
    QComboBox* landform_;
    QCheckBox* cleanLand_;
    QLineEdit* description_;
};

} // namespace forgemap
