#pragma once
// The fixed catalogue of tactics themes: number, display order, one offer flag
// per game category, names per category and the English key that ties scenes
// (through their theme list) to a theme. Built once at start-up, read-only
// afterwards.
#include <QString>

#include <array>

namespace kv {

inline constexpr int kTermTextWidth = 40;
inline constexpr int kTermSlots = 101;  // slots 0..100

struct TermRec {
    short TermId = 0;
    float TermOrder = 0.0f;
    short Flag11 = 0;
    short FlagFutsal = 0;
    short Flag8 = 0;
    short FlagBeach = 0;
    QString TermName;     // 40 characters, blank padded
    QString TermTitle;
    QString TermKey;
    QString FutsalName;   // futsal and beach soccer
    QString FutsalTitle;
    QString EightName;
    QString EightTitle;
    QString SpareName;
    QString SpareTitle;
};

// The catalogue, indexed by theme number, and the display-order map (entry =
// theme number with that order, -1 when none).
inline std::array<TermRec, kTermSlots> gTermTable{};
inline std::array<short, kTermSlots> gTermOrderMap{};

// The 57 theme numbers in ascending order (the groups of the theme menu:
// 1-11, 16-25, 31-41, 46-53, 61-65, 71-77, 81-85).
const std::array<short, 57>& ThemeNumbers();

// Builds the whole catalogue (again, identically, when called again).
void TermDataMake();

// Stores one theme in slot id and points order-map entry order at it. An
// empty futsal, eight-a-side or spare text takes the name or title; a single
// blank is a value. Both indexes must lie in 0..100 (else an AppError).
void TermDataSet(short id, short order, const QString& name, const QString& title, const QString& key,
                 short flag11, short flagFutsal, short flag8, short flagBeach,
                 const QString& futsalName, const QString& futsalTitle,
                 const QString& eightName, const QString& eightTitle,
                 const QString& spareName, const QString& spareTitle);

// The offer flag of a theme for a game category (3 beach, 5 futsal, 8
// eight-a-side, 11 eleven-a-side); 0 for any other category.
short TermFlagFor(const TermRec& term, short category);
// The trimmed name and second name of a theme in a game category: eleven-a-side
// (and any other) TermName/TermTitle, futsal and beach FutsalName/FutsalTitle,
// eight-a-side EightName/EightTitle.
QString TermNameFor(const TermRec& term, short category);
QString TermTitleFor(const TermRec& term, short category);

}  // namespace kv
