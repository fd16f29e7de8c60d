#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

namespace pud {

// A group box of radio buttons whose ids are their positions, with `checked` chosen. The
// button group, named `name` for tests, belongs to `owner`.
QGroupBox* radioGroup(const QString& title, const QStringList& texts, const QString& name,
                      int checked, QButtonGroup*& group, QWidget* owner);

} // namespace pud
