// The shared window pieces that decide something: which dropped files a window takes, how
// a radio group numbers and checks its buttons, and what a message box shows and answers.

#include "widgets/dropped_files.h"
#include "widgets/qt_message_dialog.h"
#include "widgets/radio_group.h"
#include "widgets/tests/offscreen_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// A path counts as a scenario when its suffix is "pud" in any case, so both "b.pud" and "C.PUD"
// qualify.
bool isScenario(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("pud"), Qt::CaseInsensitive) == 0;
}

// The caller owns the returned data; the tests hold it in a unique_ptr.
QMimeData* dragged(const QStringList& addresses) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& address : addresses)
        urls << QUrl(address);
    data->setUrls(urls);
    return data;
}

// Runs `act` on the message box once it is up.
void whenBoxIsUp(std::function<void(QMessageBox&)> act) {
    // show() blocks in exec(), so the action must already be scheduled before it is called. The
    // timer polls every 10 ms until a QMessageBox is the active modal widget, then stops, deletes
    // itself and acts once.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*box);
        }
    });
    timer->start(10);
}

struct BoxSeen {
    QString title;
    QString text;
    QString informative;
    QString detailed;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // True when the box's style sheet carries the min-width that showList sets, which only happens
    // for a list detail.
    bool wideDetail = false;
};

// Shows a message through the Qt dialog, notes what the box showed and presses OK.
BoxSeen seeBox(std::string_view text, std::string_view caption, pud::MessageIcon icon,
               const pud::MessageDetail& detail) {
    BoxSeen seen;
    // `seen` is captured by reference. This works because the lambda runs inside messages.show(),
    // before seeBox returns.
    whenBoxIsUp([&seen](QMessageBox& box) {
        seen = {box.windowTitle(),
                box.text(),
                box.informativeText(),
                box.detailedText(),
                box.icon(),
                box.standardButtons(),
                box.styleSheet().contains("min-width: 480px")};
        // Clicking OK ends the box's exec(), which lets show() return.
        box.button(QMessageBox::Ok)->click();
    });
    pud::QtMessageDialog messages;
    messages.show(text, caption, icon, pud::MessageButtons::Ok, detail);
    return seen;
}

} // namespace

// These declarations let QTest data columns and QFETCH carry the two enum types.
Q_DECLARE_METATYPE(pud::MessageButtons)
Q_DECLARE_METATYPE(pud::MessageAnswer)

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void droppedFilesKeepLocalFilesTheFilterTakes_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<bool>("scenariosOnly");
        QTest::addColumn<QStringList>("expected");
        // The https entry is not a local file, so no row keeps it, whatever the filter says.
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
        // Without a filter every local file is kept, in the order it was dragged.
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
        // Both events share the one mime data object, which the unique_ptr still owns.
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        // acceptDroppedFiles returns an empty list exactly when it did not accept the event.
        QCOMPARE(pud::acceptDroppedFiles(drop, isScenario).isEmpty(), !accepted);
        pud::acceptDroppedFiles(enter, isScenario);
        QCOMPARE(drop.isAccepted(), accepted);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    void radioGroupNumbersButtonsByPosition() {
        QWidget owner;
        QButtonGroup* group = nullptr;
        // The box has no parent, so the test owns it. The group belongs to `owner` instead, so the
        // box does not own it.
        std::unique_ptr<QGroupBox> box(
            pud::radioGroup("Size", {"Small", "Medium", "Large"}, "size", 2, group, &owner));
        QCOMPARE(box->title(), QString("Size"));
        QCOMPARE(group->parent(), &owner);
        QCOMPARE(group->objectName(), QString("size"));
        QCOMPARE(group->buttons().size(), 3);
        // Ids follow the order of the texts: Small 0, Medium 1, Large 2. Checking 2 therefore
        // selects "Large".
        QCOMPARE(group->button(1)->text(), QString("Medium"));
        QCOMPARE(group->checkedId(), 2);
        // The buttons end up inside the box through its layout, so they are its children.
        QCOMPARE(box->findChildren<QRadioButton*>().size(), 3);
    }

    void radioGroupOutOfRangeChecksNothing() {
        QWidget owner;
        QButtonGroup* group = nullptr;
        std::unique_ptr<QGroupBox> box(
            pud::radioGroup("Size", {"Small", "Large"}, "size", 5, group, &owner));
        // -1 is what QButtonGroup reports when no button is checked.
        QCOMPARE(group->checkedId(), -1);
    }

    void messageBoxAnswersByTheButtonPressed_data() {
        QTest::addColumn<pud::MessageButtons>("buttons");
        QTest::addColumn<int>("press"); // a standard button, or 0 for Escape
        QTest::addColumn<pud::MessageAnswer>("answer");
        using B = pud::MessageButtons;
        using A = pud::MessageAnswer;
        QTest::newRow("ok") << B::Ok << int(QMessageBox::Ok) << A::Ok;
        // Escape on a lone OK box still answers Ok.
        QTest::newRow("ok, escaped") << B::Ok << 0 << A::Ok;
        QTest::newRow("cancel") << B::OkCancel << int(QMessageBox::Cancel) << A::Cancel;
        QTest::newRow("ok-cancel, escaped") << B::OkCancel << 0 << A::Cancel;
        QTest::newRow("yes") << B::YesNo << int(QMessageBox::Yes) << A::Yes;
        QTest::newRow("no") << B::YesNo << int(QMessageBox::No) << A::No;
        // A Yes/No box that is escaped answers No, not Ok.
        QTest::newRow("yes-no, escaped") << B::YesNo << 0 << A::No;
        QTest::newRow("no of three") << B::YesNoCancel << int(QMessageBox::No) << A::No;
        // With Cancel on offer, escaping answers Cancel.
        QTest::newRow("three, escaped") << B::YesNoCancel << 0 << A::Cancel;
    }

    void messageBoxAnswersByTheButtonPressed() {
        QFETCH(pud::MessageButtons, buttons);
        QFETCH(int, press);
        QFETCH(pud::MessageAnswer, answer);
        // The press is scheduled before show(), which blocks until the box closes.
        whenBoxIsUp([press](QMessageBox& box) {
            if (press == 0)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.button(static_cast<QMessageBox::StandardButton>(press))->click();
        });
        pud::QtMessageDialog messages;
        // An empty caption is passed here; the answer alone is checked.
        QCOMPARE(messages.show("Save changes?", {}, pud::MessageIcon::Question, buttons), answer);
    }

    void messageBoxShowsItsCaptionIconAndDetail() {
        // No caption: the application's name.
        BoxSeen seen = seeBox("Could not open file", {}, pud::MessageIcon::Exclamation,
                              {.line = "/maps/a b.pud"});
        // main sets the application name to "widgets-test", and an empty caption falls back to it.
        QCOMPARE(seen.title, QApplication::applicationName());
        QCOMPARE(seen.text, QString("Could not open file"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.informative, QString("/maps/a b.pud"));
        QVERIFY(seen.detailed.isEmpty());
        // A single-line detail never gets the widening style or a details pane.
        QVERIFY(!seen.wideDetail);

        // A long list: eight entries and a count under the text, every one behind the
        // details, each on a line of its own.
        pud::MessageDetail list;
        QStringList all;
        for (int i = 1; i <= 10; ++i) {
            list.list.push_back("map" + std::to_string(i) + ".pud: cannot be turned");
            all << QString::fromStdString(list.list.back());
        }
        // Ten entries exceed the eight shown, so two are counted and all ten go to the details.
        seen = seeBox("8 of 18 files done.", "Batch", pud::MessageIcon::Information, list);
        QCOMPARE(seen.title, QString("Batch"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.informative, (all.mid(0, 8) << "... and 2 more").join('\n'));
        QCOMPARE(seen.detailed, all.join('\n'));
        QVERIFY(seen.wideDetail);

        // A short one shows whole, with no details.
        list.list.resize(8);
        seen = seeBox("10 of 18 files done.", {}, pud::MessageIcon::Exclamation, list);
        QCOMPARE(seen.informative, all.mid(0, 8).join('\n'));
        QVERIFY(seen.detailed.isEmpty());

        // Nothing under the text.
        seen = seeBox("18 of 18 files done.", {}, pud::MessageIcon::None, {});
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QVERIFY(seen.informative.isEmpty());
    }
};

int main(int argc, char** argv) {
    // This must run before QApplication is made, because the platform is chosen during its
    // construction.
    pud::testing::useOffscreenPlatform();
    QApplication app(argc, argv);
    // Message boxes without a caption show this name, and the caption test compares against it.
    QApplication::setApplicationName("widgets-test");
    WidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "widgets_test.moc"
