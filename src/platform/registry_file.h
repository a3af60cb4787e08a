// The registry stand-in: string values under keys, kept in one INI-like file that is rewritten
// whole and atomically after every change. A file that is there but cannot be read (or is far
// too large) answers no values and is never rewritten: every change then fails. Key paths and
// value names are matched without regard to case, as the Windows registry does.
#pragma once

#include "platform/platform.h"

#include <QMap>
#include <QPair>
#include <QVector>

namespace platform {

class FileRegistry : public Registry {
public:
    explicit FileRegistry(QString filePath);

    int readString(RegRoot root, const QString &keyPath, const QString &valueName, QString &text) override;
    int writeString(RegRoot root, const QString &keyPath, const QString &valueName, const QString &text) override;
    // The values in one write of the file.
    int writeStrings(RegRoot root, const QString &keyPath, const QList<QPair<QString, QString>> &values,
                     QString *failedValue = nullptr) override;
    int deleteValue(RegRoot root, const QString &keyPath, const QString &valueName) override;

    QString filePath() const { return path_; }
    QString storeFile() const override { return path_; }
    QString storeProblem(bool *unread = nullptr) const override;
    QString writeProblem() const override { return writeProblem_; }

    static QString escape(const QString &value);
    static QString unescape(const QString &text);

private:
    struct Key {
        QString name;                             // as first written
        QVector<QPair<QString, QString>> values;  // order kept
        friend bool operator==(const Key &, const Key &) = default;
    };
    static QString keyName(RegRoot root, const QString &keyPath);
    Key *findKey(const QString &name);
    void setValue(const QString &keyName, const QString &valueName, const QString &text);
    void load();
    bool save();

    QString path_;
    QVector<Key> keys_;
    bool unread_ = false;   // the file is there but could not be read
    QString problem_;       // why no values were read from the file; empty when some were
    QString writeProblem_;  // why the last write that failed did
};

}  // namespace platform
