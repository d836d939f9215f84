// The two maps of the README, "Where a window lives" and "Program state",
// held to the code they describe, read from the source tree as it stands:
// - every window registered in shell/ui/FormCatalog.cpp has its row, every
//   row names a class declared in the header of its folder, and the menu
//   buttons of a row are the main-menu buttons that open that window and are
//   shown (the menu is built for it);
// - the globals of the state table are the `inline` g... variables of each
//   header, counted, and "written by" names exactly the folders whose code
//   writes one of them, by the rule the README states above the table.
#include "shell/MenuNavigation.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace kv;

namespace {

const QString kSourceDir = QStringLiteral(KORVANTA_SOURCE_DIR);
const QString kReadme = QStringLiteral(KORVANTA_README);

QString ReadText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// ---- The README's tables ---------------------------------------------------------------

// The rows of the first table after the heading, each split into its cells;
// the heading row and the rule below it are left out. `before` gets the text
// between the heading and the table.
QList<QStringList> TableAfter(const QString& readme, const QString& heading, QString* before = nullptr)
{
    QList<QStringList> rows;
    const QStringList lines = readme.split(u'\n');
    int i = int(lines.indexOf(heading));
    if (i < 0)
        return rows;
    QStringList text;
    for (++i; i < lines.size() && !lines[i].startsWith(u'|'); ++i)
        text << lines[i];
    if (before)
        *before = text.join(u' ');
    bool heads = true;
    for (; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        QStringList cells = lines[i].split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString& c : cells)
            c = c.trimmed();
        if (heads) {
            heads = false;  // the heading row
            continue;
        }
        if (!cells.isEmpty() && cells[0].startsWith(QLatin1String("---")))
            continue;
        rows << cells;
    }
    return rows;
}

QString Unquoted(QString cell)
{
    cell.remove(u'`');
    return cell.trimmed();
}

QSet<QString> FolderList(const QString& cell)
{
    QSet<QString> out;
    if (cell == u"tests only")
        return out;
    for (const QString& f : cell.split(u',', Qt::SkipEmptyParts))
        out.insert(f.trimmed());
    return out;
}

QString Listed(const QSet<QString>& set)
{
    QStringList l(set.begin(), set.end());
    l.sort();
    return l.isEmpty() ? QStringLiteral("tests only") : l.join(QStringLiteral(", "));
}

// ---- The code, as text -----------------------------------------------------------------

// The text with comments and the insides of string and character literals
// blanked (line breaks kept), so that only code is searched.
QString CodeOnly(const QString& text)
{
    QString out = text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            qsizetype e = text.indexOf(u'\n', i);
            e = e < 0 ? n : e;
            blank(i, e);
            i = e;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            qsizetype e = text.indexOf(QLatin1String("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            blank(i, e);
            i = e;
        } else if (c == u'"' && i > 0 && text[i - 1] == u'R') {
            const qsizetype open = text.indexOf(u'(', i);
            const QString close = u')' + text.mid(i + 1, open - i - 1) + u'"';
            qsizetype e = text.indexOf(close, open);
            e = e < 0 ? n : e + close.size();
            blank(i + 1, e - 1);
            i = e;
        } else if (c == u'"' || c == u'\'') {
            qsizetype e = i + 1;
            while (e < n && text[e] != c && text[e] != u'\n')
                e += text[e] == u'\\' ? 2 : 1;
            blank(i + 1, std::min(e, n));
            i = e + 1;
        } else {
            ++i;
        }
    }
    return out;
}

struct SourceFile {
    QString rel;  // relative to src/
    QString code;
    QString folder() const { return rel.section(u'/', 0, 0); }
};

QList<SourceFile> SourceFiles()
{
    QList<SourceFile> files;
    QDirIterator it(kSourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.append({path.mid(kSourceDir.size() + 1), CodeOnly(ReadText(path))});
    }
    return files;
}

// A program global: a namespace-level `inline` variable named g... in a
// header (an `inline` function or constant is not one).
const QRegularExpression& GlobalDeclaration()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^inline\s+(?!constexpr\b)([^;{=]*?)\b(g[A-Z]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{|;))"),
        QRegularExpression::MultilineOption);
    return re;
}

struct StateGroup {
    QStringList globals;
    QStringList resets;  // the header's reset functions
};

QMap<QString, StateGroup> StateGroups(const QList<SourceFile>& files)
{
    static const QRegularExpression resetRe(QStringLiteral(R"(\bvoid\s+(Reset\w*)\s*\(\s*\))"));
    static const QRegularExpression callInType(QStringLiteral(R"(\(.*\)\s*$)"));
    QMap<QString, StateGroup> groups;
    for (const SourceFile& f : files) {
        if (!f.rel.endsWith(QLatin1String(".h")))
            continue;
        StateGroup g;
        for (auto it = GlobalDeclaration().globalMatch(f.code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A function's parameter list before the name: an inline function
            // that writes a global, not a declaration (a template argument
            // such as std::function<void(int)> is part of a type).
            const QString type = m.captured(1);
            if (type.contains(u'(') && !type.contains(u'<'))
                continue;
            g.globals << m.captured(2);
        }
        if (g.globals.isEmpty())
            continue;
        for (auto it = resetRe.globalMatch(f.code); it.hasNext();)
            g.resets << it.next().captured(1);
        groups.insert(f.rel, g);
    }
    return groups;
}

// Where code writes a global: an assignment, a compound assignment, ++ or --
// to the variable or to anything reached from it by members and indexes; a
// call of a method that changes it; a non-const reference bound to it.
class WriteFinder {
public:
    explicit WriteFinder(const QSet<QString>& globals) : m_globals(globals) {}

    // The globals that this code writes.
    QSet<QString> WrittenIn(const QString& code) const
    {
        static const QRegularExpression name(QStringLiteral(R"((?<![.\w])(?<!->)\b(g[A-Z]\w*)\b)"));
        QSet<QString> out;
        for (auto it = name.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString g = m.captured(1);
            if (!m_globals.contains(g) || out.contains(g))
                continue;
            if (Writes(code, m.capturedStart(1), m.capturedEnd(1)))
                out.insert(g);
        }
        return out;
    }

    // Whether the name at [start, end) in the code is written there.
    static bool Writes(const QString& code, qsizetype start, qsizetype end)
    {
        const qsizetype lineStart = code.lastIndexOf(u'\n', start) + 1;
        qsizetype lineEnd = code.indexOf(u'\n', end);
        lineEnd = lineEnd < 0 ? code.size() : lineEnd;
        const QString line = code.mid(lineStart, lineEnd - lineStart);
        // The declaration itself.
        if (GlobalDeclaration().match(line).capturedStart(2) == start - lineStart)
            return false;
        static const QRegularExpression prefix(QStringLiteral(R"((\+\+|--)\s*$)"));
        if (prefix.match(code.mid(lineStart, start - lineStart)).hasMatch())
            return true;
        // Members, indexes and calls after the name.
        static const QRegularExpression member(QStringLiteral(R"(^\s*(?:\.|->)\s*(\w+)\s*(\()?)"));
        static const QRegularExpression op(QStringLiteral(R"(^\s*(?:(?:<<|>>|[-+*/%&|^])?=(?!=)|\+\+|--))"));
        qsizetype i = end;
        while (i < code.size()) {
            const QRegularExpressionMatch mm = member.match(QStringView(code).mid(i, 200));
            if (mm.hasMatch()) {
                if (mm.capturedLength(2) > 0 && ChangingMethods().contains(mm.captured(1)))
                    return true;
                i += mm.capturedEnd(1);
                continue;
            }
            qsizetype j = i;
            while (j < code.size() && (code[j] == u' ' || code[j] == u'\t' || code[j] == u'\n'))
                ++j;
            if (j < code.size() && (code[j] == u'[' || code[j] == u'(')) {
                i = PastBracket(code, j);
                continue;
            }
            break;
        }
        if (op.match(QStringView(code).mid(i, 8)).hasMatch())
            return true;
        // A reference that is not const, bound to it: `T& r = ... gX ...;`.
        static const QRegularExpression bind(
            QStringLiteral(R"((?<![\w:])(const\s+)?(?:auto|[A-Za-z_][\w:]*(?:<[^;=()]*>)?)\s*&\s*\w+\s*=\s*([^;]*))"));
        for (auto it = bind.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch b = it.next();
            if (!b.hasCaptured(1) && b.capturedStart(2) <= start - lineStart && start - lineStart < b.capturedEnd(2))
                return true;
        }
        return false;
    }

private:
    static const QSet<QString>& ChangingMethods()
    {
        static const QSet<QString> names = {
            QStringLiteral("clear"),  QStringLiteral("fill"),    QStringLiteral("reset"),
            QStringLiteral("Redim"),  QStringLiteral("RedimPreserve"), QStringLiteral("Open"),
            QStringLiteral("Close"),  QStringLiteral("append"),  QStringLiteral("insert"),
            QStringLiteral("remove"), QStringLiteral("resize"),  QStringLiteral("swap"),
            QStringLiteral("push_back"), QStringLiteral("emplace_back"), QStringLiteral("erase"),
            QStringLiteral("prepend"), QStringLiteral("removeAt"), QStringLiteral("replace"),
        };
        return names;
    }

    static qsizetype PastBracket(const QString& code, qsizetype open)
    {
        const QChar o = code[open];
        const QChar c = o == u'[' ? u']' : u')';
        int depth = 0;
        for (qsizetype k = open; k < code.size(); ++k) {
            if (code[k] == o)
                ++depth;
            else if (code[k] == c && --depth == 0)
                return k + 1;
        }
        return code.size();
    }

    QSet<QString> m_globals;
};

// Per state header: the folders of src/ whose code writes one of its globals
// or calls one of its resets.
QMap<QString, QSet<QString>> WritingFolders(const QList<SourceFile>& files, const QMap<QString, StateGroup>& groups)
{
    QHash<QString, QString> headerOf;
    QSet<QString> all;
    for (auto it = groups.begin(); it != groups.end(); ++it)
        for (const QString& g : it->globals) {
            headerOf.insert(g, it.key());
            all.insert(g);
        }
    // A call of a reset as a statement (its declaration is `void Reset...();`).
    QList<std::pair<QString, QRegularExpression>> resetCalls;
    for (auto it = groups.begin(); it != groups.end(); ++it)
        for (const QString& reset : it->resets)
            resetCalls.append({it.key(), QRegularExpression(
                                             QStringLiteral(R"((?<![\w.])(?<!->)(?<!void )%1\s*\(\s*\)\s*;)").arg(reset))});
    const WriteFinder finder(all);
    QMap<QString, QSet<QString>> out;
    for (const SourceFile& f : files) {
        for (const QString& g : finder.WrittenIn(f.code))
            out[headerOf.value(g)].insert(f.folder());
        for (const auto& [header, call] : resetCalls)
            if (call.match(f.code).hasMatch())
                out[header].insert(f.folder());
    }
    return out;
}

// ---- The rule, on cases ------------------------------------------------------------------

TEST(ReadmeTables, WritesAreFoundByTheRule)
{
    struct Case {
        const char* code;
        bool writes;
    };
    const Case cases[] = {
        {"gA = 1;", true},
        {"  gA += 2;", true},
        {"gA <<= 1;", true},
        {"++gA;", true},
        {"gA--;", true},
        {"gA[3] = x;", true},
        {"gA[i + f(2)].dt002 = 1;", true},
        {"gA.gInner = 1;", true},
        {"gA->member[2] |= 4;", true},
        {"gA.at(2).x = 1;", true},
        {"gA.clear();", true},
        {"gA.Redim(0);", true},
        {"auto& t = gA[n];", true},
        {"Row& r = flag ? gB : gA;", true},
        {"x = f(gA) + gA.size();", false},
        {"if (gA == 3 || gA <= 2 || gA != 1 || gA >= 4) {}", false},
        {"const Row& r = gA[n];", false},
        {"const auto& t = gA;", false},
        {"y.gA = 1;", false},
        {"p->gA = 1;", false},
        {"if (a>gA) b = 1;", false},
        {"int v = gA;", false},
        {"inline short gA = 0;", false},
        {"f(\"gA = 1\"); // gA = 2", false},
        {"/* gA = 1; */ g(gA);", false},
    };
    const WriteFinder finder({QStringLiteral("gA")});
    for (const Case& c : cases)
        EXPECT_EQ(finder.WrittenIn(CodeOnly(QString::fromUtf8(c.code))).contains(QStringLiteral("gA")), c.writes)
            << c.code;
}

TEST(ReadmeTables, GlobalsAreTheInlineVariablesOfAHeader)
{
    const QList<SourceFile> files = {
        {QStringLiteral("x/State.h"), CodeOnly(QStringLiteral("inline QString gOne;\n"
                                                              "inline std::function<void(int)> gHook;\n"
                                                              "inline short gArr[3][4] = {};\n"
                                                              "inline constexpr int gNotOne = 1;\n"
                                                              "inline const QString kName = QString();\n"
                                                              "inline void Set(int v) { gOne = v; }\n"
                                                              "    inline int gMember = 0;\n"
                                                              "// inline int gComment;\n"
                                                              "void ResetState();\n"))},
    };
    const auto groups = StateGroups(files);
    ASSERT_TRUE(groups.contains(QStringLiteral("x/State.h")));
    EXPECT_EQ(groups.value(QStringLiteral("x/State.h")).globals,
              (QStringList{"gOne", "gHook", "gArr"}));
    EXPECT_EQ(groups.value(QStringLiteral("x/State.h")).resets, QStringList{"ResetState"});
}

// ---- The tables against the code ---------------------------------------------------------

TEST(ReadmeTables, ProgramStateTableIsTheCode)
{
    const QString readme = ReadText(kReadme);
    ASSERT_FALSE(readme.isEmpty()) << "no README at " << kReadme.toStdString();
    QString intro;
    const QList<QStringList> rows = TableAfter(readme, QStringLiteral("### Program state"), &intro);
    ASSERT_FALSE(rows.isEmpty()) << "no table under \"### Program state\"";

    const QList<SourceFile> files = SourceFiles();
    const QMap<QString, StateGroup> groups = StateGroups(files);
    const QMap<QString, QSet<QString>> writers = WritingFolders(files, groups);

    int total = 0;
    QSet<QString> listed;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 4) << row.join(u'|').toStdString();
        const QString header = Unquoted(row[1]);
        listed.insert(header);
        if (!groups.contains(header)) {
            ADD_FAILURE() << "README lists " << header.toStdString() << ", which holds no globals";
            continue;
        }
        const StateGroup& g = groups.value(header);
        EXPECT_EQ(row[2].toInt(), g.globals.size()) << header.toStdString() << ": " << g.globals.join(u' ').toStdString();
        EXPECT_EQ(Listed(FolderList(row[3])).toStdString(), Listed(writers.value(header)).toStdString())
            << header.toStdString() << ": \"written by\" differs from the folders that write its globals";
        total += int(g.globals.size());
    }
    for (auto it = groups.begin(); it != groups.end(); ++it)
        EXPECT_TRUE(listed.contains(it.key()))
            << it.key().toStdString() << " holds " << it->globals.size() << " globals and has no row";

    int globals = 0;
    for (const StateGroup& g : groups)
        globals += int(g.globals.size());
    EXPECT_EQ(total, globals) << "the rows do not add up to the globals of the code";
    const QString counts = QStringLiteral("%1 globals in %2 headers").arg(globals).arg(groups.size());
    EXPECT_TRUE(intro.contains(counts)) << "the text above the table should say \"" << counts.toStdString() << "\"";
}

// The main-menu buttons shown to the user, as (group, caption) by the window
// each opens. The level buttons that only eleven-a-side enables are shown
// (disabled) for the other categories too.
QMap<QString, QSet<QString>> ShownMenuButtons()
{
    QMap<QString, QSet<QString>> byForm;
    frmMainMenu menu;
    for (const MenuEntry& e : MenuEntries()) {
        auto* b = menu.findChild<QPushButton*>(e.control);
        if (!b || !b->isVisibleTo(&menu))
            continue;
        auto* group = qobject_cast<QGroupBox*>(b->parentWidget());
        byForm[e.form].insert((group ? group->title() + QStringLiteral(": ") : QString()) + b->text());
    }
    return byForm;
}

// "作戦図: 入門　１, 入門　２; 戦術分析: 入門　１" -> each group with each caption.
QSet<QString> MenuCell(const QString& cell)
{
    QSet<QString> out;
    if (cell == u"—" || cell.isEmpty())
        return out;
    for (const QString& part : cell.split(u';', Qt::SkipEmptyParts)) {
        const QString group = part.section(u':', 0, 0).trimmed();
        for (const QString& caption : part.section(u':', 1).split(u',', Qt::SkipEmptyParts))
            out.insert(group + QStringLiteral(": ") + caption.trimmed());
    }
    return out;
}

QString Listed(const QSet<QString>& set, const char* none)
{
    QStringList l(set.begin(), set.end());
    l.sort();
    return l.isEmpty() ? QString::fromUtf8(none) : l.join(QStringLiteral("; "));
}

TEST(ReadmeTables, WindowTableIsTheCode)
{
    test::ResetProgramState();
    const QString readme = ReadText(kReadme);
    ASSERT_FALSE(readme.isEmpty()) << "no README at " << kReadme.toStdString();
    const QList<QStringList> rows = TableAfter(readme, QStringLiteral("### Where a window lives"));
    ASSERT_FALSE(rows.isEmpty()) << "no table under \"### Where a window lives\"";

    // The windows of the program, as registered by name.
    QSet<QString> registered;
    static const QRegularExpression reg(QStringLiteral(R"re(forms::Register\(\s*QStringLiteral\("(\w+)"\))re"));
    const QString catalog = CodeOnly(ReadText(kSourceDir + QStringLiteral("/shell/ui/FormCatalog.cpp")));
    for (auto it = reg.globalMatch(ReadText(kSourceDir + QStringLiteral("/shell/ui/FormCatalog.cpp"))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only registrations that are code, not ones in a comment.
        if (catalog.mid(m.capturedStart(), 16) == QLatin1String("forms::Register("))
            registered.insert(m.captured(1));
    }
    ASSERT_FALSE(registered.isEmpty());

    const QMap<QString, QSet<QString>> shown = ShownMenuButtons();
    QSet<QString> classes;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 5) << row.join(u'|').toStdString();
        const QString cls = Unquoted(row[3]);
        const QString folder = Unquoted(row[4]);
        classes.insert(cls);
        const QString header = kSourceDir + u'/' + folder + cls + QStringLiteral(".h");
        static const QRegularExpression classDecl(QStringLiteral(R"(\bclass\s+(\w+)\b[^;]*\{)"));
        bool declared = false;
        for (auto it = classDecl.globalMatch(CodeOnly(ReadText(header))); it.hasNext();)
            if (it.next().captured(1) == cls)
                declared = true;
        EXPECT_TRUE(declared) << cls.toStdString() << " is not declared in src/" << folder.toStdString()
                              << cls.toStdString() << ".h";
        if (folder != u"updater/") {
            EXPECT_TRUE(registered.contains(cls)) << cls.toStdString() << " is not registered in FormCatalog.cpp";
        }
        EXPECT_EQ(Listed(MenuCell(row[2]), "—").toStdString(), Listed(shown.value(cls), "—").toStdString())
            << cls.toStdString() << ": the menu buttons shown that open it differ";
    }
    for (const QString& name : registered)
        EXPECT_TRUE(classes.contains(name)) << name.toStdString() << " is registered and has no row";
}

}  // namespace
