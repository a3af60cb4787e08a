// Help, About and tips without the window: the manual topic of each page, the tips file and
// the About picture's fade-in from black.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace app {

// The manual and the latest-changes pages, relative to the program folder. Every topic is an
// anchor of the same name in one of them.
inline constexpr char kManualFile[] = "Help\\VLMANUAL.HTM";
inline constexpr char kLatestFile[] = "Help\\VL2003.HTM";

// Topics other than the pages' own.
inline constexpr char kManualIndexTopic[] = "HDK3B9ACA1A";
inline constexpr char kEventEditorToolTopic[] = "HDKEventEditor";
inline constexpr char kOnThisDayToolTopic[] = "HDKOnThisDay";
inline constexpr char kLatestFeaturesTopic[] = "New7";
inline constexpr char kLatestBugFixesTopic[] = "Bugs7";

// The manual topic of a main-window page (0..18): empty for the RSS page, which has none, and
// for an index outside the pages. The Planets page shares the Mini-View's topic.
QString PageHelpTopic(int page);

// The tips file, one tip a line, and what of it is taken: at most kMaxTips lines, each cut to
// kMaxTipLength characters. A file with no line reads as one empty tip, so a tip is always
// there to show.
inline constexpr char kTipsFile[] = "TIPS.TXT";
inline constexpr int kMaxTips = 10000;
inline constexpr int kMaxTipLength = 2000;
QStringList ParseTips(const QByteArray &bytes);
// Why the tips file at path, read as bytes, holds no tip to show (blank lines only, or a line
// that is not text at all), naming it; empty when it holds tips.
QString TipsProblem(const QString &path, const QByteArray &bytes);

// The k-th tip, k counted from 1 and held to 1..count.
QString TipAt(const QStringList &tips, int k);

// The About picture's fade-in: kFadeSteps pictures, step 0 black and the last the picture
// itself. Each is width x height, 24 bits a pixel, with every colour byte the picture's byte
// x step / 64 (rounded down). The picture is read from its top-left corner; where it is
// smaller than width x height the rest stays black, and nothing outside it is read.
inline constexpr int kFadeSteps = 65;
QImage FadeStep(const QImage &picture, int width, int height, int step);
// The same step drawn into out, which keeps its memory from one step to the next when its size
// and format stay; picture is best given as 24 bits a pixel or 32 without alpha (it is converted
// otherwise).
void FadeStepInto(const QImage &picture, int width, int height, int step, QImage &out);

}  // namespace app
