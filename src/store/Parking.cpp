/*
 * Moves players' motion records to their default places beside the pitch and clears the rest of a
 * record on a reset. Spots and areas depend on gGameCategory and are given for team 1; park
 * mirrors them for team 2. The outside check and the resets both place a player through park,
 * which changes nothing in a category without spots.
 */
#include "store/Parking.h"

#include "platform/Text.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

namespace kv {

namespace {

// Any team number other than 1 selects team 2.
SceneGrid<PlayerMotionRec>& motion(int team) { return team == 1 ? gTeam1Motion : gTeam2Motion; }

void park(int team, short player, short point)
{
    const auto spot = ParkingSpot(gGameCategory, player);
    if (!spot)
        return;
    PlayerMotionRec& rec = motion(team)(player, point);
    // Only x changes sign between the teams: in category 11 player 0 stands at (56, 33) for team 1
    // and at (-56, 33) for team 2.
    rec.dt007 = team == 1 ? spot->x : -spot->x;
    rec.dt008 = spot->y;
    rec.dt009 = 0;
    rec.dt011 = team == 1 ? 180 : 0;
}

void outsideReset(int team, short player, short point)
{
    const auto area = AllowedArea(gGameCategory);
    if (!area)
        return;
    const PlayerMotionRec& rec = motion(team)(player, point);
    if (rec.dt007 < -area->x || rec.dt007 > area->x || rec.dt008 < -area->y || rec.dt008 > area->y)
        park(team, player, point);
}

void resetEntry(int team, short player, short point)
{
    // Shared blank texts: a whole team is reset at every clear of the scene.
    static const QString blank40(40, u' ');
    static const QString blank60(60, u' ');
    static const QString colour1 = PadTo(QStringLiteral("Team1"), 20);
    static const QString colour2 = PadTo(QStringLiteral("Team2"), 20);
    PlayerMotionRec& rec = motion(team)(player, point);
    rec.dt006 = 0;
    // Without a parking spot this leaves x, y and dt009 as they were, and team 1's facing too; the
    // fields below are cleared in any category.
    park(team, player, point);
    // park has already set 0 when there is a spot, so this matters only in the other categories.
    if (team == 2)
        rec.dt011 = 0;
    rec.dt010 = 0;
    rec.dt012 = 0;
    rec.dt013 = 0;
    rec.dt014 = 0;
    rec.dt015 = 0;
    rec.dt016 = 0;
    rec.dt017 = 0;
    rec.dt018 = 0;
    rec.dt019 = blank40;
    rec.dt020 = blank40;
    rec.dt021 = blank60;
    rec.dt022 = team == 1 ? colour1 : colour2;
    rec.dt023 = 0;
    rec.extraWord = 0;
}

void resetTeam(int team)
{
    for (short player = 0; player <= 17; ++player)
        for (short point = 0; point <= 100; ++point)
            resetEntry(team, player, point);
}

}  // namespace

std::optional<PitchPoint> ParkingSpot(int category, int player)
{
    // Nine players to a column, k the column and r the place in it: player 13 gives k = 1 and r =
    // 4, so category 5 puts him at (23, 3).
    const int k = static_cast<int>(IntPart(player / 9.0));
    const int r = player % 9;
    switch (category) {
    case 3: return PitchPoint{static_cast<float>(21 + k), static_cast<float>(11 - 2 * r)};
    case 5: return PitchPoint{static_cast<float>(22 + k), static_cast<float>(11 - 2 * r)};
    case 8: return PitchPoint{static_cast<float>(36 + 2 * k), static_cast<float>(22 - 3 * r)};
    // One single column, without k and r: player 2 stands at y = 33 - 8 = 25.
    case 11: return PitchPoint{56.0f, static_cast<float>(33 - 4 * player)};
    default: return std::nullopt;
    }
}

std::optional<PitchPoint> AllowedArea(int category)
{
    switch (category) {
    case 3: return PitchPoint{23.0f, 16.0f};
    case 5: return PitchPoint{24.0f, 12.0f};
    case 8: return PitchPoint{36.0f, 27.0f};
    case 11: return PitchPoint{60.0f, 40.0f};
    default: return std::nullopt;
    }
}

void ParkTeam1Player(short player, short point) { park(1, player, point); }
void ParkTeam2Player(short player, short point) { park(2, player, point); }
void Team1OutsidePosReset(short player, short point) { outsideReset(1, player, point); }
void Team2OutsidePosReset(short player, short point) { outsideReset(2, player, point); }
void ResetTeam1MotionEntry(short player, short point) { resetEntry(1, player, point); }
void ResetTeam2MotionEntry(short player, short point) { resetEntry(2, player, point); }
void ResetTeam1Motion() { resetTeam(1); }
void ResetTeam2Motion() { resetTeam(2); }

}  // namespace kv
