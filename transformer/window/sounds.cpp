/*
 * Plays sound files by name, making one QSoundEffect the first time a name is played and keeping
 * it in `effects_`, which the destructor deletes. The file is taken from the first folder that
 * holds it. A name found in no folder is not kept, so each later play searches again.
 */
#include "transformer/window/sounds.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace rotamap {

QtSounds::QtSounds(const QStringList& folders) : folders_(folders) {}

QtSounds::~QtSounds() {
    qDeleteAll(effects_);
}

void QtSounds::play(const QString& name, bool loop) {
    QSoundEffect* effect = effects_.value(name);
    if (!effect) {
        QString path;
        for (const QString& folder : folders_)
            if (path.isEmpty() && QFileInfo(QDir(folder).filePath(name)).isFile())
                path = QDir(folder).filePath(name);
        if (path.isEmpty())
            return;
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(path));
        effects_.insert(name, effect);
    }
    // The loop count is set on every play, so a looped sound played once more plays only once.
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->play();
}

void QtSounds::stop(const QString& name) {
    if (QSoundEffect* effect = effects_.value(name))
        effect->stop();
}

} // namespace rotamap
