#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QSoundEffect;

namespace rotamap {

// The window's sounds by file name; a file that cannot be found is silent.
class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void play(const QString& name, bool loop = false) = 0;
    virtual void stop(const QString& name) = 0;
};

// Looks for each file in the given folders in turn: the folder the program started in,
// then those of the sounds shipped with it.
class QtSounds : public Sounds {
public:
    explicit QtSounds(const QStringList& folders);
    ~QtSounds() override;
    void play(const QString& name, bool loop = false) override;
    void stop(const QString& name) override;

private:
    QStringList folders_;
    QMap<QString, QSoundEffect*> effects_;
};

} // namespace rotamap
