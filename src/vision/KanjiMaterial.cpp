/*
 * Fills the kanji tables from built-in data and serves one chosen table character by character.
 * LoadKanjiTables has to run before KanjiTableChoose, which copies the table's text as it is at
 * that moment; MaterialCharAt then reads only that copy.
 */
#include "vision/KanjiMaterial.h"

namespace kv {

namespace {

#include "vision/KanjiTableData.inc"

QString* const kTables[kKanjiTableCount] = {
    &gKanjiGrade1,  &gKanjiGrade2,  &gKanjiGrade3,  &gKanjiGrade4,  &gKanjiGrade5,
    &gKanjiGrade6,  &gKanjiJunior1, &gKanjiJunior2, &gKanjiCommon1, &gKanjiCommon2,
    &gKanjiCommon3, &gKanjiCommon4, &gKanjiCommon5,
};

// Same order as kTables: LoadKanjiTables pairs the two by index, so an entry moved in one must
// move in the other.
const char16_t* const kTableData[kKanjiTableCount] = {
    kKanjiGrade1,  kKanjiGrade2,  kKanjiGrade3,  kKanjiGrade4,  kKanjiGrade5,
    kKanjiGrade6,  kKanjiJunior1, kKanjiJunior2, kKanjiCommon1, kKanjiCommon2,
    kKanjiCommon3, kKanjiCommon4, kKanjiCommon5,
};

}  // namespace

void LoadKanjiTables()
{
    for (int i = 0; i < kKanjiTableCount; ++i)
        *kTables[i] = QString::fromUtf16(kTableData[i]);
}

void LoadEnglishMaterial() {}

const QString& KanjiTable(int index)
{
    // Static, because the function returns a reference that must outlive the call.
    static const QString none;
    if (index < 0 || index >= kKanjiTableCount)
        return none;
    return *kTables[index];
}

void KanjiTableChoose(int index, short startPos)
{
    gMaterialText = KanjiTable(index);
    gMaterialLength = short(gMaterialText.size());
    gMaterialPos = startPos;
}

QString MaterialCharAt(int pos)
{
    if (pos < 1 || pos > gMaterialLength || pos > gMaterialText.size())
        return {};
    return gMaterialText.mid(pos - 1, 1);
}

void ResetKanjiMaterial()
{
    for (QString* t : kTables)
        t->clear();
    gMaterialText.clear();
    gMaterialLength = 0;
    gMaterialPos = 0;
    gMaterialStep = 0;
    gShiftCount = 0;
}

}  // namespace kv
