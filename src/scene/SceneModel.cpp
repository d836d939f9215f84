/*
 * Puts the global scene arrays, the scene header and the two rosters into their default or cleared
 * state. DimMotionArrays has to run first, since the other functions write by index and an array
 * without elements raises the subscript error. The header functions build on each other, from
 * cleared values to those of a new or built-in scene. Roster entries get their labels from three
 * counters shared by both teams, so the order of the calls decides the numbers.
 */
#include "scene/SceneModel.h"

#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "scene/ThemeCatalogue.h"

namespace kv {

namespace {
const QString kStandardPitch = QStringLiteral("標準ピッチ");

QString Blanks(int width) { return QString(width, u' '); }

bool IsBlank(const QString& s) { return Trim(s).isEmpty(); }

// Texts that hold anything besides blanks are left as they are, untrimmed.
void BlankIfEmpty(QString& s)
{
    if (IsBlank(s))
        s = QStringLiteral(" ");
}
}  // namespace

void DimMotionArrays()
{
    // The time points, notes and ball frames share one bound, so a point number valid in one of
    // them is valid in the others.
    gTimePoints.Redim(kLastPointBound);
    gFrameNotes.Redim(kLastPointBound);
    gBallFrames.Redim(kLastPointBound);
    gTeam1Motion.Redim(kPlayerBound, kLastPointBound);
    gTeam2Motion.Redim(kPlayerBound, kLastPointBound);
    gTeam1Current.Redim(kPlayerBound);
    gTeam2Current.Redim(kPlayerBound);
    gTeam1ScreenPos.Redim(kPlayerBound);
    gTeam2ScreenPos.Redim(kPlayerBound);
    gSpaces.Redim(kSpaceSlotBound, kLastPointBound);
    gCurSpaces.Redim(kSpaceSlotBound);
    gAreaSettings.Redim(kAreaBound);
    gLinkLines.Redim(kLinkLineBound);
    gTeam1PieceState.Redim(kPlayerBound);
    gTeam2PieceState.Redim(kPlayerBound);
    gTeam1Header.Redim(kPlayerBound);
    gTeam2Header.Redim(kPlayerBound);
    gTeam1ImageNo.Redim(kPlayerBound);
    gTeam2ImageNo.Redim(kPlayerBound);
}

void InitMotionDefaults()
{
    gSelThemeList.clear();
    gLastPoint = 100;
    gEndPoint = 100;
    gCurrentPoint = 0;
    gTeamColor1 = kDefaultTeamColor1;
    gTeamColor2 = kDefaultTeamColor2;
    gTeam1Size = 17;
    gTeam2Size = 17;

    TermDataMake();

    // Covers points 0..100, the range set in gLastPoint above. Points beyond it keep what they
    // held.
    ClearFrameNotes(100);
    ClearBallFrames(100);

    SetSpaceDefaults();
    SetDefaultSpaceSlots();
    ClearLinkLines();
}

// ---- Header ---------------------------------------------------------------

void ClearSceneHeader()
{
    // Fields not assigned here survive the clear, so a caller that wants them empty must reset
    // them itself, as NewBuiltinSceneHeader does with dt001 and dt002.
    SceneHeader& h = gSceneHeader;
    h.dt003 = 0;
    h.dt004 = 0;
    h.dt005 = 0;
    h.dt006 = 1.0;
    h.dt007 = 5.0;
    h.dt008 = 0;
    h.dt009 = 0;
    h.dt010 = 100;
    h.dt011 = 0;
    h.dt012 = 0;
    h.dt013 = 0;
    h.dt014 = 0;
    h.dt015 = 1.0f;
    h.dt016 = 1.0f;
    h.dt017 = 1.0f;
    h.dt018 = 0;
    h.dt019 = 0;
    h.dt020 = 0;
    h.dt021 = 0;
    h.dt022 = 0;
    for (QString* s : {&h.dt025, &h.dt026, &h.dt027, &h.dt028, &h.dt029})
        *s = QStringLiteral(" ");
    h.dt030 = 0;
    h.dt031 = 0;
    h.dt032 = Blanks(40);
    h.dt033 = Blanks(250);
    h.dt034 = Blanks(40);
    h.dt035 = Blanks(40);
    h.dt036 = Blanks(40);
    for (QString* s : {&h.dt037, &h.dt038, &h.dt039, &h.dt040, &h.dt041})
        *s = QStringLiteral(" ");
    h.dt042 = 0;
    h.dt043 = kStandardPitch;
    h.dt044 = QStringLiteral(" ");
    h.dt045 = QStringLiteral(" ");
    h.dt046 = QStringLiteral(" ");
    h.dt047 = 0;
    h.dt048 = 0;
    h.dt049 = 0;
    h.dt050 = QString(40, u'0');
    h.dt051 = 0;
    h.dt052 = 0;
    h.dt053 = 0;
    h.dt054 = 0;
    h.dt055 = Blanks(250);
}

void NewSceneHeader()
{
    ClearSceneHeader();
    SceneHeader& h = gSceneHeader;
    // Only the "Sakusen" area departs from the 5.0 that the clear has just set.
    h.dt007 = gMenuArea == QLatin1String("Sakusen") ? 1.0 : 5.0;
    h.dt009 = 1;
    h.dt011 = kDefaultTeamColor1;
    h.dt012 = kDefaultTeamColor2;
    h.dt018 = static_cast<float>(gGameCategory);
    h.dt019 = gPitchLength;
    h.dt020 = gPitchWidth;
    h.dt021 = 2;
    h.dt052 = 100;
    h.dt053 = 7.0f;
    h.dt054 = 0.5f;
    // An identifier already present is kept even if it came from a failed load, which leaves
    // gIdSettingsLoaded false. Testing the flag alone would load again here and could change the
    // identifier in the middle of a run.
    if (gInstallationId.isEmpty() && !gIdSettingsLoaded)
        LoadIdSettings();
    h.dt055 = PadTo(gInstallationId, 250);
}

void NewBuiltinSceneHeader()
{
    NewSceneHeader();
    gSceneHeader.dt001 = 0;
    gSceneHeader.dt002 = 0;
}

void NormalizeSceneHeader()
{
    // Only blank fields are replaced, so running this twice changes nothing more. The wide texts,
    // such as dt032 to dt036 and dt055, are not touched.
    SceneHeader& h = gSceneHeader;
    for (QString* s : {&h.dt025, &h.dt026, &h.dt027, &h.dt028, &h.dt029, &h.dt037, &h.dt038, &h.dt039,
                       &h.dt040, &h.dt041, &h.dt044, &h.dt045, &h.dt046})
        BlankIfEmpty(*s);
    if (IsBlank(h.dt043))
        h.dt043 = kStandardPitch;
    if (IsBlank(h.dt050))
        h.dt050 = QString(40, u'0');
}

// ---- Spaces, areas, link lines --------------------------------------------

void SetSpaceDefaults()
{
    for (int p = 0; p <= kLastPointBound; ++p) {
        for (int s = 0; s <= kSpaceSlotBound; ++s) {
            SpaceRec& r = gSpaces(s, p);
            // Slot 0 lies at -20, slot 3 at 10 and slot 10 at 80. Space_Z1 and Space_Z2 are not
            // written here and keep their values.
            r.Space_X1 = static_cast<float>(s * 10 - 20);
            r.Space_Y1 = 0;
            r.Space_X2 = 5.0f;
            r.Space_Y2 = 5.0f;
            r.Space_Disp = 0;
        }
    }
}

void ClearAreaSettings()
{
    // Only these three fields are reset; the rest of each entry stays.
    for (int i = 0; i <= kAreaBound; ++i) {
        AreaRec& a = gAreaSettings[i];
        a.dt002 = 0;
        a.dt005 = 0;
        a.dt008 = 0;
    }
}

void SetDefaultSpaceSlots()
{
    // Slots above 4 keep their content. The centres run from -20 to 0 in steps of 5, so areas 4
    // wide leave a gap of 1 between neighbours.
    for (int s = 0; s <= 4; ++s) {
        SpaceRec& r = gCurSpaces[s];
        r.Space_Disp = 0;
        r.Space_X1 = static_cast<float>(5 * s - 20);
        r.Space_Y1 = 3;
        r.Space_Z1 = 0;
        r.Space_X2 = 4;
        r.Space_Y2 = 4;
        r.Space_Z2 = 0;
    }
}

void ClearLinkLines()
{
    // The whole record is replaced, so nothing of an earlier line remains.
    for (int i = 0; i <= kLinkLineBound; ++i)
        gLinkLines[i] = LinkLineRec{0, -1, -1, -1, -1};
}

// ---- Point clears -------------------------------------------------------------

void ClearTimePoint(short point)
{
    TimePointRec& t = gTimePoints[point];
    t.Scene_ID = Blanks(35);
    t.dt001 = 0;
    t.dt002 = 0;
    // This field is text, so its zero is a padded "0" and not a number.
    t.dt003 = PadTo(QStringLiteral("0"), 10);
    t.dt004 = 0;
    t.dt005 = 0;
    t.dt006 = 0;
    t.dt007 = Blanks(40);
    t.dt008 = Blanks(40);
    t.dt009 = 0;
    t.dt010 = 0;
    t.dt011 = 0;
    t.dt012 = 0;
    t.dt013 = 0;
    t.dt014 = 0;
    t.dt015 = Blanks(60);
    t.dt016 = Blanks(60);
    t.dt017 = 0;
    t.dt018 = 0;
}

void ClearTimePoints(short last)
{
    for (short p = 0; p <= last; ++p)
        ClearTimePoint(p);
    // Has to follow the loop, which sets both fields of point 0 to 0. It also runs when last is
    // negative, so the array needs at least one element even then. Clearing point 0 alone with
    // ClearTimePoint loses both marks.
    gTimePoints[0].dt002 = 1;
    gTimePoints[0].dt006 = 1;
}

void ClearFrameNote(short point)
{
    FrameNoteRec& n = gFrameNotes[point];
    n.Scene_ID = Blanks(35);
    // The note carries its own point number, so a record moved to another point needs this field
    // changed as well.
    n.dt001 = point;
    for (int k = 1; k <= 9; ++k)
        n.Line(k) = Blanks(40);
    n.dt011 = 0;
    n.dt012 = 0;
    n.dt013 = Blanks(60);
}

void ClearFrameNotes(short last)
{
    for (short p = 0; p <= last; ++p)
        ClearFrameNote(p);
}

void ClearBallFrame(short point)
{
    // Starting from a fresh record returns every field not named here to the default of
    // BallFrameRec, where the other point clears assign field by field.
    BallFrameRec b;
    b.dt017 = Blanks(35);
    b.dt018 = Blanks(40);
    b.dt019 = Blanks(40);
    b.dt022 = Blanks(20);
    gBallFrames[point] = b;
}

void ClearBallFrames(short last)
{
    for (short p = 0; p <= last; ++p)
        ClearBallFrame(p);
}

// ---- Default rosters ------------------------------------------------------------

namespace {

bool InList(short n, std::initializer_list<short> list)
{
    for (short v : list)
        if (v == n)
            return true;
    return false;
}

// Outfield numbers come from the running counters, not from n. With the counters at 0 and players
// 1..17 taken in order in the default category, players 2..5 become DF-1 to DF-4 and player 12
// becomes DF-5, so team 1 gets "1:DF-5" and "D5". A call for a single player takes the next number
// and moves the counter on.
void SetDefaultPlayerLabels(PlayerHeaderRec& r, short n, int team)
{
    const QString t = QString::number(team) + QStringLiteral(":");
    enum Group { None, Keeper, Df, Mf, Fd } group = None;
    QString name, shortName, position;

    // Counts up before reading, so the first label is 1. Each branch calls it once and keeps the
    // text, because a second call for the short name would give a different number.
    auto counted = [](short& counter) { return QString::number(++counter); };

    if (gGameCategory == 8) {
        if (n == 1 || n == 2) {
            group = Keeper;
            name = t + QStringLiteral("GK-") + QString::number(n);
            shortName = QStringLiteral("K") + QString::number(n);
        } else if (n >= 3 && n <= 7) {
            group = Df;
        } else if (n >= 8 && n <= 12) {
            group = Mf;
        } else if (n >= 13 && n <= 17) {
            group = Fd;
        }
        if (group == Df) {
            const QString c = counted(gDefenderLabelCount);
            name = t + QStringLiteral("DF-") + c;
            shortName = QStringLiteral("D") + c;
        } else if (group == Mf) {
            const QString c = counted(gMidfielderLabelCount);
            name = t + QStringLiteral("MF-") + c;
            shortName = QStringLiteral("M") + c;
        } else if (group == Fd) {
            const QString c = counted(gForwardLabelCount);
            name = t + QStringLiteral("FD-") + c;
            shortName = QStringLiteral("F") + c;
        }
    } else if (gGameCategory == 3 || gGameCategory == 5) {
        if (n == 1 || n == 2) {
            group = Keeper;
            name = t + QStringLiteral("GOLEIRO-") + QString::number(n);
            shortName = QStringLiteral("G") + QString::number(n);
        } else if (n >= 3 && n <= 7) {
            group = Df;
            const QString c = counted(gDefenderLabelCount);
            name = t + QStringLiteral("FIXO-") + c;
            shortName = QStringLiteral("F") + c;
        } else if (n >= 8 && n <= 12) {
            group = Mf;
            const QString c = counted(gMidfielderLabelCount);
            name = t + QStringLiteral("ALA-") + c;
            shortName = QStringLiteral("A") + c;
        } else if (n >= 13 && n <= 17) {
            group = Fd;
            const QString c = counted(gForwardLabelCount);
            name = t + QStringLiteral("PIVO-") + c;
            shortName = QStringLiteral("P") + c;
        }
    } else {
        if (n == 1) {
            group = Keeper;
            name = t + QStringLiteral("GK-1");
            // With a single keeper per team here, the digit tells the team; in the other
            // categories it tells the two keepers of one team apart.
            shortName = team == 1 ? QStringLiteral("K1") : QStringLiteral("K2");
        } else if (InList(n, {2, 3, 4, 5, 12, 13})) {
            group = Df;
            const QString c = counted(gDefenderLabelCount);
            name = t + QStringLiteral("DF-") + c;
            shortName = QStringLiteral("D") + c;
        } else if (InList(n, {6, 7, 8, 9, 14, 15})) {
            group = Mf;
            const QString c = counted(gMidfielderLabelCount);
            name = t + QStringLiteral("MF-") + c;
            shortName = QStringLiteral("M") + c;
        } else if (InList(n, {10, 11, 16, 17})) {
            group = Fd;
            const QString c = counted(gForwardLabelCount);
            name = t + QStringLiteral("FD-") + c;
            shortName = QStringLiteral("F") + c;
        }
    }

    // The position code is the same in every category, whatever word the name uses: a "FIXO"
    // player is still "DF".
    switch (group) {
    case Keeper: position = QStringLiteral("GK"); break;
    case Df: position = QStringLiteral("DF"); break;
    case Mf: position = QStringLiteral("MF"); break;
    case Fd: position = QStringLiteral("FD"); break;
    case None: break;
    }
    // A number outside 1..17 belongs to no group and keeps its old labels, though the two flags
    // below are still written.
    if (group != None) {
        r.dt006 = PadTo(name, 40);
        r.dt007 = PadTo(shortName, 20);
        r.dt008 = PadTo(position, 20);
        if (group == Keeper)
            r.dt009 = PadTo(QStringLiteral("GK"), 20);
    }

    // The starting players of the category are shown and named.
    bool starting;
    // The lists hold as many starters as the category has on the pitch: eight for 8, five for 3
    // and 5, otherwise eleven.
    if (gGameCategory == 8)
        starting = InList(n, {1, 3, 4, 8, 9, 10, 13, 14});
    else if (gGameCategory == 3 || gGameCategory == 5)
        starting = InList(n, {1, 3, 8, 9, 13});
    else
        starting = n >= 1 && n <= 11;
    r.dt018 = starting ? 1 : 0;
    r.dt015 = starting ? 1 : 0;
}

// Everything of a default roster entry but its scene and player ids.
void DefaultTeamHeaderFields(SceneArray<PlayerHeaderRec>& roster, short n, int team)
{
    PlayerHeaderRec& r = roster[n];
    r.dt002 = static_cast<short>(team);
    r.dt003 = n;
    r.dt004 = n;
    r.dt005 = 0;
    // Set before the labels, because SetDefaultPlayerLabels replaces it with "GK" for a keeper. In
    // the other order keepers would carry the team word.
    r.dt009 = PadTo(team == 1 ? QStringLiteral("Team1") : QStringLiteral("Team2"), 20);
    SetDefaultPlayerLabels(r, n, team);
    r.dt012 = Blanks(20);
    r.dt013 = Blanks(40);
    r.dt014 = Blanks(40);
    // Together with dt018 below, this undoes the starter flags that the label call has just set.
    // They last only when the labels are set directly through SetDefaultPlayerLabels1 or
    // SetDefaultPlayerLabels2.
    r.dt015 = 0;
    r.dt016 = 0;
    r.dt017 = 0;
    r.dt018 = 0;
}

void DefaultTeamHeader(SceneArray<PlayerHeaderRec>& roster, short n, int team)
{
    PlayerHeaderRec& r = roster[n];
    // Copied from the header at this moment, so the header needs its scene id before the roster is
    // made.
    r.Scene_ID = PadTo(gSceneHeader.Scene_ID, 35);
    // Each entry uses up one unique id, 17 for a team, and so moves the id counter on.
    r.dt001 = PadTo(QStringLiteral("Plyr") + NewUniqueId(), 35);
    DefaultTeamHeaderFields(roster, n, team);
}

}  // namespace

// These two write straight into the current roster and continue the counters as they stand, so
// renumbering a whole team needs ResetLabelCounters first.
void SetDefaultPlayerLabels1(short n) { SetDefaultPlayerLabels(gTeam1Header[n], n, 1); }
void SetDefaultPlayerLabels2(short n) { SetDefaultPlayerLabels(gTeam2Header[n], n, 2); }

void DefaultTeam1Header(short n) { DefaultTeamHeader(gTeam1Header, n, 1); }
void DefaultTeam2Header(short n) { DefaultTeamHeader(gTeam2Header, n, 2); }

void ResetLabelCounters()
{
    gDefenderLabelCount = 0;
    gMidfielderLabelCount = 0;
    gForwardLabelCount = 0;
}

void DefaultTeam1Roster()
{
    // Without the reset, a second roster in the default category would start its defenders at
    // DF-7, after the six of the first.
    ResetLabelCounters();
    for (short p = 1; p <= 17; ++p)
        DefaultTeam1Header(p);
}

void DefaultTeam2Roster()
{
    ResetLabelCounters();
    for (short p = 1; p <= 17; ++p)
        DefaultTeam2Header(p);
}

void DefaultRostersKeepingIds()
{
    ResetLabelCounters();
    for (short p = 1; p <= 17; ++p)
        DefaultTeamHeaderFields(gTeam1Header, p, 1);
    // The second reset lets team 2 start again from 1, since both teams use the same counters.
    ResetLabelCounters();
    for (short p = 1; p <= 17; ++p)
        DefaultTeamHeaderFields(gTeam2Header, p, 2);
}

}  // namespace kv
