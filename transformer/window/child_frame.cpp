/*
 * A child window of one RotamapDocument: either the map view alone, or a splitter with the section
 * tree beside the hex view. Each frame adds itself to the document's frame count when built. It
 * takes itself off once, either when its close is accepted or otherwise in the destructor; closed_
 * keeps it from being counted off twice. The last frame to go schedules the document's deletion.
 * Save, Save As and Compare get file names through Prompts and report failures through told().
 * Closing the document's last window asks about unsaved changes unless the document says that
 * question was already answered.
 */
#include "transformer/window/child_frame.h"

#include "transformer/window/map_tree_view.h"
#include "transformer/window/prompts.h"
#include "transformer/window/pud_view.h"
#include "transformer/window/rotamap_document.h"
#include "transformer/window/rotamap_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QSplitter>

namespace rotamap {

CChildFrame::CChildFrame(RotamapDocument& document, Kind kind, Prompts& prompts, QWidget* parent)
    : QWidget(parent), document_(document), kind_(kind), prompts_(prompts) {
    // With this attribute the frame is deleted after an accepted close, so the destructor's
    // bookkeeping runs then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (kind == Kind::Map) {
        pudView_ = new CPudView(document, this);
        layout->addWidget(pudView_);
    } else {
        auto* splitter = new QSplitter(this);
        treeView_ = new CMapTreeView(document, splitter);
        hexView_ = new CRotamapView(document, splitter);
        splitter->addWidget(treeView_);
        splitter->addWidget(hexView_);
        // Starting widths in pixels: 220 for the tree and 600 for the hex view.
        splitter->setSizes({220, 600});
        layout->addWidget(splitter);
        connect(hexView_, &CRotamapView::compareRequested, this, &CChildFrame::compare);
        // When the hex view shows a section, the tree selects the matching entry, so the two panes
        // stay in step.
        connect(hexView_, &CRotamapView::sectionShown, treeView_, &CMapTreeView::showIndex);
        connect(hexView_, &CRotamapView::saveRequested, this, &CChildFrame::save);
        connect(hexView_, &CRotamapView::saveAsRequested, this, &CChildFrame::saveAs);
    }
    document_.addFrame();
    connect(&document_, &RotamapDocument::changed, this, &CChildFrame::updateTitle);
    // Called once by hand, because changed has not fired yet for the initial title.
    updateTitle();
}

CChildFrame::~CChildFrame() {
    // When closeEvent already took this frame off the count, closed_ keeps the destructor from
    // doing it a second time.
    if (!closed_)
        document_.removeFrame();
    if (document_.frameCount() == 0)
        document_.deleteLater();
}

// "map.pud*" while unsaved; a hex dump says so, apart from the map window of its file.
void CChildFrame::updateTitle() {
    // For example, the second map window of an unsaved file reads "map.pud:2*", and a first hex
    // dump reads "map.pud (Hex Dump)".
    setWindowTitle(document_.title() +
                   (number_ > 1 ? QStringLiteral(":%1").arg(number_) : QString()) +
                   (document_.isModified() ? QStringLiteral("*") : QString()) +
                   (kind_ == Kind::HexDump ? QStringLiteral(" (Hex Dump)") : QString()));
}

void CChildFrame::setNumber(int number) {
    number_ = number;
    updateTitle();
}

bool CChildFrame::save() {
    if (document_.path().isEmpty())
        return saveAs();
    return told(document_.save());
}

bool CChildFrame::saveAs() {
    const QString path = prompts_.saveFileName(QStringLiteral("Save As"), document_.path());
    if (path.isEmpty())
        return false;
    return told(document_.saveAs(path));
}

void CChildFrame::compare() {
    const QString other = prompts_.openFileName(QStringLiteral("Compare"));
    if (!other.isEmpty())
        told(document_.compare(other));
}

bool CChildFrame::told(const pud::FileResult& result) {
    if (!result)
        prompts_.messages().show(result.error, {}, pud::MessageIcon::Exclamation,
                                 pud::MessageButtons::Ok);
    // A FileResult tests true on success; the same test both decides whether to show the error and
    // gives the result.
    return static_cast<bool>(result);
}

void CChildFrame::nextPane() {
    if (kind_ != Kind::HexDump)
        return;
    (treeView_->hasFocus() ? static_cast<QWidget*>(hexView_) : treeView_)->setFocus();
}

bool CChildFrame::settleUnsaved() {
    if (!document_.isModified())
        return true;
    switch (prompts_.messages().show(
        QStringLiteral("Save changes to %1?").arg(document_.title()).toStdString(), {},
        pud::MessageIcon::Question, pud::MessageButtons::YesNoCancel)) {
    case pud::MessageAnswer::Yes:
        return save();
    case pud::MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // Read before anything changes the count: only the document's last remaining window asks about
    // saving.
    const bool lastWindow = document_.frameCount() == 1;
    // closeAnswered is set by the main window after it has already asked on exit, so the user is
    // not asked twice.
    if (!closed_ && lastWindow && !document_.closeAnswered() && !settleUnsaved()) {
        event->ignore();
        return;
    }
    event->accept();
    // A second close event after an accepted one must not take this frame off the count again.
    if (!closed_) {
        closed_ = true;
        document_.removeFrame();
    }
}

} // namespace rotamap
