// The shared window pieces that decide something: which dropped files a window takes, and
// how a radio group numbers and checks its buttons.

#include "widgets/dropped_files.h"
#include "widgets/radio_group.h"
#include "widgets/tests/offscreen_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

bool isScenario(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("pud"), Qt::CaseInsensitive) == 0;
}

QMimeData* dragged(const QStringList& addresses) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& address : addresses)
        urls << QUrl(address);
    data->setUrls(urls);
    return data;
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void droppedFilesKeepLocalFilesTheFilterTakes_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<bool>("scenariosOnly");
        QTest::addColumn<QStringList>("expected");
        const QStringList mixed = {"https://example.org/a.pud", "file:///maps/b.pud",
                                   "file:///maps/notes.txt", "file:///maps/C.PUD"};
        QTest::newRow("every local file")
            << mixed << false << QStringList{"/maps/b.pud", "/maps/notes.txt", "/maps/C.PUD"};
        QTest::newRow("local scenarios only")
            << mixed << true << QStringList{"/maps/b.pud", "/maps/C.PUD"};
        QTest::newRow("remote only")
            << QStringList{"https://example.org/a.pud"} << false << QStringList{};
        QTest::newRow("no scenario among them")
            << QStringList{"file:///maps/notes.txt", "file:///maps/pud"} << true << QStringList{};
        QTest::newRow("nothing dragged") << QStringList{} << false << QStringList{};
    }

    void droppedFilesKeepLocalFilesTheFilterTakes() {
        QFETCH(QStringList, addresses);
        QFETCH(bool, scenariosOnly);
        QFETCH(QStringList, expected);
        std::unique_ptr<QMimeData> data(dragged(addresses));
        const QStringList files =
            scenariosOnly ? pud::droppedFiles(*data, isScenario) : pud::droppedFiles(*data);
        QCOMPARE(files, expected);
    }

    void aDropIsAcceptedOnlyWithAFileTaken_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a local scenario") << QStringList{"file:///maps/b.pud"} << true;
        QTest::newRow("a remote scenario") << QStringList{"https://example.org/a.pud"} << false;
        QTest::newRow("a local file of another kind")
            << QStringList{"file:///maps/notes.txt"} << false;
    }

    void aDropIsAcceptedOnlyWithAFileTaken() {
        QFETCH(QStringList, addresses);
        QFETCH(bool, accepted);
        std::unique_ptr<QMimeData> data(dragged(addresses));
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCOMPARE(pud::acceptDroppedFiles(drop, isScenario).isEmpty(), !accepted);
        pud::acceptDroppedFiles(enter, isScenario);
        QCOMPARE(drop.isAccepted(), accepted);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    void radioGroupNumbersButtonsByPosition() {
        QWidget owner;
        QButtonGroup* group = nullptr;
        std::unique_ptr<QGroupBox> box(
            pud::radioGroup("Size", {"Small", "Medium", "Large"}, "size", 2, group, &owner));
        QCOMPARE(box->title(), QString("Size"));
        QCOMPARE(group->parent(), &owner);
        QCOMPARE(group->objectName(), QString("size"));
        QCOMPARE(group->buttons().size(), 3);
        QCOMPARE(group->button(1)->text(), QString("Medium"));
        QCOMPARE(group->checkedId(), 2);
        QCOMPARE(box->findChildren<QRadioButton*>().size(), 3);
    }

    void radioGroupOutOfRangeChecksNothing() {
        QWidget owner;
        QButtonGroup* group = nullptr;
        std::unique_ptr<QGroupBox> box(
            pud::radioGroup("Size", {"Small", "Large"}, "size", 5, group, &owner));
        QCOMPARE(group->checkedId(), -1);
    }
};

int main(int argc, char** argv) {
    pud::testing::useOffscreenPlatform();
    QApplication app(argc, argv);
    WidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "widgets_test.moc"
