/*
 * Narrows the browse list's rows for the table. Each setter stores one choice and calls
 * invalidateFilter, so the proxy runs filterAcceptsRow again over every source row. That method
 * tests the name first and the read figures after.
 */
#include "browse_filter.h"

#include "browse_list_model.h"

namespace mapvista {

CBrowseFilter::CBrowseFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // Sorting reads the model's SortRole values, so figures compare as numbers and rows without
    // figures, which give -1, sort together.
    setSortRole(CBrowseListModel::SortRole);
    // Rows read later are sorted and filtered as they come.
    setDynamicSortFilter(true);
}

void CBrowseFilter::setNameText(const QString& text) {
    nameText_ = text;
    invalidateFilter();
}

void CBrowseFilter::setPlayers(int players) {
    players_ = players;
    invalidateFilter();
}

void CBrowseFilter::setMapSide(int side) {
    side_ = side;
    invalidateFilter();
}

void CBrowseFilter::setEra(int era) {
    era_ = era;
    invalidateFilter();
}

bool CBrowseFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const auto* model = static_cast<const CBrowseListModel*>(sourceModel());
    const MapEntry& entry = model->entry(sourceRow);
    if (!nameText_.isEmpty() &&
        !QString::fromStdString(entry.name).contains(nameText_, Qt::CaseInsensitive))
        return false;
    if (players_ == 0 && side_ == 0 && era_ < 0)
        return true;
    // The name test has already run, so an unread row can still be hidden by its name. Once any
    // figure is asked for, a row that is unread or failed to load is hidden: with players_ at 2,
    // every row still being read drops out until its result is taken.
    if (!model->isRead(sourceRow) || !entry.loaded)
        return false;
    return (players_ == 0 || entry.players == players_) &&
           (side_ == 0 || (entry.width == static_cast<std::uint32_t>(side_) &&
                           entry.height == static_cast<std::uint32_t>(side_))) &&
           (era_ < 0 || entry.era == era_);
}

} // namespace mapvista
