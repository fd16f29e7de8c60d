#pragma once

#include "generator/core/files/scenario_file.h"
#include "generator/tests/test_support.h"
#include "generator/window/forgemap_dlg.h"
#include "generator/window/forgemap_doc.h"
#include "generator/window/map_change.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forgemap::test {

// Where the build puts the programs and their data files.
inline const std::filesystem::path kBinDir = FORGEMAP_BIN_DIR;

// One program as it starts in a fresh start folder (`dir`, or a folder of that name in it),
// for the window tests.
struct Program {
    TempFolder top;
    std::filesystem::path dir;
    RecordingMessages messages;
    ScriptedFiles files;
    std::unique_ptr<CForgemapDoc> doc;
    std::unique_ptr<CForgemapDlg> window;

    // `prepare` puts more into the start folder before the program starts.
    explicit Program(bool withDefaultSettings = true, const std::string& startFolder = {},
                     const std::function<void(const std::filesystem::path&)>& prepare = {})
        : dir(startFolder.empty() ? top.path() : top / startFolder) {
        std::filesystem::create_directories(dir);
        if (withDefaultSettings)
            std::filesystem::copy_file(kBinDir / "default.fgs", dir / "default.fgs");
        if (prepare)
            prepare(dir);
        doc = std::make_unique<CForgemapDoc>(messages, files, dir, kBinDir);
        doc->useClock([] { return std::int64_t{4711}; });
        window = std::make_unique<CForgemapDlg>(*doc, messages);
        window->show();
        window->start();
    }
    ~Program() {
        // A question about the map while the test folder goes away is answered No.
        messages.answers.clear();
    }

    template <typename T> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    void trigger(const char* action) const { child<QAction>(action)->trigger(); }
    void generate() const {
        QTest::mouseClick(child<QPushButton>("generateButton"), Qt::LeftButton);
    }
    std::vector<std::uint8_t> bytes() const {
        MapSnapshot now = doc->snapshot();
        return writeScenario(*now.map, now.settings);
    }
    QString status() const { return child<QLineEdit>("statusLine")->text(); }
};

} // namespace forgemap::test
