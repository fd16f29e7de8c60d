/*
 * Shows the map picture scaled to the free area, with transform buttons, a terrain era group and a
 * description field, all bound to one RotamapDocument. User edits go to the document, and the
 * document's changed signal comes back to refill the controls and repaint the picture. Because of
 * that round trip, fillControls avoids overwriting a field the user is typing in.
 */
#include "transformer/window/pud_view.h"

#include "transformer/window/map_image.h"
#include "transformer/window/rotamap_document.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace rotamap {

namespace {
// This is both the minimum side of the picture area and the width of the description field, so the
// two line up.
constexpr int kPictureSide = 256;
constexpr int kMargin = 10;
} // namespace

CPudView::CPudView(RotamapDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), terrainEras_(new QButtonGroup(this)),
      description_(new QLineEdit(this)), pictureArea_(new QWidget(this)) {
    auto* controls = new QVBoxLayout;
    // The form's own captions, shorter than the menu's.
    const std::pair<const char*, Transform> buttons[] = {{"Rotate", Transform::Rotate90},
                                                         {"Rotate180", Transform::Rotate180},
                                                         {"Rotate270", Transform::Rotate270},
                                                         {"Flip X", Transform::FlipX},
                                                         {"Flip Y", Transform::FlipY}};
    for (const auto& [text, transform] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(text));
        connect(button, &QPushButton::clicked, this,
                [this, t = transform] { document_.transform(t); });
        controls->addWidget(button);
    }
    auto* terrain = new QGroupBox(QStringLiteral("Pud terrain"), this);
    auto* terrainLayout = new QVBoxLayout(terrain);
    const char* eraNames[] = {"Forest", "Winter", "Wasteland", "Swamp"};
    // Each radio's id is its era index from 0 to 3, and idClicked passes that index straight to
    // setTerrainEra.
    for (int era = 0; era < 4; ++era) {
        auto* radio = new QRadioButton(QString::fromLatin1(eraNames[era]), terrain);
        terrainEras_->addButton(radio, era);
        terrainLayout->addWidget(radio);
    }
    controls->addWidget(terrain);
    controls->addStretch();

    // The length limit comes from the document core, so the field cannot hold more than the file
    // can store.
    description_->setMaxLength(static_cast<int>(CRotamapDoc::kDescriptionLimit));
    // The file holds one Latin-1 byte a character: other characters are refused as typed.
    description_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x{0020}-\\x{00FF}]*")), description_));
    description_->setToolTip(QStringLiteral("Latin-1 characters only, at most 30"));
    description_->setFixedWidth(kPictureSide);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Pud Description"), this));
    bottom->addWidget(description_);

    bottom->addStretch();
    auto* buttonColumn = new QWidget(this);
    buttonColumn->setLayout(controls);
    buttonColumn->setFixedWidth(150);
    pictureArea_->setMinimumSize(kPictureSide, kPictureSide);
    pictureArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* top = new QHBoxLayout;
    top->addWidget(pictureArea_, 1);
    top->addWidget(buttonColumn, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    fillControls();
    connect(terrainEras_, &QButtonGroup::idClicked, this,
            [this](int era) { document_.setTerrainEra(era); });
    connect(description_, &QLineEdit::textEdited, this,
            [this](const QString& text) { document_.setDescription(text); });
    // Only the picture area is repainted, because the controls refill themselves.
    connect(&document_, &RotamapDocument::changed, this, [this] {
        fillControls();
        update(pictureArea_->geometry());
    });
}

void CPudView::fillControls() {
    const CRotamapDoc& doc = document_.core();
    // The era from the document selects the radio whose id matches it.
    terrainEras_->button(doc.GetTerrainEra())->setChecked(true);
    auto description = const_cast<CRotamapDoc&>(doc).GetDescription();
    // qstrnlen stops at the first zero byte or at the buffer size. A description that fills every
    // byte with no terminator is therefore still read whole.
    const QString text = QString::fromLatin1(
        description.data(), static_cast<int>(qstrnlen(description.data(), description.size())));
    // Typing calls setDescription, which emits changed and brings the code back here. Skipping a
    // focused field keeps the cursor from jumping while the user types.
    if (description_->text() != text && !description_->hasFocus())
        description_->setText(text);
}

QRect CPudView::pictureRect() {
    const QRect area = pictureArea_->geometry();
    const MapPicture& picture = document_.currentPicture();
    // With no picture, a square of the area's shorter side is used as the target.
    if (picture.width <= 0 || picture.height <= 0) {
        const int side = qMin(area.width(), area.height());
        return {area.topLeft(), QSize(side, side)};
    }
    // Scaling is by a whole-number factor so each cell stays square. For example, a 600x500 area
    // and a 128x128 picture give min(4,3) = 3, which makes the target 384x384.
    const int scale = qMin(area.width() / picture.width, area.height() / picture.height);
    if (scale < 1) // a picture larger than the room (a map of more than 256 cells a side)
        return {area.topLeft(),
                QSize(picture.width, picture.height).scaled(area.size(), Qt::KeepAspectRatio)};
    return {area.topLeft(), QSize(picture.width * scale, picture.height * scale)};
}

void CPudView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect target = pictureRect();
    const MapPicture& picture = document_.currentPicture();
    // The target comes from pictureRect, so painting always matches the size computed there.
    if (picture.width > 0 && picture.height > 0)
        painter.drawImage(target, toImage(picture)); // unsmoothed: whole pixels a cell
    else
        painter.fillRect(target, palette().dark());
}

} // namespace rotamap
