#pragma once
// The kanji teaching material of the sports-vision trainings: thirteen fixed
// tables (six school grades, two junior-high parts, five parts of the
// common-use table) and the working state of the one table a training window
// has chosen. Both kanji windows share that state; each sets what it uses.
#include <QString>

namespace kv {

inline constexpr int kKanjiTableCount = 13;

// The tables, filled by LoadKanjiTables.
inline QString gKanjiGrade1;
inline QString gKanjiGrade2;
inline QString gKanjiGrade3;
inline QString gKanjiGrade4;
inline QString gKanjiGrade5;
inline QString gKanjiGrade6;
inline QString gKanjiJunior1;
inline QString gKanjiJunior2;
inline QString gKanjiCommon1;
inline QString gKanjiCommon2;
inline QString gKanjiCommon3;
inline QString gKanjiCommon4;
inline QString gKanjiCommon5;

// Working state of the chosen table.
inline QString gMaterialText;      // a copy of the chosen table
inline short gMaterialLength = 0;  // its number of characters
inline short gMaterialPos = 0;     // 1 the first character, 0 before it; may lie outside
inline short gMaterialStep = 0;    // speed reading: 1 forward, -1 back
inline short gShiftCount = 0;      // speed reading, kanji learning: side shift 0..3

// Gives the thirteen tables their fixed content (again); leaves the working
// state alone.
void LoadKanjiTables();
// The English material has no content: nothing happens.
void LoadEnglishMaterial();

// The table of index 0..12 (in the order of the windows' lists); an empty
// text for any other index.
const QString& KanjiTable(int index);

// Chooses the table of index into the working state: its text and length,
// and the window's start position.
void KanjiTableChoose(int index, short startPos);

// The character of the chosen table at a 1-based position; an empty text
// outside 1..gMaterialLength.
QString MaterialCharAt(int pos);

// Tests: tables and working state empty again.
void ResetKanjiMaterial();

}  // namespace kv
