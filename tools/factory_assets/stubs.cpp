#include "assets.h"
namespace assets {
void makeCategoryPictures(const QString &) {}
void makeReportPictures(const QString &) {}
void makeWorldZoneMap(const QString &, const QString &) {}
void makeIconsAndCursors(const QString &) {}
void makeSounds(const QString &) {}
void makeQuotations(const QString &, const QString &) {}
}
