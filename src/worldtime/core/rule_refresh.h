// The maintenance tool behind the hidden "DST Test" button: each favourite takes the country,
// coordinates, zone and daylight-saving rule of the master list's place of the same name.
#pragma once

#include <QStringList>

namespace worldtime {

struct RuleRefresh {
    QStringList lines;     // the new favourites file
    QStringList messages;  // "Location: <name>", and "Target found @ location: <n>, <name>" for each match
};

// Works on the lines of the favourites file (16 lines a record) and of the master list (15
// lines a record), by position, as the files are laid out: the count and blank lines, then
// the eight favourites. The master list is searched onward from the last match, so favourites
// and master list in the same order are matched in one pass; a favourite not found is copied
// unchanged and the next search starts again at the master list's first record. Lines missing
// at the end of either file read as empty.
RuleRefresh RefreshFavouriteRules(const QStringList &favourites, const QStringList &master);

}  // namespace worldtime
