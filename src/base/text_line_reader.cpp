#include "base/file_opening.h"
#include "base/text_file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace base {

TextLineReader::TextLineReader(qsizetype maxLineChars, qsizetype chunkBytes)
    : maxLineChars_(std::max<qsizetype>(maxLineChars, 1)), chunkBytes_(std::max<qsizetype>(chunkBytes, 1)),
      // Enough of a line's bytes for its first maxLineChars characters in either encoding: a
      // UTF-16 character takes at most three bytes of UTF-8 (a pair four), a Windows-1252 one
      // takes one, and a character cut at the end of the bytes kept is dropped.
      keepBytes_(3 * maxLineChars_ + 4)
{}

TextLineReader::~TextLineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileRead TextLineReader::open(const QString &path, QString *error)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_ = path;
    error_.clear();
    chunk_.clear();
    at_ = 0;
    ended_ = skipLineFeed_ = false;
    bytesRead_ = 0;
    line_.clear();
    lineBytes_ = 0;
    ascii_ = true;
    bad_ = false;
    need_ = 0;
    const FileRead opened = detail::OpenToRead(path, fd_, error);
    if (opened != FileRead::Read) {
        ended_ = true;
        return opened;
    }
    // The file's own byte-order mark is passed over, as DecodeTextLines passes it over.
    while (chunk_.size() < 3 && fill()) {}
    if (chunk_.startsWith("\xEF\xBB\xBF"))
        at_ = 3;
    if (!error_.isEmpty()) {
        if (error)
            *error = error_;
        return FileRead::Unreadable;
    }
    return FileRead::Read;
}

bool TextLineReader::fill()
{
    if (ended_)
        return false;
    chunk_.remove(0, at_);
    at_ = 0;
    const qsizetype kept = chunk_.size();
    chunk_.resize(kept + chunkBytes_);
    for (;;) {
        const ssize_t n = ::read(fd_, chunk_.data() + kept, size_t(chunkBytes_));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0)
                error_ =
                    QStringLiteral("Unable to read %1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
            chunk_.resize(kept);
            ended_ = true;
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        chunk_.resize(kept + n);
        bytesRead_ += n;
        return true;
    }
}

bool TextLineReader::next(QString &line)
{
    while (error_.isEmpty()) {
        if (at_ == chunk_.size() && !fill()) {
            // A last line without a line end is a line; the end of the file makes none.
            if (!error_.isEmpty() || lineBytes_ == 0)
                return false;
            line = finishLine();
            return true;
        }
        const char *data = chunk_.constData();
        const qsizetype size = chunk_.size();
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (data[at_] == '\n') {
                ++at_;
                continue;
            }
        }
        const detail::LineScan scan = detail::ScanLine(data, at_, size);
        const qsizetype end = scan.end;
        if (end < size && lineBytes_ == 0) {
            // The whole line lies in the chunk: decoded straight from it.
            line = detail::DecodeLine(data + at_, end - at_, scan.notAscii).left(maxLineChars_);
            skipLineFeed_ = data[end] == '\r';
            at_ = end + 1;
            return true;
        }
        // A line that goes on into the next chunk: its first bytes are kept; every byte is followed as UTF-8, since one that is
        // not makes the whole line Windows-1252.
        line_.append(data + at_, std::min(end - at_, std::max<qsizetype>(keepBytes_ - line_.size(), 0)));
        lineBytes_ += end - at_;
        for (qsizetype i = at_; i < end; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            if (b < 0x80 && need_ == 0)
                continue;
            ascii_ = false;
            if (bad_)
                break;
            if (need_ == 0) {
                const detail::Utf8Lead lead = detail::Utf8LeadOf(b);
                bad_ = lead.need < 0;
                need_ = std::max(lead.need, 0);
                low_ = lead.low;
                high_ = lead.high;
            } else if (b < low_ || b > high_) {
                bad_ = true;
            } else {
                --need_;
                low_ = 0x80;
                high_ = 0xBF;
            }
        }
        at_ = end;
        if (end == size)
            continue;
        skipLineFeed_ = data[end] == '\r';
        ++at_;
        line = finishLine();
        return true;
    }
    return false;
}

QString TextLineReader::finishLine()
{
    QString text;
    if (lineBytes_ <= line_.size()) {
        text = detail::DecodeLine(line_.constData(), line_.size());
    } else if (ascii_ || (!bad_ && need_ == 0)) {
        // UTF-8 throughout: the bytes kept end before a character they hold only part of.
        qsizetype size = line_.size(), lead = size - 1;
        while (lead > 0 && (static_cast<unsigned char>(line_[lead]) & 0xC0) == 0x80)
            --lead;
        const auto b = static_cast<unsigned char>(line_[lead]);
        if (lead + (b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2) > size)
            size = lead;
        text = detail::DecodeLine(line_.constData(), size);
    } else {
        text = DecodeWindows1252(line_);
    }
    line_.clear();
    lineBytes_ = 0;
    ascii_ = true;
    bad_ = false;
    need_ = 0;
    low_ = 0x80;
    high_ = 0xBF;
    return text.left(maxLineChars_);
}

}  // namespace base
