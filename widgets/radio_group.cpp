/*
 * Builds a group box holding a column of radio buttons, each added to a new QButtonGroup with its
 * position as its id, so checkedId() gives the chosen position. A `checked` that no button has,
 * such as 5 with two texts, checks nothing.
 */
#include "widgets/radio_group.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pud {

QGroupBox* radioGroup(const QString& title, const QStringList& texts, const QString& name,
                      int checked, QButtonGroup*& group, QWidget* owner) {
    auto* box = new QGroupBox(title);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(owner);
    group->setObjectName(name);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i]);
        group->addButton(button, i);
        column->addWidget(button);
    }
    if (QAbstractButton* button = group->button(checked))
        button->setChecked(true);
    return box;
}

} // namespace pud
