/*
 * Three asset makers that ignore their path arguments and write nothing.
 */
#include "assets.h"
namespace assets {
void makeIconsAndCursors(const QString &) {}
void makeSounds(const QString &) {}
void makeQuotations(const QString &, const QString &) {}
}
