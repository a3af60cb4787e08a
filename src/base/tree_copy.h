// The one copy of a folder's tree, for every copy the program makes of one: the data backups
// and their dated copies, the first run's factory copies, the factory tree put back by the
// factory settings.
#pragma once

#include "base/own_folder.h"

#include <QString>
#include <QStringList>

namespace base {

// What a copy does with a link in the tree it copies, which it never reads nor enters.
enum class LinksInTree {
    Refused,  // named in the failures (LinkNotRead): the copy is not whole without what it stands for
    Dropped,  // left out without a word: the copy replaces it anyway (a backup merged over the last one)
};

// What a copy does with a file of the same name at the target.
enum class ExistingFiles {
    Replace,  // the source's file takes its place (a link there is replaced, itself)
    Keep,     // it stays, whatever it is (a link too): only what is missing is copied
};

// Copies every folder and file below from into the open folder to (made as OwnFolder::sub
// makes folders): each file written whole as ReplaceFile writes one, keeping its mode (and
// writable by its owner, so that a copy of a file installed read-only is the user's to change).
// The source is taken as it stands, by one rule for links: a link in the tree is neither read
// nor entered (and with LinksInTree::Refused named in failures, LinkNotRead, with the step that
// mends it). The tree is
// reached as every path is: below the program folder from the program folder, elsewhere (the
// factory tree, a folder the user chose) as the system reaches its top. The leftovers of writes
// cut off (their temporary files and commit records) are no files of the tree and are left out.
// Each failure is one line of failures, naming its file; answers whether there was none. Where
// notCopied is given, it gets the path of each file that could not be copied: the source's where
// that could not be read, else the target's.
bool CopyTree(const QString &from, const OwnFolder &to, ExistingFiles existing, QStringList &failures,
              LinksInTree links = LinksInTree::Refused, QStringList *notCopied = nullptr);
// CopyTree into the folder at the path to, made where missing (as OwnFolder::openChosen makes it).
bool CopyTreeInto(const QString &from, const QString &to, ExistingFiles existing, QStringList &failures);

}  // namespace base
