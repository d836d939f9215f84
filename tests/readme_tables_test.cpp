// The two maps of the README, "Where a window lives" and "Program state",
// held to the code they describe, read from the source tree as it stands:
// - every window registered in shell/ui/FormCatalog.cpp has its row, every
//   row names a class declared in the header of its folder, its titles and
//   main buttons are texts of that class's files, and the menu buttons of a
//   row are the main-menu buttons that open that window and are shown (the
//   menu is built for it);
// - the globals of the state table are the `inline` g... variables of each
//   header, counted, and "written by" names exactly the folders whose code
//   writes one of them, by the rule the README states above the table;
// - the prose cells ("what it is", a state's description) are there, differ
//   from row to row, and every Japanese text and `name` in them is in the code.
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

#include <algorithm>
#include <optional>
#include <utility>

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
        // An argument of swap, or the first one of exchange.
        const qsizetype open = EnclosingParen(code, start);
        if (open >= 0) {
            static const QRegularExpression callee(QStringLiteral(R"((\w+)\s*$)"));
            const QString name = callee.match(code.mid(std::max<qsizetype>(0, open - 40), std::min<qsizetype>(open, 40)))
                                     .captured(1);
            if (name == u"swap" || name == u"qSwap" || name == u"iter_swap")
                return true;
            if (name == u"exchange" && !TopLevelComma(code, open + 1, start))
                return true;
            // The variable of a range `for` that is a reference, not const.
            static const QRegularExpression rangeFor(
                QStringLiteral(R"(^\s*(const\s+)?(?:[^;:()]|::)*&\s*(?:\w+|\[[^\]]*\])\s*:(?!:))"));
            if (name == u"for") {
                const QRegularExpressionMatch f = rangeFor.match(code.mid(open + 1, start - open - 1));
                if (f.hasMatch() && !f.hasCaptured(1))
                    return true;
            }
        }
        // Its address taken, other than for a pointer to const.
        if (AddressTaken(code, start))
            return !ConstPointerBinding(StatementAround(code, start), start - StatementStart(code, start));
        // A reference that is not const, bound to it or to a part of it:
        // `T& r = ... gX ...;`, also over several lines, with braces, or as
        // a structured binding.
        static const QRegularExpression bind(QStringLiteral(
            R"((?<![\w:])(const\s+)?(?:auto|[A-Za-z_][\w:]*(?:<[^;=()]*>)?)\s*&\s*(?:\w+|\[[^\]]*\])\s*(?:=|\{)\s*([^;]*))"));
        const QString statement = StatementAround(code, start);
        const qsizetype at = start - StatementStart(code, start);
        for (auto it = bind.globalMatch(statement); it.hasNext();) {
            const QRegularExpressionMatch b = it.next();
            if (!b.hasCaptured(1) && b.capturedStart(2) <= at && at < b.capturedEnd(2))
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

    // The open parenthesis around `pos` within its statement, or -1.
    static qsizetype EnclosingParen(const QString& code, qsizetype pos)
    {
        int depth = 0;
        for (qsizetype k = pos - 1; k >= 0; --k) {
            const QChar c = code[k];
            if (c == u')' || c == u']')
                ++depth;
            else if (c == u'(' || c == u'[') {
                if (depth == 0)
                    return c == u'(' ? k : -1;
                --depth;
            } else if (c == u';' || c == u'{' || c == u'}')
                return -1;
        }
        return -1;
    }

    // Whether a comma stands between `from` and `to` outside any bracket.
    static bool TopLevelComma(const QString& code, qsizetype from, qsizetype to)
    {
        int depth = 0;
        for (qsizetype k = from; k < to; ++k) {
            const QChar c = code[k];
            if (c == u'(' || c == u'[' || c == u'{')
                ++depth;
            else if (c == u')' || c == u']' || c == u'}')
                --depth;
            else if (c == u',' && depth == 0)
                return true;
        }
        return false;
    }

    // Whether a unary & (not && and not a binary &) stands right before the name.
    static bool AddressTaken(const QString& code, qsizetype start)
    {
        qsizetype k = start - 1;
        while (k >= 0 && code[k].isSpace())
            --k;
        if (k < 0 || code[k] != u'&')
            return false;
        --k;
        if (k >= 0 && code[k] == u'&')
            return false;
        while (k >= 0 && code[k].isSpace())
            --k;
        if (k < 0)
            return true;
        const QChar before = code[k];
        if (before.isLetterOrNumber() || before == u'_') {
            // `return &gX` takes the address; `a & gX` is a bitwise and.
            qsizetype w = k;
            while (w >= 0 && (code[w].isLetterOrNumber() || code[w] == u'_'))
                --w;
            return code.mid(w + 1, k - w) == u"return";
        }
        return before != u')' && before != u']';
    }

    // The statement around `pos`: from after the last `;`, `}` or block-opening
    // `{` before it to the next `;`.
    static qsizetype StatementStart(const QString& code, qsizetype pos)
    {
        for (qsizetype k = pos - 1; k >= 0; --k) {
            const QChar c = code[k];
            if (c == u';' || c == u'}')
                return k + 1;
            if (c == u'{') {
                qsizetype b = k - 1;
                while (b >= 0 && code[b].isSpace())
                    --b;
                // Braces after a name or `=` initialise; any other opens a block.
                if (b < 0 || !(code[b].isLetterOrNumber() || code[b] == u'_' || code[b] == u'='))
                    return k + 1;
            }
        }
        return 0;
    }

    static QString StatementAround(const QString& code, qsizetype pos)
    {
        const qsizetype from = StatementStart(code, pos);
        qsizetype to = code.indexOf(u';', pos);
        to = to < 0 ? code.size() : to;
        return code.mid(from, to - from);
    }

    // Whether the statement binds the address at `at` to a pointer to const:
    // `const T* p = &gX...;`.
    static bool ConstPointerBinding(const QString& statement, qsizetype at)
    {
        static const QRegularExpression ptr(QStringLiteral(
            R"((?<![\w:])const\s+(?:auto|[A-Za-z_][\w:]*(?:<[^;=()]*>)?)\s*\*\s*(?:const\s+)?\w+\s*(?:=|\{)\s*&?\s*$)"));
        return ptr.match(statement.left(at)).hasMatch();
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
        // Through swap and exchange.
        {"std::swap(gA, other);", true},
        {"swap(other, gA[2].rows);", true},
        {"other.swap(gA);", true},
        {"old = std::exchange(gA, 0);", true},
        {"old = std::exchange(other, gA);", false},
        {"n = std::max(gA, 3);", false},
        // Through a reference.
        {"for (auto& row : gA) row.x = 1;", true},
        {"for (Row &row : gA.rows) {}", true},
        {"for (std::pair<int, int>& p : gA) {}", true},
        {"for (auto& [k, v] : gA) {}", true},
        {"for (const auto& row : gA) {}", false},
        {"for (auto row : gA) {}", false},
        {"Row& r =\n    gA[n];", true},
        {"Row& r{gA};", true},
        {"auto& [x, y] = gA;", true},
        {"if (ok) {\n    Row& r = gA;\n}", true},
        {"const auto& [x, y] = gA;", false},
        // Through a pointer.
        {"Row* p = &gA;", true},
        {"auto* p = &gA[3];", true},
        {"fill(&gA, 0);", true},
        {"return &gA;", true},
        {"const Row* p = &gA;", false},
        {"const auto* p = &gA[3];", false},
        {"if (a && gA) {}", false},
        {"x = flags & gA;", false},
        {"x = (a) & gA;", false},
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

// The string literals of some source text, each trimmed of blanks (comments
// and character literals are passed over).
QSet<QString> Literals(const QString& text)
{
    static const QRegularExpression token(
        QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)"|//[^\n]*|/\*.*?\*/|'(?:\\.|[^'\\\n])')re"),
        QRegularExpression::DotMatchesEverythingOption);
    QSet<QString> out;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.hasCaptured(1))
            out.insert(m.captured(1).trimmed());
    }
    return out;
}

// The texts of a window class: the literals of its header and sources
// (src/<folder><class>*.h and *.cpp).
QSet<QString> ClassTexts(const QString& folder, const QString& cls)
{
    QSet<QString> out;
    const QDir dir(kSourceDir + u'/' + folder);
    for (const QString& name : dir.entryList({cls + QStringLiteral("*.h"), cls + QStringLiteral("*.cpp")}, QDir::Files))
        out.unite(Literals(ReadText(dir.filePath(name))));
    return out;
}

// The whole text of every file of src/ (CMake files included), for names
// that prose cells quote.
const QString& SourceText()
{
    static const QString text = [] {
        QString all;
        QDirIterator it(kSourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc"),
                                     QStringLiteral("CMakeLists.txt")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all += ReadText(it.next()) + u'\n';
        return all;
    }();
    return text;
}

// What a prose cell ("what it is", a state's description) is held to: it
// is there, no other row of its table has the same one, every Japanese text
// in it is (part of) a text of the program, and every `name` in it is written
// somewhere in src/. Prose itself cannot be derived from the code.
QStringList ProseFaults(const QString& cell, const QSet<QString>& otherCells)
{
    QStringList faults;
    if (cell.isEmpty() || cell == u"—")
        faults << QStringLiteral("no description");
    if (otherCells.contains(cell))
        faults << QStringLiteral("the same description as another row");
    static const QSet<QString> literals = Literals(SourceText());
    static const QString allLiterals = QStringList(literals.begin(), literals.end()).join(u'\n');
    static const QRegularExpression japanese(QStringLiteral(R"([^\x{0}-\x{7f}]+)"));
    for (auto it = japanese.globalMatch(cell); it.hasNext();) {
        const QString text = it.next().captured(0).trimmed();
        if (!text.isEmpty() && !allLiterals.contains(text))
            faults << QStringLiteral("\"%1\" is no text of the program").arg(text);
    }
    static const QRegularExpression quoted(QStringLiteral(R"(`([^`]+)`)"));
    for (auto it = quoted.globalMatch(cell); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!SourceText().contains(name))
            faults << QStringLiteral("`%1` is nowhere in src/").arg(name);
    }
    return faults;
}

// "title, title (button, button; button)": the window titles and the main
// buttons named in a row's first cell ("none": no buttons); nothing when the
// cell is not written so.
std::optional<std::pair<QStringList, QStringList>> TitleCell(const QString& cell)
{
    static const QRegularExpression form(QStringLiteral(R"(^(.+?) \(([^()]+)\)$)"));
    const QRegularExpressionMatch m = form.match(cell);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList titles;
    for (const QString& t : m.captured(1).split(QStringLiteral(", ")))
        titles << t.trimmed();
    QStringList buttons;
    if (m.captured(2) != u"none") {
        static const QRegularExpression separator(QStringLiteral("[,;]"));
        for (const QString& b : m.captured(2).split(separator))
            buttons << b.trimmed();
    }
    return std::make_pair(titles, buttons);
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
    QSet<QString> descriptions;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 4) << row.join(u'|').toStdString();
        const QString header = Unquoted(row[1]);
        listed.insert(header);
        for (const QString& fault : ProseFaults(row[0], descriptions))
            ADD_FAILURE() << header.toStdString() << ", state: " << fault.toStdString();
        descriptions.insert(row[0]);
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
    QSet<QString> descriptions;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 5) << row.join(u'|').toStdString();
        const QString cls = Unquoted(row[3]);
        const QString folder = Unquoted(row[4]);
        classes.insert(cls);
        // The titles and main buttons are texts of the class itself.
        const auto titled = TitleCell(row[0]);
        EXPECT_TRUE(titled.has_value()) << cls.toStdString() << ": \"" << row[0].toStdString()
                                        << "\" is not written \"title (button, button; button)\"";
        if (titled) {
            const QSet<QString> texts = ClassTexts(folder, cls);
            for (const QString& text : titled->first + titled->second)
                EXPECT_TRUE(texts.contains(text))
                    << cls.toStdString() << ": \"" << text.toStdString() << "\" is no text of the class";
        }
        for (const QString& fault : ProseFaults(row[1], descriptions))
            ADD_FAILURE() << cls.toStdString() << ", what it is: " << fault.toStdString();
        descriptions.insert(row[1]);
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
