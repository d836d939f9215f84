// The folders of src/ form one-way layers: every include of a project file,
// written "..." or <...>, in a header, a source or an .inc file, points to the
// including file's own folder or to a folder below it in the order written
// in src/CMakeLists.txt (KORVANTA_LAYERS), the areas do not include each
// other, and window-free code includes no ui/ folder. The updater is a
// program of its own: it includes nothing of the others, nor they of it.
// An include is judged by the file it reaches, as the compiler finds it: the
// path is normalised ("./", "x/../", also out of src/ and back in) and a
// "..." include is first looked for beside the including file.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace {

const QString kUpdater = QStringLiteral("updater");

// Folder name -> rank (position of its layer, from 0 at the ground).
QHash<QString, int> LayerRanks(const QString& order)
{
    QHash<QString, int> ranks;
    const QStringList layers = order.split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < layers.size(); ++i) {
        for (const QString& folder : layers[i].split(u' ', Qt::SkipEmptyParts))
            ranks.insert(folder, i);
    }
    return ranks;
}

struct Place {
    QString folder;  // first path component; empty for a file at the top of src/
    bool ui = false;
};

Place PlaceOf(const QString& path)
{
    const QStringList parts = path.split(u'/');
    if (parts.size() < 2)
        return {};
    return {parts[0], parts.size() > 2 && parts[1] == QLatin1String("ui")};
}

// Why the include of `included` from `from` (both relative to src/) breaks
// the layers, or nothing when it does not.
std::optional<QString> LayerBreak(const QHash<QString, int>& ranks, const QString& from, const QString& included)
{
    const Place a = PlaceOf(from);
    const Place b = PlaceOf(included);
    if (a.folder.isEmpty() || b.folder.isEmpty())
        return std::nullopt;  // the program's main, or a file of the same folder
    if (a.folder == kUpdater || b.folder == kUpdater) {
        if (a.folder != b.folder)
            return QStringLiteral("the updater and the program use nothing of each other");
        return std::nullopt;
    }
    if (!ranks.contains(a.folder))
        return QStringLiteral("folder %1 has no place in the layer order").arg(a.folder);
    if (!ranks.contains(b.folder))
        return QStringLiteral("folder %1 has no place in the layer order").arg(b.folder);
    const int ra = ranks.value(a.folder);
    const int rb = ranks.value(b.folder);
    if (rb > ra)
        return QStringLiteral("%1 stands above %2").arg(b.folder, a.folder);
    if (rb == ra && a.folder != b.folder)
        return QStringLiteral("the areas %1 and %2 use nothing of each other").arg(a.folder, b.folder);
    if (b.ui && !a.ui)
        return QStringLiteral("window-free code must not include a ui/ folder");
    return std::nullopt;
}

struct Include {
    int line = 0;
    QString path;  // relative to src/, normalised
};

// An include as written on a line: the path and whether it was quoted.
struct WrittenInclude {
    QString path;
    bool quoted = false;
};

// An include written with angle brackets names a project file when its first
// component, once the path is normalised, is a folder of src/ (src/ is on the
// include path, so <board/BoardState.h> compiles as well as
// "board/BoardState.h"); any other angle include is a library's.
bool IsProjectPath(const QString& path);

// The include written on one line of a file, or nothing.
std::optional<WrittenInclude> IncludeOnLine(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    if (!m.captured(1).isEmpty())
        return WrittenInclude{m.captured(1), true};
    return WrittenInclude{m.captured(2), false};
}

// The project file (relative to src/, normalised) that an include written in
// `from` reaches, or nothing for a library's header. A quoted path is first
// looked for beside the including file, then from src/; `exists` tells
// whether a path relative to src/ names a file.
//
// A path is followed as the file system follows it, from the real source
// folder: one that climbs out of src/ and back in (<../src/board/X.h>,
// <scene/../../tests/../src/board/X.h>) reaches the file inside src/.
std::optional<QString> WithinSource(const QString& folder, const QString& path)
{
    const QString root = QDir::cleanPath(QStringLiteral(KORVANTA_SOURCE_DIR));
    const QString full = QDir::cleanPath(root + u'/' + folder + path);
    if (!full.startsWith(root + u'/'))
        return std::nullopt;
    return full.mid(root.size() + 1);
}

template <typename Exists>
std::optional<QString> ResolveInclude(const QString& from, const WrittenInclude& inc, Exists exists)
{
    if (inc.quoted) {
        const int slash = from.lastIndexOf(u'/');
        const auto besideFrom = WithinSource(slash < 0 ? QString() : from.left(slash + 1), inc.path);
        if (besideFrom && exists(*besideFrom))
            return besideFrom;
    }
    const auto path = WithinSource(QString(), inc.path);
    if (path && inc.quoted && exists(*path))
        return path;
    if (path && IsProjectPath(*path))
        return path;
    // A quoted include of a file not found is still judged by its written place.
    if (inc.quoted)
        return path.value_or(QDir::cleanPath(inc.path));
    return std::nullopt;
}

QList<Include> ProjectIncludes(const QString& root, const QString& rel)
{
    QList<Include> out;
    QFile f(root + u'/' + rel);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const auto exists = [&root](const QString& path) { return QFileInfo(root + u'/' + path).isFile(); };
    int line = 0;
    while (!f.atEnd()) {
        ++line;
        if (const auto written = IncludeOnLine(QString::fromUtf8(f.readLine())))
            if (const auto path = ResolveInclude(rel, *written, exists))
                out.append({line, *path});
    }
    return out;
}

const QHash<QString, int>& Ranks()
{
    static const QHash<QString, int> ranks = LayerRanks(QStringLiteral(KORVANTA_LAYERS));
    return ranks;
}

bool IsProjectPath(const QString& path)
{
    const int slash = path.indexOf(u'/');
    if (slash <= 0)
        return false;
    const QString first = path.left(slash);
    return first == kUpdater || Ranks().contains(first);
}

TEST(Layers, RuleOnCases)
{
    struct Case {
        const char* from;
        const char* included;
        bool breaks;
    };
    const Case cases[] = {
        {"scene/Motion.cpp", "scene/DigitizeTable.h", false},
        {"store/SceneLoad.cpp", "app/NavState.h", false},
        {"board/ui/Markers.cpp", "render/ui/PictureBox.h", false},
        {"board/ui/BoardForm.cpp", "board/BoardState.h", false},
        {"board/ui/Overlays.cpp", "board/ui/BoardForm.h", false},
        {"viewer/ui/frmAnimationPitch.cpp", "app/ui/HelpPanel.h", false},
        {"shell/ui/FormCatalog.cpp", "viewer/ui/frmTacticsMenu.h", false},
        {"content/LessonKit.cpp", "viewer/SampleDispatch.h", false},
        {"main.cpp", "shell/ui/Main.h", false},
        {"scene/Motion.cpp", "store/SceneList.h", true},          // up
        {"platform/Text.cpp", "app/NavState.h", true},            // up
        {"render/Photo.cpp", "board/BoardState.h", true},         // up
        {"store/SceneList.cpp", "viewer/ViewerScenes.h", true},   // up
        {"viewer/ViewerPlay.cpp", "digitiser/Reader.h", true},    // area to area
        {"render/PitchDraw.cpp", "render/ui/PictureBox.h", true}, // window-free to ui
        {"viewer/DataSelect.cpp", "board/ui/BoardForm.h", true},  // window-free to a lower ui
        {"board/ui/BoardForm.cpp", "viewer/ui/frmTacticsMenu.h", true},
        {"updater/Main.cpp", "platform/Text.h", true},
        {"shell/Downloads.cpp", "updater/Main.h", true},
        {"scene/Motion.cpp", "nowhere/Thing.h", true},
    };
    for (const Case& c : cases) {
        const auto why = LayerBreak(Ranks(), QString::fromLatin1(c.from), QString::fromLatin1(c.included));
        EXPECT_EQ(why.has_value(), c.breaks) << c.from << " -> " << c.included << ": "
                                             << why.value_or(QStringLiteral("allowed")).toStdString();
    }
}

// Each include line is read as the file it reaches: written either way,
// with "./" or "x/../" in it, or quoted beside the including file.
TEST(Layers, IncludeLinesAreRead)
{
    // The files of a small source tree.
    const QStringList files = {QStringLiteral("board/BoardState.h"), QStringLiteral("store/SceneList.h"),
                               QStringLiteral("vision/KanjiTableData.inc"), QStringLiteral("store/ui/frmDbCheck.h")};
    const auto exists = [&files](const QString& path) { return files.contains(path); };
    struct Case {
        const char* from;
        const char* line;
        const char* path;  // nullptr: no project include on the line
    };
    const Case cases[] = {
        {"store/SceneList.cpp", "#include \"board/BoardState.h\"", "board/BoardState.h"},
        {"store/SceneList.cpp", "  #  include <board/BoardState.h>", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include <viewer/ui/frmAnimationPitch.h>", "viewer/ui/frmAnimationPitch.h"},
        {"store/SceneList.cpp", "#include <updater/Main.h>", "updater/Main.h"},
        {"vision/KanjiTables.cpp", "#include \"KanjiTableData.inc\"", "vision/KanjiTableData.inc"},
        {"store/SceneList.cpp", "#include <./board/BoardState.h>", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include \"./board/BoardState.h\"", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include \"store/../board/BoardState.h\"", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include <store/../board/BoardState.h>", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include <store/.//../board/BoardState.h>", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include \"../board/BoardState.h\"", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include \"ui/frmDbCheck.h\"", "store/ui/frmDbCheck.h"},
        {"store/ui/frmDbCheck.cpp", "#include \"../SceneList.h\"", "store/SceneList.h"},
        {"store/SceneList.cpp", "#include <QString>", nullptr},
        {"store/SceneList.cpp", "#include <QtCore/QString>", nullptr},
        {"store/SceneList.cpp", "#include <gtest/gtest.h>", nullptr},
        {"store/SceneList.cpp", "#include <./QString>", nullptr},
        {"store/SceneList.cpp", "// #include <board/BoardState.h>", nullptr},
        // Out of the source folder and back in.
        {"store/SceneList.cpp", "#include <../src/board/BoardState.h>", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include <scene/../../tests/../src/board/BoardState.h>", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include \"../../src/board/BoardState.h\"", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include <../src/./store/../board/BoardState.h>", "board/BoardState.h"},
        {"store/SceneList.cpp", "#include <../tests/support/ProgramState.h>", nullptr},
    };
    for (const Case& c : cases) {
        const QString from = QString::fromLatin1(c.from);
        std::optional<QString> path;
        if (const auto written = IncludeOnLine(QString::fromUtf8(c.line)))
            path = ResolveInclude(from, *written, exists);
        if (c.path)
            EXPECT_EQ(path.value_or(QString()).toStdString(), c.path) << c.from << ": " << c.line;
        else
            EXPECT_FALSE(path.has_value()) << c.from << ": " << c.line << " read as " << path->toStdString();
    }
    // Reached the long way round, an upward include still breaks the layers.
    for (const char* line : {"#include <store/../board/BoardState.h>", "#include <../src/board/BoardState.h>",
                             "#include <scene/../../tests/../src/board/BoardState.h>"}) {
        const auto written = IncludeOnLine(QString::fromLatin1(line));
        ASSERT_TRUE(written.has_value());
        const auto path = ResolveInclude(QStringLiteral("scene/Motion.cpp"), *written, exists);
        ASSERT_TRUE(path.has_value()) << line;
        EXPECT_TRUE(LayerBreak(Ranks(), QStringLiteral("scene/Motion.cpp"), *path).has_value()) << line;
    }
}

TEST(Layers, EveryFolderOfTheSourceHasItsPlace)
{
    QDirIterator it(QStringLiteral(KORVANTA_SOURCE_DIR), QDir::Dirs | QDir::NoDotAndDotDot);
    int folders = 0;
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        ++folders;
        EXPECT_TRUE(name == kUpdater || Ranks().contains(name))
            << "src/" << name.toStdString() << " is missing from KORVANTA_LAYERS in src/CMakeLists.txt";
    }
    EXPECT_GT(folders, 0) << "no source tree at " << KORVANTA_SOURCE_DIR;
}

TEST(Layers, EveryIncludePointsDown)
{
    const QString root = QStringLiteral(KORVANTA_SOURCE_DIR);
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = file.mid(root.size() + 1);
        ++files;
        for (const Include& inc : ProjectIncludes(root, rel)) {
            if (const auto why = LayerBreak(Ranks(), rel, inc.path))
                ADD_FAILURE() << "src/" << rel.toStdString() << ":" << inc.line << ": #include "
                              << inc.path.toStdString() << " points against the layers: " << why->toStdString();
        }
    }
    EXPECT_GT(files, 0) << "no source files under " << KORVANTA_SOURCE_DIR;
}

}  // namespace
