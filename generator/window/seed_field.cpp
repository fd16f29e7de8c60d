/*
 * Shows the seed of the current map and a Keep seed box tied to the document's hold-pattern state.
 * Clicks on the box go straight to setHoldPattern. The document's mapChanged and checkBoxesChanged
 * signals redraw both widgets from doc_.state(), so the field follows the document and keeps no
 * copy of its own.
 */
#include "generator/window/seed_field.h"

#include "generator/window/forgemap_doc.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace forgemap {

CSeedField::CSeedField(CForgemapDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Seed")));
    seed_ = new QLineEdit;
    seed_->setObjectName("seedField");
    seed_->setReadOnly(true);
    seed_->setToolTip(tr("The seed the map was generated from: Generate From Seed with it "
                         "and the same settings makes it again, without later edits"));
    // Room for the largest seed, 4294967295.
    seed_->setMinimumWidth(seed_->fontMetrics().horizontalAdvance("4294967295") + 12);
    row->addWidget(seed_, 1);
    keepSeed_ = new QCheckBox(tr("Keep seed"));
    keepSeed_->setObjectName("keepSeed");
    keepSeed_->setToolTip(tr("Hold Pattern: Generate makes the same map again, with the "
                             "sliders as they stand"));
    // clicked fires only on user clicks, so setChecked in showKeepSeed does not send the state
    // back to the document.
    connect(keepSeed_, &QCheckBox::clicked, &doc_, &CForgemapDoc::setHoldPattern);
    row->addWidget(keepSeed_);

    connect(&doc_, &CForgemapDoc::mapChanged, this, &CSeedField::showSeed);
    connect(&doc_, &CForgemapDoc::checkBoxesChanged, this, &CSeedField::showKeepSeed);
    showSeed();
    showKeepSeed();
}

void CSeedField::showSeed() {
    const std::optional<std::uint32_t> seed = doc_.state().mapSeed;
    // A map with no seed shows an empty field.
    seed_->setText(seed ? QString::number(*seed) : QString());
}

void CSeedField::showKeepSeed() {
    keepSeed_->setChecked(doc_.state().holdPattern);
    // The box is greyed whenever the document says hold pattern cannot be used, whatever its
    // checked state.
    keepSeed_->setEnabled(doc_.holdPatternEnabled());
}

} // namespace forgemap
