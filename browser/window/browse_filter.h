#pragma once

#include <QSortFilterProxyModel>

namespace mapvista {

// The side list's filter and sort: rows whose name holds the text (any case) and whose
// players, size and era match the choices; 0 players, size 0 and era -1 match all. A row
// not yet read matches only while no figure is asked for.
class CBrowseFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit CBrowseFilter(QObject* parent = nullptr);

    void setNameText(const QString& text);
    void setPlayers(int players);
    void setMapSide(int side);
    void setEra(int era);

    int players() const { return players_; }
    int mapSide() const { return side_; }
    int era() const { return era_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString nameText_;
    int players_ = 0;
    int side_ = 0;
    int era_ = -1;
};

} // namespace mapvista
