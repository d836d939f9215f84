// A full scene of the user database, built in memory and written through
// the store's own row writers: 101 key points, two teams of 17 players
// (3,434 motion rows), five free-space slots per point, rosters, areas and
// link lines. For the benchmarks that read or write whole scenes.
#pragma once

#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/RowBuffers.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"

#include <QString>

namespace kv::fullscene {

// The scene in memory, with the given id.
inline void BuildScene(const QString& id)
{
    ResetSceneState();
    gSceneHeader.Scene_ID = PadTo(id, 35);
    gSceneHeader.dt015 = 1.37f;
    gSceneHeader.dt016 = 2.11f;
    gSceneHeader.dt017 = 3.05f;
    for (int p = 0; p <= 100; ++p) {
        gTimePoints[p].dt002 = 1;
        gTimePoints[p].dt006 = p % 25 == 0 ? 1 : 0;
        gTimePoints[p].dt007 = PadTo(QStringLiteral("区間%1").arg(p), 40);
        gFrameNotes[p].dt001 = p;
        gFrameNotes[p].Line(1) = PadTo(QStringLiteral("ポイント%1").arg(p), 40);
        gBallFrames[p].dt003 = p * 0.5f - 25;
        gBallFrames[p].dt004 = (p % 7) - 3.5f;
        gBallFrames[p].dt022 = QStringLiteral("White");
        for (int n = 1; n <= 17; ++n) {
            for (auto* team : {&gTeam1Motion, &gTeam2Motion}) {
                PlayerMotionRec& m = (*team)(n, p);
                m.dt007 = n * 3.1f - 26 + p * 0.05f;
                m.dt008 = (n % 5) * 6.3f - 12;
                m.dt011 = static_cast<short>((n * 37 + p) % 360);
                m.dt022 = QStringLiteral("Team1");
                m.dt023 = 1;
            }
        }
        for (int s = 0; s <= 4; ++s)
            gSpaces(s, p).Space_X1 = s * 10.0f - 20;
    }
    for (int n = 1; n <= 17; ++n) {
        gTeam1Header[n].dt001 = QStringLiteral("Plyr%1").arg(n);
        gTeam1Header[n].dt002 = 1;
        gTeam1Header[n].dt003 = static_cast<short>(n);
        gTeam2Header[n] = gTeam1Header[n];
        gTeam2Header[n].dt002 = 2;
    }
}

// Writes the scene built in memory under its id, in one transaction.
inline void WriteScene(const QString& id)
{
    SceneDatabase::Transaction tx(gUserDb);
    DeleteSceneRows(id);
    for (short p = 0; p <= 100; ++p) {
        gFrameNoteRow.Scene_ID = id;
        FrameNoteToRowData(p);
        InsertFrameNote();
        gTimePointRow = gTimePoints[p];
        gTimePointRow.dt001 = p;
        InsertTimePoint();
        BallDataToRowData(p);
        InsertTbl05Row(gUserDb);
    }
    for (short n = 1; n <= 17; ++n) {
        Team1ToPlayerHeaderRow(n);
        gPlayerHeaderRow.Scene_ID = id;
        InsertPlayerHeader();
    }
    for (short n = 1; n <= 17; ++n) {
        Team2ToPlayerHeaderRow(n);
        gPlayerHeaderRow.Scene_ID = id;
        InsertPlayerHeader();
    }
    for (short n = 1; n <= 17; ++n)
        for (int p = 0; p <= 100; ++p) {
            Team1MotionToRow(n, p);
            InsertPlayerMotion();
        }
    for (short n = 1; n <= 17; ++n)
        for (int p = 0; p <= 100; ++p) {
            Team2MotionToRow(n, p);
            InsertPlayerMotion();
        }
    for (short s = 0; s <= 4; ++s)
        for (int p = 0; p <= 100; ++p) {
            SpaceToRow(s, p);
            InsertSpaceRow();
        }
    for (short a = 0; a <= 9; ++a) {
        gAreaRow = AreaRow{id, a};
        InsertTbl07Row();
    }
    for (short l = 0; l <= 15; ++l) {
        gLinkRow = LinkRow{id, l, 0, -1, -1, -1, -1};
        InsertTbl08Row();
    }
    tx.Commit();
}

}  // namespace kv::fullscene
