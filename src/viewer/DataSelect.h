#pragma once
// The data selection window without its window: the selected row, the
// display mode kept between runs, which scene-list entries the window lists,
// loading the scene of a row, the point-0 positions a row's thumbnail shows,
// and the pitch size a board is opened with.
#include "board/PitchSizeEntry.h"
#include "scene/SceneRecords.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace kv {

class SceneDatabase;

// The selected scene of the list window: its grid row (0 when none) and its
// scene-list index.
inline short gSelGridRow = 0;
inline short gSelListIndex = 0;

// Selected row and index back to none (tests).
void ResetDataSelectState();

// Display mode chosen last: 1 image view, 0 list view; kept in the settings
// (default 1). A stored value that is no number counts as 0.
short DataSelectView();
void SetDataSelectView(short mode);

// Where the scene of a row comes from, by the data kind of grid column 19.
enum class SceneSource { Builtin, Sample, Own };
SceneSource SceneSourceOf(const QString& dataKind);

// Whether the window lists the entry: its sections marker is below the
// operation level and the selected theme key occurs in its theme list (an
// empty key lets every entry pass).
bool SceneEntryListed(const SceneListEntry& entry);

// Gathers the scene list of the selection (own scenes, keys only, in the
// order index's order; for a chosen theme also the sample database, when its
// file exists, and the built-in headers of the category) and returns the
// indexes of the entries to list, in list order. Own scenes that cannot be
// read are left out, to be told (TellOwnScenesNotListed, store/SceneList.h).
QList<short> GatherTacticsList();

// Scene-list entry n becomes the current header, with the play time,
// point count and display flags a scene needs.
void SceneRowToEditData(short n);

// Loads the scene of a row whose header SceneRowToEditData made current:
// built-in scenes are built, sample and own scenes read from their
// database; then the motion is recomputed.
void LoadSelectedScene(SceneSource source, const QString& sceneId);
// Whether that load can wait until the scene is used: nothing of it reaches
// the user. So for a stored scene with nothing in the digitise folder under
// its id (no digitise file, no staged one, no note of kept copies, whose
// load may ask or tell the user something); a built-in scene is built at
// once, as its build also sets the header.
bool SceneLoadCanWait(SceneSource source, const QString& sceneId);

// The point-0 positions of a row's scene in the current-position records
// (ball, players 1..17 of both teams with their shown flags). Built-in
// scenes are built; of a stored scene the rosters and point 0 are read.
// The factors are the scene's three coordinate scaling factors (columns
// 35..37 of the row).
void ThumbnailPositions(SceneSource source, const QString& sceneId, float factorX, float factorY, float factorFacing);
// Point 0 of a stored scene into the current-position records: the ball
// row, the rosters and the motion rows of point 0 of both teams (one query
// each).
void SetSceneCellPictureData(SceneDatabase& db, const QString& sceneId);

// The statements of a stored scene's thumbnail (one bound value: the id).
QString PointZeroBallSql();
QString PointZeroMotionSql();

// What a row's thumbnail is drawn from: the scene (source, trimmed id), the
// scaling factors of the row, the game category, the revision of the
// scene's rows (a stored scene saved or deleted, another sample database)
// and the file of the user database the rows of an own scene are read from
// (UserDatabaseGeneration).
struct ThumbnailKey {
    QString scene;
    quint64 revision = 0;
    quint64 file = 0;
};
ThumbnailKey ThumbnailKeyOf(SceneSource source, const QString& sceneId, const QString& factorX,
                            const QString& factorY, const QString& factorFacing);

// The thumbnails drawn so far, by scene: a picture is kept until the rows of
// its scene change.
class ThumbnailCache {
public:
    // The kept picture, or a null image when none is kept for the key's
    // scene or its rows changed since it was drawn.
    QImage Find(const ThumbnailKey& key) const;
    void Keep(const ThumbnailKey& key, const QImage& picture);
    void Clear() { m_kept.clear(); }

private:
    struct Kept {
        quint64 revision = 0;
        quint64 file = 0;
        QImage picture;
    };
    QHash<QString, Kept> m_kept;
};

}  // namespace kv
