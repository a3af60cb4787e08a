// Sounds through Qt Multimedia, loaded by the program when the first sound plays (see RealSound):
// the only part of the program that links the audio stack.
#include "platform/platform.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {

class EffectSound : public platform::Sound {
public:
    bool play(const QString &path, bool loop) override
    {
        if (!effect_)
            effect_ = std::make_unique<QSoundEffect>();
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));  // a file the door opened
        effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        effect_->play();
        return true;
    }
    void stop() override
    {
        if (effect_)
            effect_->stop();
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::Sound *velmiro_create_sound() { return new EffectSound; }
