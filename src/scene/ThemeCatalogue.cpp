/*
 * Holds the built-in list of tactical themes and builds the term table from it. TermDataMake first
 * fills every slot with a blank term, then writes each theme into the slot of its own number
 * through TermDataSet, which pads the texts and records the slot in the order map. The lookup
 * functions then choose the flag, name or title that fits a game category and trim the padding off
 * the texts. The table has to be built before terms are taken from it, and building it again
 * discards what it held.
 */
#include "scene/ThemeCatalogue.h"

#include "platform/AppError.h"
#include "platform/Text.h"

namespace kv {

namespace {

// One theme of the catalogue. futsal is the futsal and beach-soccer name,
// used as both name and second name there; nullptr when there is none.
struct ThemeRow {
    // Serves as both the slot in gTermTable and the position in gTermOrderMap, so it must be
    // unique and below kTermSlots. Gaps such as 12 to 15 are allowed.
    short number;
    // Does not identify a row by itself: "TeamAttackOther" stands at 25 and 41, "TeamDefenseOther"
    // at 65 and 77.
    const char* key;
    const char* name;
    const char* title;
    const char* futsal;
    // Whether the theme is offered for each category, in the same order as the flag parameters of
    // TermDataSet; swapping two here would still compile.
    short flag11, flagFutsal, flag8, flagBeach;
};

const ThemeRow kThemes[] = {
    {1, "System", "システム", "システム", "フォーメーション", 1, 1, 1, 1},
    {2, "Total", "トータルフットボール", "トータルフットボール", "旋回戦術", 1, 1, 0, 0},
    {3, "Compact", "コンパクトサッカー", "コンパクトサッカー", nullptr, 1, 0, 1, 0},
    {4, "Speed", "スピードサッカー", "スピードサッカー", nullptr, 1, 0, 0, 0},
    {5, "Dual", "デュアルシステム", "デュアルシステム", nullptr, 1, 0, 0, 0},
    {6, "BreakDefense", "守備態勢を崩す", "守備態勢を崩す", "攻撃戦術", 1, 0, 1, 0},
    {7, "BreakOffense", "攻撃態勢を崩す", "攻撃態勢を崩す", "守備戦術", 1, 0, 1, 0},
    {8, "PositionalPlay", "ポジショナルプレー", "ポジショナルプレー", nullptr, 1, 1, 1, 0},
    {9, "Space", "スペース", "スペース", nullptr, 1, 1, 1, 0},
    {10, "Coaching", "コーチング　(上級）", "コーチング", nullptr, 1, 0, 1, 0},
    {11, "TacticsOther", "その他戦術", "その他戦術", nullptr, 1, 1, 1, 0},
    {16, "CenterAttack", "中央突破", "中央突破", nullptr, 1, 1, 1, 0},
    {17, "SideAttack", "サイド攻撃", "サイド攻撃", nullptr, 1, 1, 1, 0},
    {18, "CounterAttack", "カウンター攻撃", "カウンター攻撃", nullptr, 1, 1, 1, 0},
    {19, "SideChange", "サイドチェンジ", "サイドチェンジ", nullptr, 1, 1, 1, 0},
    {20, "CornerKick", "コーナーキック", "コーナーキック", nullptr, 1, 1, 1, 0},
    {21, "FreeKick", "フリーキック", "フリーキック", nullptr, 1, 1, 1, 0},
    {22, "ThrowIn", "スローイン", "スローイン", "キックイン", 1, 1, 1, 0},
    {23, "PostPlay", "ポストプレー", "ポストプレー", nullptr, 1, 1, 1, 0},
    {24, "Centerring", "センタリング", "センタリング", nullptr, 1, 1, 1, 0},
    {25, "TeamAttackOther", "その他チーム攻撃戦術", "その他チーム攻撃戦術", nullptr, 1, 1, 1, 0},
    {31, "2vs1Offense", "２対１の攻撃", "２対１の攻撃", nullptr, 1, 1, 1, 0},
    {32, "3vs2Offense", "３対２の攻撃", "３対２の攻撃", nullptr, 1, 1, 1, 0},
    {33, "CrossPass", "クロスパス", "クロスパス", nullptr, 1, 1, 1, 0},
    {34, "ForwardPass", "くさびパス", "くさびパス", nullptr, 1, 1, 1, 0},
    {35, "WallPass", "壁パス・ワンツー", "壁パス・ワンツー", nullptr, 1, 1, 1, 0},
    {36, "ThroughPass", "スルーパス", "スルーパス", nullptr, 1, 1, 1, 0},
    {37, "BlindPlay", "ブラインドプレー", "ブラインドプレー", nullptr, 1, 1, 1, 0},
    {38, "SwitchPlay", "スイッチプレー", "スイッチプレー", nullptr, 1, 1, 1, 0},
    {39, "OverLap", "オーバーラップ", "オーバーラップ", nullptr, 1, 1, 1, 0},
    {40, "Triangle", "トライアングル", "トライアングル", nullptr, 1, 1, 1, 0},
    {41, "TeamAttackOther", "その他グループ攻撃戦術", "その他チーム攻撃戦術", nullptr, 1, 1, 1, 0},
    {46, "1vs1Offense", "１対１の攻撃", "１対１の攻撃", nullptr, 1, 1, 1, 0},
    {47, "LongShoot", "ロングシュート", "ロングシュート", nullptr, 1, 1, 1, 0},
    {48, "DribbleAttack", "ドリブル突破", "ドリブル突破", nullptr, 1, 1, 1, 0},
    {49, "Feint", "フェイント", "フェイント", nullptr, 1, 1, 1, 0},
    {50, "OffSightPlay", "視野外の動き（裏をとる）", "視野外の動き（裏をとる）", nullptr, 1, 1, 1, 0},
    {51, "Attraction", "相手を引き出す（引き付ける）", "相手を引き出す（引き付ける）", nullptr, 1, 1, 1, 0},
    {52, "ChangePlay", "変化（スピード、方向、動作）", "変化（スピード、方向、動作）", nullptr, 1, 1, 1, 0},
    {53, "PersonalAttackOther", "その他個人攻撃戦術", "その他個人攻撃戦術", nullptr, 1, 1, 1, 0},
    {61, "ManToMan", "マンツーマン", "マンツーマン", nullptr, 1, 1, 1, 0},
    {62, "ZoneDeffense", "ゾーンディフェンス", "ゾーンディフェンス", nullptr, 1, 1, 1, 0},
    {63, "3LineDeffense", "３ライン守備", "３ライン守備", nullptr, 1, 1, 1, 0},
    {64, "OffsideTrap", "オフサイド・トラップ", "オフサイド・トラップ", nullptr, 1, 0, 1, 0},
    {65, "TeamDefenseOther", "その他チーム守備戦術", "その他チーム守備戦術", nullptr, 1, 1, 1, 0},
    {71, "2vs1Defense", "２対１の守備", "２対１の守備", nullptr, 1, 1, 1, 0},
    {72, "3vs2Defense", "３対２の守備", "３対２の守備", nullptr, 1, 1, 1, 0},
    {73, "Mark", "マーク", "マーク", nullptr, 1, 1, 1, 0},
    {74, "Coverring", "カバーリング", "カバーリング", nullptr, 1, 1, 1, 0},
    {75, "HuntingPlay", "ボール狩り", "ボール狩り", nullptr, 1, 1, 1, 0},
    {76, "Press", "プレス", "プレス", nullptr, 1, 1, 1, 0},
    {77, "TeamDefenseOther", "その他グループ守備戦術", "その他チーム守備戦術", nullptr, 1, 1, 1, 0},
    {81, "1vs1Defense", "１対１の守備", "１対１の守備", nullptr, 1, 1, 1, 0},
    {82, "DelayAttack", "攻撃を遅らせる", "攻撃を遅らせる", nullptr, 1, 1, 1, 0},
    {83, "OneSideCut", "ワンサイドカット", "ワンサイドカット", nullptr, 1, 1, 1, 0},
    {84, "Intercept", "インターセプト", "インターセプト", nullptr, 1, 1, 1, 0},
    {85, "PersonalDefenseOther", "その他個人守備戦術", "その他個人守備戦術", nullptr, 1, 1, 1, 0},
};

// ThemeNumbers has this count in its return type, so a row added to or removed from the table must
// change both numbers.
static_assert(sizeof(kThemes) / sizeof(kThemes[0]) == 57);

// Names, titles and keys all pass through here, so a text longer than kTermTextWidth is cut and a
// shorter one padded; readers have to trim.
QString Fixed40(const QString& s) { return PadTo(s, kTermTextWidth); }

QString OrDefault(const QString& given, const QString& fallback)
{
    // Null and empty strings both take the fallback, but a single blank counts as given.
    return given.isEmpty() ? fallback : given;
}

void CheckSlot(int index)
{
    if (index < 0 || index >= kTermSlots)
        throw AppError(9, QStringLiteral("Subscript out of range"));
}

}  // namespace

const std::array<short, 57>& ThemeNumbers()
{
    // Built on the first call and kept, so the returned reference stays valid. The numbers come in
    // table order, which is ascending as the rows stand.
    static const std::array<short, 57> numbers = [] {
        std::array<short, 57> n{};
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = kThemes[i].number;
        return n;
    }();
    return numbers;
}

void TermDataSet(short id, short order, const QString& name, const QString& title, const QString& key,
                 short flag11, short flagFutsal, short flag8, short flagBeach,
                 const QString& futsalName, const QString& futsalTitle,
                 const QString& eightName, const QString& eightTitle,
                 const QString& spareName, const QString& spareTitle)
{
    // Both indexes are checked before anything is written, so a bad one throws and leaves the
    // table and the order map as they were.
    CheckSlot(id);
    CheckSlot(order);
    TermRec& t = gTermTable[id];
    t.TermId = id;
    t.TermOrder = static_cast<float>(order);
    t.TermName = Fixed40(name);
    t.TermTitle = Fixed40(title);
    t.TermKey = Fixed40(key);
    t.Flag11 = flag11;
    t.FlagFutsal = flagFutsal;
    t.Flag8 = flag8;
    t.FlagBeach = flagBeach;
    // Each variant falls back to the matching main text, so no lookup needs to handle a missing
    // one. Theme 22 passes "キックイン" and gets it as futsal name, while its eight-a-side name becomes
    // "スローイン".
    t.FutsalName = Fixed40(OrDefault(futsalName, name));
    t.FutsalTitle = Fixed40(OrDefault(futsalTitle, title));
    t.EightName = Fixed40(OrDefault(eightName, name));
    t.EightTitle = Fixed40(OrDefault(eightTitle, title));
    t.SpareName = Fixed40(OrDefault(spareName, name));
    t.SpareTitle = Fixed40(OrDefault(spareTitle, title));
    // A later call with the same order replaces the earlier slot, so an order leads to one term at
    // most.
    gTermOrderMap[order] = id;
}

void TermDataMake()
{
    gTermTable = {};
    gTermOrderMap = {};
    const QString blank = QStringLiteral(" ");
    // Slots without a theme keep these blank texts and the flags 1, 1, 1, 0, so the flags alone do
    // not tell a theme from an empty slot.
    for (short slot = 0; slot < kTermSlots; ++slot)
        TermDataSet(slot, 0, blank, blank, blank, 1, 1, 1, 0, {}, {}, {}, {}, {}, {});
    // Must come after the blank loop, which wrote each slot in turn to order 0, and before the
    // themes are entered. Afterwards -1 marks an order without a theme, such as 0 or 12.
    gTermOrderMap.fill(-1);
    for (const ThemeRow& row : kThemes) {
        const QString futsal = row.futsal ? QString::fromUtf8(row.futsal) : QString();
        // The number is passed as id and order alike, so theme 16 sits in slot 16 and at order 16.
        // The futsal text fills both name and title; the other variants are left empty and take
        // the main texts.
        TermDataSet(row.number, row.number, QString::fromUtf8(row.name), QString::fromUtf8(row.title),
                    QString::fromUtf8(row.key), row.flag11, row.flagFutsal, row.flag8, row.flagBeach,
                    futsal, futsal, {}, {}, {}, {});
    }
}

short TermFlagFor(const TermRec& term, short category)
{
    // Categories are 3 for beach, 5 for futsal, 8 and 11; with any other value the result is 0, so
    // no theme counts as offered.
    switch (category) {
    case 3: return term.FlagBeach;
    case 5: return term.FlagFutsal;
    case 8: return term.Flag8;
    case 11: return term.Flag11;
    default: return 0;
    }
}

QString TermNameFor(const TermRec& term, short category)
{
    // Beach has its own flag but shares the futsal texts. Unlike the flag lookup, an unknown
    // category still gets an answer here, the main name.
    switch (category) {
    case 3:
    case 5: return Trim(term.FutsalName);
    case 8: return Trim(term.EightName);
    default: return Trim(term.TermName);
    }
}

QString TermTitleFor(const TermRec& term, short category)
{
    // Has to group the categories exactly as TermNameFor does, or a theme would show a name and a
    // title from different variants.
    switch (category) {
    case 3:
    case 5: return Trim(term.FutsalTitle);
    case 8: return Trim(term.EightTitle);
    default: return Trim(term.TermTitle);
    }
}

}  // namespace kv
