// A picture held as the way to make it until it is first read, so that a picture nobody draws
// costs nothing to decode. Copies share the picture: the decoder runs once for all of them.
// One that can be made again (a picture file's bytes kept with it) may be let go of while
// nothing shows it, and is made again when next read.
#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <utility>

namespace base {

class DeferredPicture {
public:
    DeferredPicture() = default;
    DeferredPicture(const QImage &picture) : state_(std::make_shared<State>(State{{}, picture, {}})) {}
    explicit DeferredPicture(std::function<QImage()> make)
        : state_(std::make_shared<State>(State{std::move(make), QImage(), {}}))
    {}
    // A picture decoded from a picture file's bytes: the bytes are kept, so that the decoded
    // pixels may be let go of (letGo) and decoded again from them when next read.
    static DeferredPicture Remakeable(const QImage &picture, std::function<QImage()> remake)
    {
        DeferredPicture made(picture);
        made.state_->remake = std::move(remake);
        return made;
    }
    DeferredPicture &operator=(const QImage &picture)
    {
        *this = DeferredPicture(picture);
        return *this;
    }

    // The picture, made now if it was not yet. What the maker throws reaches the reader, and
    // the maker runs again at the next read.
    const QImage &image() const
    {
        static const QImage none;
        if (!state_)
            return none;
        if (state_->make) {
            state_->picture = state_->make();
            state_->make = nullptr;
        }
        return state_->picture;
    }
    operator const QImage &() const { return image(); }

    // No picture and none to be made: tells without making it.
    bool isEmpty() const { return !state_ || (!state_->make && state_->picture.isNull()); }
    bool isMade() const { return !state_ || !state_->make; }

    // Lets go of the pixels of a picture that can be made again, for every copy; a picture that
    // cannot be made again stays.
    void letGo() const
    {
        if (state_ && state_->remake && !state_->make) {
            state_->picture = QImage();
            state_->make = state_->remake;
        }
    }

private:
    struct State {
        std::function<QImage()> make;
        QImage picture;
        std::function<QImage()> remake;
    };
    std::shared_ptr<State> state_;
};

}  // namespace base
