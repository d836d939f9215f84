#pragma once
// State of the scene store: the two scene databases, the text of the last
// statement the store built, the row buffers and what this run saw in the
// place of each scene's digitise file.
#include "scene/SceneRecords.h"
#include "store/RowBuffers.h"
#include "store/SceneDatabase.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace kv {

inline SceneDatabase gUserDb;    // "PwData05.mdb", read and write
inline SceneDatabase gSampleDb;  // "PwData06.mdb", read only
inline QString gSqlText;         // last statement built by the store (for error handlers)

// Row buffers.
inline PlayerHeaderRec gPlayerHeaderRow;
inline FrameNoteRec gFrameNoteRow;
inline TimePointRec gTimePointRow;
inline BallRow gBallRow;
inline PlayerMotionRow gPlayerMotionRow;
inline ScaledMotion gScaledMotion;
inline SpaceRow gSpaceRow;
inline AreaRow gAreaRow;
inline LinkRow gLinkRow;

// What a load of a scene found in the place of its digitise file, or what a
// save of it left there. A save replaces only the very bytes that were read
// as the scene's; any other file there is kept beside (store/SceneSave.h).
struct DigitizeFileSeen {
    enum Kind {
        Absent,      // no file
        Read,        // read as the scene's file (or left there by its save)
        OtherSave,   // not read: the file of another save of the scene
        TooLarge,    // not read: too large
        Unreadable,  // not read: could not be read at all
        Invalid,     // not read: refused by the reader
    };
    Kind kind = Absent;
    // SHA-256 of the bytes met; empty when they could not be read.
    QByteArray digest;
};
// By trimmed Scene_ID: what the last load or save of the scene in this run
// saw there. Written by LoadScene and by every save after its commit.
inline std::map<QString, DigitizeFileSeen> gDigitizeFilesSeen;

// Closes both databases and clears the store state (tests).
void ResetStoreState();

}  // namespace kv
