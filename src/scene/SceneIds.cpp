#include "scene/SceneIds.h"

#include "platform/Clock.h"
#include "platform/Settings.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <QRandomGenerator>

#include <optional>

namespace kv {

namespace {
const QString kInstallationIdKey = QStringLiteral("Identity/InstallationId");
const QString kIdCounterKey = QStringLiteral("Identity/IdCounter");
constexpr int kMaxInstallationIdLength = 15;
constexpr short kCounterLimit = 9999;
// The stored counter runs this many ids ahead of the one in use, so the
// settings file is written once per block and not for every id. Every scene
// load makes 34 ids for its default rosters; a block lasts many loads.
constexpr short kCounterBlock = 500;

short NextCounter(int value) { return static_cast<short>(value > kCounterLimit ? 1 : value); }

QString MakeInstallationId()
{
    static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString id = QStringLiteral("K");
    for (int i = 0; i < 8; ++i)
        id += QChar::fromLatin1(kChars[QRandomGenerator::system()->bounded(int(sizeof(kChars) - 1))]);
    return id;
}

void EnsureIdSettings()
{
    if (!gIdSettingsLoaded && gInstallationId.isEmpty())
        LoadIdSettings();
}
}  // namespace

void LoadIdSettings()
{
    // A settings file that cannot be read (told by the settings) still holds
    // the identifier and the counter: it is never taken for one without
    // them, which would replace them. The run then makes its keys with an
    // identifier of its own, kept nowhere, and writes neither.
    const std::optional<QVariant> storedId = settings::KnownValue(kInstallationIdKey);
    const std::optional<QVariant> storedCounter =
        storedId ? settings::KnownValue(kIdCounterKey, 0) : std::optional<QVariant>();
    if (!storedId || !storedCounter) {
        gInstallationId = MakeInstallationId();
        gIdCounterReserve = 0;
        gIdSettingsLoaded = false;
        return;
    }
    QString id = storedId->toString();
    if (id.isEmpty() || id.size() > kMaxInstallationIdLength) {
        id = MakeInstallationId();
        settings::SetValue(kInstallationIdKey, id);
    }
    gInstallationId = id;
    bool ok = false;
    const int counter = storedCounter->toInt(&ok);
    gUniqueIdCounter = static_cast<short>(ok && counter >= 0 && counter <= kCounterLimit ? counter : 0);
    gIdCounterReserve = 0;
    gIdSettingsLoaded = true;
}

QString NewUniqueId()
{
    EnsureIdSettings();
    gUniqueIdCounter = NextCounter(gUniqueIdCounter + 1);
    if (gIdSettingsLoaded) {
        if (gIdCounterReserve <= 0) {
            // Every id of the block may be in use once it starts: a restart goes on after it.
            int blockEnd = gUniqueIdCounter + kCounterBlock - 1;
            if (blockEnd > kCounterLimit)
                blockEnd -= kCounterLimit;
            settings::SetValue(kIdCounterKey, blockEnd);
            gIdCounterReserve = kCounterBlock;
        }
        --gIdCounterReserve;
    }
    return gInstallationId + Now().toString(QStringLiteral("yyMMddHHmmss"))
           + QStringLiteral("%1").arg(gUniqueIdCounter, 4, 10, QLatin1Char('0'));
}

QString MakeGameId()
{
    EnsureIdSettings();
    QString category;
    switch (gGameCategory) {
    case 3: category = QStringLiteral("Beach"); break;
    case 5: category = QStringLiteral("Futsal"); break;
    case 8: category = QStringLiteral("M8mini"); break;
    default: category = QStringLiteral("Game"); break;
    }
    const QString kind = gMenuArea == QLatin1String("Senjutu") ? QStringLiteral("Tactics") : QStringLiteral("Tboard");
    return category + kind + gInstallationId;
}

QString SceneKindSuffix()
{
    QString category;
    switch (gGameCategory) {
    case 3: category = QStringLiteral("Beach"); break;
    case 5: category = QStringLiteral("Futsal"); break;
    case 8: category = QStringLiteral("M8mini"); break;
    default: category = QStringLiteral("Game*"); break;
    }
    const QString kind = gMenuArea == QLatin1String("Sakusen") ? QStringLiteral("Tboard") : QStringLiteral("Tactics");
    return category + kind + QStringLiteral("*");
}

QString CategorySystemSceneId(short category)
{
    switch (category) {
    case 3:
        return QStringLiteral("BsSystemAll");
    case 5:
        return QStringLiteral("FsSystemAll");
    case 8:
        return QStringLiteral("M8System23201");
    default:
        return {};
    }
}

}  // namespace kv
