// The record table of the scene data file: every field of every record kind
// goes out through the writer and back in through the reader. The values are
// planted by walking the table itself, so a field added to the table is
// covered at once, and a form whose writing and reading do not agree (a lost
// decimal, the wrong factor, a field the reader passes over) is caught.
#include "app/NavState.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/DataFileTable.h"
#include "store/SceneList.h"
#include "support/TempRoots.h"

#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <type_traits>
#include <variant>

using namespace kv;

namespace {

// The key points of the test scene.
const QList<int> kKeys = {0, 7};

// The places of a step where values are planted: the first and the last one
// the writer walks, at every key point.
QList<std::pair<int, int>> PlacesOf(RecordWalk walk)
{
    QList<std::pair<int, int>> places;
    auto indexes = [&](int first, int last, bool perPoint) {
        for (int i : {first, last}) {
            if (!perPoint)
                places.append({i, 0});
            else
                for (int p : kKeys)
                    places.append({i, p});
        }
    };
    switch (walk) {
    case RecordWalk::Once: places.append({0, 0}); break;
    case RecordWalk::Point: for (int p : kKeys) places.append({0, p}); break;
    case RecordWalk::Player: indexes(1, 17, false); break;
    case RecordWalk::PlayerPoint: indexes(1, 17, true); break;
    case RecordWalk::SlotPoint: indexes(0, 4, true); break;
    case RecordWalk::Area: indexes(0, 9, false); break;
    case RecordWalk::Link: indexes(0, 15, false); break;
    }
    return places;
}

// A value for the k-th planted field that its form and checks accept and
// that comes back exactly: reals with three binary decimals, factors that
// keep the scaled positions exact, texts within their width.
template <class Rec, class T>
T PlantValue(const DataField<Rec>& d, int k)
{
    if constexpr (std::is_same_v<T, short>) {
        if (d.check == FieldCheck::Range)
            return static_cast<short>(d.hi - k % (d.hi - d.lo + 1));
        if (d.form == FieldForm::ScaledFacing)
            return static_cast<short>(k % 300 - 150);
        return static_cast<short>(1 + k % 3000);
    } else if constexpr (std::is_same_v<T, int>) {
        if (d.form == FieldForm::Word16)
            return 1 + k % 3000;
        return 100000 + k;
    } else if constexpr (std::is_same_v<T, float>) {
        switch (d.check) {
        case FieldCheck::Factor: return 0.5f + static_cast<float>(k % 4);
        case FieldCheck::PitchSize: return 10.0f + static_cast<float>(k % 400);
        case FieldCheck::Extent: return static_cast<float>(k % 400) + 0.125f;
        case FieldCheck::Coordinate: return static_cast<float>(k % 800 - 400) + 0.125f;
        case FieldCheck::SectionTime: return static_cast<float>(k % 9000) + 0.375f;
        default: break;
        }
        if (d.form == FieldForm::ScaledX || d.form == FieldForm::ScaledY)
            return static_cast<float>(k % 400 - 200) + 0.125f;
        return static_cast<float>(k) + 0.375f;
    } else if constexpr (std::is_same_v<T, double>) {
        if (d.check == FieldCheck::SceneTime)
            return 1 + k % 9000 + 0.625;
        return k + 0.625;
    } else {
        switch (d.form) {
        case FieldForm::VideoNumber: return QString::number(k) + QStringLiteral(".5");
        case FieldForm::DisplayFlags: {
            QString flags;
            for (int bit = 0; bit < d.width; ++bit)
                flags += ((k >> (bit % 16)) & 1) ? u'1' : u'0';
            return flags;
        }
        default: return QStringLiteral("v%1").arg(k);
        }
    }
}

// The key flag makes a point a key point: it keeps the value 1 it has.
template <class Rec, class T>
bool KeepsItsValue(T Rec::*member)
{
    if constexpr (std::is_same_v<Rec, TimePointRec> && std::is_same_v<T, short>)
        return member == &TimePointRec::dt002;
    return false;
}

// What a value looks like for comparing: texts without the blanks a width
// adds, numbers as they are.
QString Comparable(const QString& v) { return Trim(v); }
template <class T>
QString Comparable(T v)
{
    return QString::number(static_cast<double>(v), 'g', 17);
}

// One planted field of one stored record.
struct Planted {
    QString where;                   // "120 F4 at 17/7"
    std::function<QString()> value;  // the stored value now
};

// Fields the import gives a value of its own after reading the file.
bool ImportReplaces(const FieldMember<SceneHeader>& m)
{
    return m == FieldMember<SceneHeader>(&SceneHeader::dt001);  // a new scene number
}
template <class Rec>
bool ImportReplaces(const FieldMember<Rec>&)
{
    return false;
}

class DataFileTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDialogs(nullptr);
        ResetSceneState();
        ResetNavState();
        gMenuArea = "Senjutu";
        gInstallationId = "K1234ABCD";
        gIdSettingsLoaded = false;
        gGameCategory = 11;
    }
    void TearDown() override
    {
        ResetSceneState();
        ResetNavState();
    }

    // Plants a distinct value into every field the reader takes, at the
    // places of each step; returns what was planted, with the stored value
    // it can be compared with later.
    QList<Planted> PlantEveryField()
    {
        NewSceneHeader();
        ResetAllSceneTables();
        for (int p : kKeys)
            gTimePoints[p].dt002 = 1;
        QList<Planted> planted;
        int k = 1;
        for (const AnyRecordStep& any : DataFileTable()) {
            std::visit(
                [&](const auto& step) {
                    for (const auto& [index, point] : PlacesOf(step.walk)) {
                        for (const auto& kind : step.kinds) {
                            int position = FirstValueField(step.walk);
                            for (const auto& d : kind.fields) {
                                Plant(step, kind.code, d, position++, index, point, k++, &planted);
                            }
                        }
                    }
                },
                any);
        }
        return planted;
    }

    template <class Rec>
    static void Plant(const RecordStep<Rec>& step, const QString& code, const DataField<Rec>& d, int position,
                      int index, int point, int k, QList<Planted>* planted)
    {
        if (!d.Reads() || ImportReplaces(d.member))
            return;
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (!std::is_same_v<M, std::monostate>) {
                    using T = std::remove_reference_t<decltype(std::declval<Rec&>().*member)>;
                    Rec& rec = step.at(index, point);
                    if (!KeepsItsValue(member))
                        rec.*member = PlantValue<Rec, T>(d, k);
                    auto at = step.at;
                    planted->append({QStringLiteral("%1 F%2 at %3/%4").arg(code).arg(position).arg(index).arg(point),
                                     [at, member, index, point] { return Comparable(at(index, point).*member); }});
                }
            },
            d.member);
    }
};

TEST_F(DataFileTableTest, EveryFieldOfEveryRecordKindComesBack)
{
    const test::TempRoots roots;
    const QList<Planted> planted = PlantEveryField();
    ASSERT_GT(planted.size(), 300);
    QStringList wanted;
    for (const Planted& p : planted)
        wanted.append(p.value());
    // Values that are all different, so that a field read into the place of
    // another is seen (the key flags are all 1, the marker class one of four).
    EXPECT_GT(QSet<QString>(wanted.begin(), wanted.end()).size(), planted.size() * 9 / 10);

    const QByteArray bytes = EncodeDataFile(DataFileRecords("Tactics"));
    NewSceneHeader();
    ResetAllSceneTables();
    DataFileImage image;
    DataFileFault fault;
    ASSERT_TRUE(ReadDataFileBytes(bytes, &image, &fault)) << fault.Message().toStdString();
    ASSERT_EQ(ImportDataFile(image), 0);

    QStringList lost;
    for (qsizetype i = 0; i < planted.size(); ++i) {
        const QString got = planted[i].value();
        if (got != wanted[i])
            lost.append(QStringLiteral("%1: wrote %2, read %3").arg(planted[i].where, wanted[i], got));
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " fields did not come back:\n"
                                << lost.mid(0, 20).join(u'\n').toStdString();
}

// The fields the writer fills from the scene and the reader passes over. A
// field that slips onto this list (or off it) is a change of the file's
// meaning, not of its form.
TEST_F(DataFileTableTest, FieldsWrittenButNotReadAreExactlyThese)
{
    QStringList notRead;
    for (const AnyRecordStep& any : DataFileTable()) {
        std::visit(
            [&](const auto& step) {
                for (const auto& kind : step.kinds) {
                    int position = FirstValueField(step.walk);
                    for (const auto& d : kind.fields) {
                        const bool stored = !std::holds_alternative<std::monostate>(d.member)
                                            || d.form == FieldForm::MarkerSizeNow;
                        if (stored && !d.Reads())
                            notRead.append(QStringLiteral("%1 F%2").arg(kind.code).arg(position));
                        ++position;
                    }
                }
            },
            any);
    }
    // Scene_ID (a new one is made), category key and theme list (the current
    // selection's are taken), the marker size class of the writing program.
    EXPECT_EQ(notRead, (QStringList{"10 F6", "11 F5", "11 F6", "12 F5"}));
}

}  // namespace
