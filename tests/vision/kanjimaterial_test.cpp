// The kanji teaching-material tables: sizes and ends of every table, the
// rules they were built by (1989 grades, the junior-high list of the 1981
// table without 霊, the five parts of the 2010 table, Shift_JIS forms), and
// the working state of the chosen table.
#include "platform/Cp932.h"
#include "vision/KanjiMaterial.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Checks the loaded kanji tables as data, then the shared state that a chosen table fills. The
// tables and the gMaterial values are globals, so the fixture resets and loads them before each
// test and resets them again afterwards. The tests reach a table by its global name or through
// KanjiTable(index), where 0 to 5 are the grades, 6 and 7 the junior-high halves and 8 to 12 the
// common-use parts. Most rules are tested by comparing a string's length with the number of
// distinct characters in it.
class KanjiMaterial : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetKanjiMaterial();
        LoadKanjiTables();
    }
    void TearDown() override { ResetKanjiMaterial(); }
};

// A set drops repeats, so a table of 80 characters with one of them doubled gives 79 here and no
// longer matches its length.
QSet<QChar> CharsOf(const QString& s)
{
    QSet<QChar> set;
    for (QChar c : s)
        set.insert(c);
    return set;
}

}  // namespace

TEST_F(KanjiMaterial, EveryTableHasItsSizeAndEnds)
{
    struct Case { int index; const QString* table; int size; const char* first; const char* last; };
    const Case cases[] = {
        {0, &gKanjiGrade1, 80, "一右雨円王", "目立力林六"},
        {1, &gKanjiGrade2, 160, "引羽雲園遠", "曜来里理話"},
        {2, &gKanjiGrade3, 200, "悪安暗医委", "礼列練路和"},
        {3, &gKanjiGrade4, 200, "愛案以衣位", "歴連老労録"},
        {4, &gKanjiGrade5, 185, "圧移因永営", "預容略留領"},
        {5, &gKanjiGrade6, 181, "異遺域宇映", "裏律臨朗論"},
        {6, &gKanjiJunior1, 471, "乙又了及勺", "添悼盗陶豚"},
        {7, &gKanjiJunior2, 467, "軟猫粘婆排", "躍露驚襲鑑"},
        {8, &gKanjiCommon1, 427, "亜哀挨愛曖", "凝曲局極玉"},
        {9, &gKanjiCommon2, 427, "巾斤均近金", "煮遮謝邪蛇"},
        {10, &gKanjiCommon3, 429, "尺借酌釈爵", "村孫尊損遜"},
        {11, &gKanjiCommon4, 427, "他多汰打妥", "備微鼻膝肘"},
        {12, &gKanjiCommon5, 426, "匹必泌筆姫", "脇惑枠湾腕"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Compares addresses, not text: the lookup must hand out the global itself, and an equal
        // copy would fail.
        EXPECT_EQ(&KanjiTable(c.index), c.table);
        EXPECT_EQ(c.table->size(), c.size);
        EXPECT_EQ(c.table->left(5), QString::fromUtf8(c.first));
        EXPECT_EQ(c.table->right(5), QString::fromUtf8(c.last));
        EXPECT_EQ(CharsOf(*c.table).size(), c.size) << "a character repeats";
    }
    // One step outside each end of the index range 0 to 12 must give an empty string.
    EXPECT_TRUE(KanjiTable(-1).isEmpty());
    EXPECT_TRUE(KanjiTable(13).isEmpty());
}

TEST_F(KanjiMaterial, GradesAreDisjointAndJuniorHighHoldsTheRest)
{
    QSet<QChar> grades;
    int total = 0;
    for (int i = 0; i <= 5; ++i) {
        const QSet<QChar> g = CharsOf(KanjiTable(i));
        // This must come before unite; afterwards every grade would intersect with itself.
        EXPECT_FALSE(grades.intersects(g)) << "grade " << i + 1 << " shares a character";
        grades.unite(g);
        total += KanjiTable(i).size();
    }
    // 80 + 160 + 200 + 200 + 185 + 181 = 1006. The set below reaches the same number only if no
    // character occurs twice.
    EXPECT_EQ(total, 1006);
    EXPECT_EQ(grades.size(), 1006);

    const QString junior = gKanjiJunior1 + gKanjiJunior2;
    // The 1981 table has 1945 characters; less the 1006 of the grades that leaves 939, and 938
    // without 霊.
    EXPECT_EQ(junior.size(), 938);
    EXPECT_EQ(CharsOf(junior).size(), 938);
    EXPECT_FALSE(CharsOf(junior).intersects(grades));
    // These five were dropped from the common-use table in 2010, so finding them shows that the
    // list follows the 1981 one.
    for (QChar c : QStringLiteral("勺匁脹銑錘"))
        EXPECT_TRUE(junior.contains(c)) << QString(c).toStdString();
    EXPECT_FALSE(junior.contains(QStringLiteral("霊")));
    // 2010 additions are not junior-high kanji of the 1981 table.
    for (QChar c : QStringLiteral("俺岡鹿熊亀"))
        EXPECT_FALSE(junior.contains(c)) << QString(c).toStdString();
    // The junior-high order: the cut falls among the eleven-stroke kanji.
    EXPECT_EQ(gKanjiJunior1.back(), QChar(u'豚'));
    EXPECT_EQ(gKanjiJunior2.front(), QChar(u'軟'));
}

TEST_F(KanjiMaterial, CommonUsePartsJoinToThe2010TableInShiftJisForms)
{
    QString joined;
    // One-based position of each part's first character: 427 + 1 = 428, 427 + 427 + 1 = 855, and
    // so on.
    const int starts[] = {1, 428, 855, 1284, 1711};
    for (int part = 0; part < 5; ++part) {
        // Checked before the part is appended, while joined holds only the parts ahead of it.
        EXPECT_EQ(joined.size() + 1, starts[part]) << "part " << part + 1;
        joined += KanjiTable(8 + part);
    }
    EXPECT_EQ(joined.size(), 2136);
    EXPECT_EQ(CharsOf(joined).size(), 2136);
    for (QChar c : QStringLiteral("填剥頬叱"))
        EXPECT_TRUE(joined.contains(c)) << QString(c).toStdString();
    // The printed forms of the 2010 table, which CP932 cannot encode. That table's own form of 叱
    // lies outside the BMP, so a loop over single QChars could not look for it.
    for (QChar c : QStringLiteral("塡剝頰"))
        EXPECT_FALSE(joined.contains(c)) << QString(c).toStdString();
    // Every school-grade kanji is a common-use kanji of 2010 as well.
    const QSet<QChar> common = CharsOf(joined);
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(common.contains(CharsOf(KanjiTable(i)))) << "grade " << i + 1;
}

TEST_F(KanjiMaterial, EveryCharacterIsOneUnitAndHasAShiftJisForm)
{
    for (int i = 0; i < kKanjiTableCount; ++i) {
        SCOPED_TRACE(i);
        const QString& t = KanjiTable(i);
        for (QChar c : t) {
            EXPECT_FALSE(c.isSurrogate());
            const QByteArray sjis = ToCp932(QString(c));
            EXPECT_EQ(sjis.size(), 2) << QString(c).toStdString();
            // The way back must give the same character, so a two-byte code that stands for
            // another one is caught too.
            EXPECT_EQ(FromCp932(sjis), QString(c)) << QString(c).toStdString();
        }
    }
}

TEST_F(KanjiMaterial, LoadingAgainGivesTheSameTablesAndLeavesTheWorkingStateAlone)
{
    // Holds string values, not references to the globals, so a reload cannot change what it is
    // compared with.
    QStringList first;
    for (int i = 0; i < kKanjiTableCount; ++i)
        first << KanjiTable(i);
    KanjiTableChoose(3, 1);
    // Choosing with 1 sets the position to 1; 17 differs from that, so a reload that chose the
    // table afresh would show.
    gMaterialPos = 17;
    gMaterialStep = -1;
    gShiftCount = 2;
    LoadEnglishMaterial();
    LoadKanjiTables();
    for (int i = 0; i < kKanjiTableCount; ++i)
        EXPECT_EQ(KanjiTable(i), first[i]);
    // Index 3 is the fourth grade, as the indexes start at 0.
    EXPECT_EQ(gMaterialText, gKanjiGrade4);
    EXPECT_EQ(gMaterialPos, 17);
    EXPECT_EQ(gMaterialStep, -1);
    EXPECT_EQ(gShiftCount, 2);
}

TEST_F(KanjiMaterial, ChosenTableGivesItsCharactersByPosition)
{
    // The second argument becomes the current position, here 1 and further down 0.
    KanjiTableChoose(0, 1);
    EXPECT_EQ(gMaterialLength, 80);
    EXPECT_EQ(gMaterialPos, 1);
    EXPECT_EQ(MaterialCharAt(1), QStringLiteral("一"));
    EXPECT_EQ(MaterialCharAt(80), QStringLiteral("六"));
    // Positions run from 1 to the length, so 0 is as far outside as 81 is.
    for (int outside : {0, -1, 81, 32767})
        EXPECT_EQ(MaterialCharAt(outside), QString()) << outside;
    KanjiTableChoose(12, 0);
    EXPECT_EQ(gMaterialLength, 426);
    EXPECT_EQ(gMaterialPos, 0);
    EXPECT_EQ(MaterialCharAt(426), QStringLiteral("腕"));
}
