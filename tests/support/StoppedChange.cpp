#include "support/StoppedChange.h"

#include "store/DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace kv::test {

::testing::AssertionResult CopyJournalOfAStoppedChange(SceneDatabase& db, const QString& change, const QString& to)
{
    const QString path = db.Path();
    const QString journal = path + QStringLiteral("-journal");
    SetDatabaseStepHookForTest([path](const QString& file, DatabaseStep step) {
        return file == path && step == DatabaseStep::Write ? EIO : 0;
    });
    bool stopped = false;
    try {
        db.Exec(change);
    } catch (const std::exception&) {
        stopped = true;
    }
    SetDatabaseStepHookForTest({});
    if (!stopped)
        return ::testing::AssertionFailure() << "the change went through";
    if (QFileInfo(journal).size() <= 0)
        return ::testing::AssertionFailure() << "no journal was left";
    QFile::remove(to);
    if (!QFile::copy(journal, to))
        return ::testing::AssertionFailure() << "the journal could not be copied";
    db.Close();
    return ::testing::AssertionSuccess();
}

}  // namespace kv::test
