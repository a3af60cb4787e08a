#include "organiser/core/season_starts.h"

namespace organiser {

namespace {

// Placeholder until the astronomy library's FirstEquinox is linked in: the usual day of each
// event at midnight, so the rows still land in the right week.
SeasonClock SeasonStartsPendingLibrary(SeasonKind kind) {
    switch (kind) {
    case SeasonKind::MarchEquinox:
        return {20, 0, 0};
    case SeasonKind::JuneSolstice:
        return {21, 0, 0};
    case SeasonKind::SeptemberEquinox:
        return {22, 0, 0};
    case SeasonKind::DecemberSolstice:
        return {21, 0, 0};
    }
    return {};
}

}  // namespace

SeasonClock SeasonStartLocal(SeasonKind kind, int, int, double, int) {
    return SeasonStartsPendingLibrary(kind);
}

bool SeasonStartsFromLibrary() { return false; }

}  // namespace organiser
