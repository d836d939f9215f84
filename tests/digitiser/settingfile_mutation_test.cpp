// Mutations of the digitiser's setting file against its reader, and hostile
// photo files against the photo load.
//
// A sound setting file is written by the program's own writer; a few thousand
// deterministic inputs are made from it (cut, bytes flipped, inserted and
// deleted, fields dropped or added, lines repeated or dropped, awkward values
// put into fields, very long lines, binary junk). Each is read through the
// real reader: a refused file must leave the table, its paths, the key flags
// and every measured point exactly as they were; an accepted file must leave
// only finite values, and the digitiser must then be able to take the photo
// row of every point and every row's half-size placement without an error.
#include "board/Photo.h"
#include "digitiser/DigitiserPoints.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "render/PhotoHeader.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "board/BoardState.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "support/ByteEdits.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace kv;

namespace {

constexpr int kMutations = 2000;

struct Snapshot {
    std::vector<double> table;
    std::vector<QString> paths;
    std::vector<short> shown;
    std::vector<float> xy;
    std::vector<short> keys;

    static Snapshot Take()
    {
        Snapshot s;
        for (const DigitizeRow& r : gDigitizeTbl)
            s.table.insert(s.table.end(), r.begin(), r.end());
        s.paths.assign(gDigitizePicPath.begin(), gDigitizePicPath.end());
        for (int point = 0; point <= 100; ++point) {
            s.keys.push_back(gTimePoints[point].dt002);
            for (int player = 0; player <= 17; ++player)
                for (const PlayerMotionRec* m : {&gTeam1Motion(player, point), &gTeam2Motion(player, point)}) {
                    s.shown.push_back(m->dt023);
                    s.xy.push_back(m->dt007);
                    s.xy.push_back(m->dt008);
                }
        }
        return s;
    }

    // Bitwise, so that a NaN put in by a reader would count as a change.
    bool operator==(const Snapshot& o) const
    {
        return table.size() == o.table.size()
               && std::memcmp(table.data(), o.table.data(), table.size() * sizeof(double)) == 0
               && paths == o.paths && shown == o.shown && keys == o.keys && xy.size() == o.xy.size()
               && std::memcmp(xy.data(), o.xy.data(), xy.size() * sizeof(float)) == 0;
    }
};

const char* const kAwkwardValues[] = {
    "", " ", "-1", "0", "1", "100", "101", "102", "103", "999", "32767", "32768", "-32768", "-32769",
    "2147483648", "-2147483649", "1E+38", "3.5E+38", "-1E+39", "1E+308", "1E+999", "-1E+999", "1e-45",
    "-0", "2.5", "0.5", "102.5", "-0.5", "abc", "12abc", "NaN", "nan", "inf", "-inf", "&HFF", "1,5",
    "\x82\x50\x82\x51", "\x83", "\"", ",", "\r\n", "Korvanta", "PitchImage", "10", "20", "30", "50",
};

class Mutator : kvtest::CsvLineEdits {
public:
    explicit Mutator(const QList<QByteArray>& seed) : CsvLineEdits(20261213u), m_seed(seed) {}

    QByteArray Next()
    {
        QList<QByteArray> lines = m_seed;
        const int edits = 1 + Below(3);
        for (int i = 0; i < edits && !lines.isEmpty(); ++i)
            EditLines(lines);
        return Joined(lines, 3);
    }

private:
    void EditLines(QList<QByteArray>& lines)
    {
        const int at = Below(static_cast<int>(lines.size()));
        switch (Below(8)) {
        case 0:
        case 1:
        case 2:  // an awkward value into one field (mostly a value, now and then the code or row)
            PutValue(lines[at], kAwkwardValues, 5);
            break;
        case 3: RepeatLine(lines, at); break;
        case 4: lines.removeAt(at); break;
        case 5: SwapLines(lines, at); break;
        case 6: {  // a very long field
            QList<QByteArray> fields = Fields(lines[at]);
            const int f = Below(static_cast<int>(fields.size()));
            fields[f] = "\"" + QByteArray(20000 + Below(50000), Below(2) ? '9' : 'x') + "\"";
            lines[at] = Line(fields);
            break;
        }
        default: DropOrAddField(lines[at]); break;
        }
    }

    QList<QByteArray> m_seed;
};

class SettingFileMutation : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean()
    {
        kv::test::ResetProgramState();
        ForgetSettingFiles();
        ClearAllDigitizeDataTbl();
        ClearWorkPointData();
        for (int t = 0; t <= 100; ++t)
            gTimePoints[t].dt002 = 0;
        gCurrentPoint = 0;
    }

    QString PathIn(const QString& name) const { return QDir(roots.dataRoot()).filePath(name); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A setting file with two photo rows, their placements, mappings and
    // measured points, written by the program's writer; split into lines.
    QList<QByteArray> SeedLines()
    {
        for (int row : {2, 40}) {
            gDigitizePicPath[row] = QStringLiteral("photos/場面%1.jpg").arg(row);
            DigitizeRow& r = gDigitizeTbl[row];
            r[0] = row;
            for (int c = 1; c <= 16; ++c)
                r[c] = 0.001 * c - 0.004;
            r[17] = 12;
            r[18] = 8;
            r[19] = 980;
            r[20] = 545;
            r[21] = 1600;
            r[22] = 890;
            r[26] = 3;
            r[27] = 1.5;
            for (int c = 31; c <= 46; ++c)
                r[c] = 50.0 + c;
            for (int j = 1; j <= 16; ++j) {
                gTeam1Motion(j, row).dt023 = 1;
                gTeam1Motion(j, row).dt007 = j * 2.5f - 20.0f;
                gTeam2Motion(j, row).dt008 = -j * 1.25f;
            }
        }
        DigitizeRow& view = gDigitizeTbl[kDigitizePitchViewRow];
        view[23] = 105;
        view[24] = 68;
        view[25] = 105.0 / 68.0;
        view[28] = 7.5;
        const QString path = PathIn(QStringLiteral("seed.csv"));
        EXPECT_TRUE(WriteSettingFile(path));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines;
        const QByteArray all = f.readAll();
        for (qsizetype from = 0; from < all.size();) {
            qsizetype end = all.indexOf('\n', from);
            end = end < 0 ? all.size() : end + 1;
            lines.append(all.mid(from, end - from));
            from = end;
        }
        return lines;
    }

    // Reads one input; checks what the reader left behind. False on a fault
    // (the failure is recorded).
    bool ReadAndCheck(const QByteArray& bytes, const QString& label, int& accepted)
    {
        const QString path = PathIn(QStringLiteral("mutated.csv"));
        Write(path, bytes);
        const Snapshot before = Snapshot::Take();
        bool read = false;
        try {
            read = ReadSettingFile(path);
        } catch (...) {
            ADD_FAILURE() << "reader threw on " << label.toStdString();
            return false;
        }
        if (!read) {
            if (!(Snapshot::Take() == before)) {
                ADD_FAILURE() << "refused file changed the state: " << label.toStdString();
                return false;
            }
            return true;
        }
        ++accepted;
        for (int row = 0; row < kDigitizeRows; ++row)
            for (double v : gDigitizeTbl[size_t(row)])
                if (!std::isfinite(v)) {
                    ADD_FAILURE() << "accepted file left a non-finite value in row " << row << ": "
                                  << label.toStdString();
                    return false;
                }
        for (int point = 0; point <= 100; ++point)
            for (int player = 0; player <= 17; ++player)
                for (const PlayerMotionRec* m : {&gTeam1Motion(player, point), &gTeam2Motion(player, point)})
                    if (!std::isfinite(m->dt007) || !std::isfinite(m->dt008)) {
                        ADD_FAILURE() << "accepted file left a non-finite point: " << label.toStdString();
                        return false;
                    }
        // The digitiser takes the photo row of every point (placement,
        // mapping and pitch view) and the half-size placement of every row.
        try {
            for (short p = 0; p <= 100; ++p) {
                gCurrentPoint = p;
                GazoFileOfTime();
                RestorePointData(p);
                (void)HalfPlacementOf(p);
            }
            (void)RowsWithPhoto();
            (void)RowsWithoutPhoto();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the digitiser could not take an accepted file (" << e.what()
                          << "): " << label.toStdString();
            return false;
        } catch (...) {
            ADD_FAILURE() << "the digitiser could not take an accepted file: " << label.toStdString();
            return false;
        }
        gCurrentPoint = 0;
        return true;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(SettingFileMutation, HostileFilesAreRefusedOrReadIntoValidRanges)
{
    const QList<QByteArray> seed = SeedLines();
    ASSERT_GE(seed.size(), 10);
    QByteArray whole;
    for (const QByteArray& l : seed)
        whole += l;
    Clean();
    int accepted = 0;

    // The sound file itself is read.
    ASSERT_TRUE(ReadAndCheck(whole, QStringLiteral("seed"), accepted));
    ASSERT_EQ(accepted, 1);
    EXPECT_EQ(gDigitizeTbl[40][21], 1600.0);

    // Fixed cases: empty, junk, one endless line, the header alone, cuts.
    std::mt19937 junk(7u);
    QByteArray binary(4096, '\0');
    for (char& c : binary)
        c = static_cast<char>(junk() & 0xFF);
    const std::vector<std::pair<const char*, QByteArray>> fixed = {
        {"empty", QByteArray()},
        {"binary junk", binary},
        {"junk after the header", seed[0] + binary},
        {"one endless line", seed[0] + "\"30\",\"2\"," + QByteArray(2 * 1024 * 1024, '1') + "\r\n"},
        {"header alone", seed[0]},
        {"no line ends", QByteArray(whole).replace("\r\n", "")},
        {"half the file", whole.left(whole.size() / 2)},
        {"all but one byte", whole.chopped(1)},
        {"row 103", QByteArray(whole).replace("\"30\",\"40\"", "\"30\",\"103\"")},
        {"negative row", QByteArray(whole).replace("\"20\",\"2\"", "\"20\",\"-1\"")},
        {"photo width beyond 16 bits", QByteArray(whole).replace("\"1600\"", "\"40000\"")},
        {"pitch-size step beyond 16 bits", QByteArray(whole).replace("\"40\",\"2\",\"3\"", "\"40\",\"2\",\"1E+10\"")},
        {"measured point 101", QByteArray(whole).replace("\"51\",\"40\"", "\"51\",\"101\"")},
    };
    for (const auto& [name, bytes] : fixed)
        ASSERT_TRUE(ReadAndCheck(bytes, QString::fromLatin1(name), accepted));

    Mutator mutator(seed);
    int faults = 0;
    for (int i = 0; i < kMutations && faults < 5; ++i) {
        // Now and then back to a known state, so refusals are checked against
        // a table that differs from every file.
        if (i % 400 == 0) {
            Clean();
            gDigitizePicPath[7] = QStringLiteral("before.png");
            gDigitizeTbl[7][3] = 0.25;
            gTeam1Motion(3, 7).dt007 = 9.0f;
        }
        if (!ReadAndCheck(mutator.Next(), QStringLiteral("mutation %1").arg(i), accepted))
            ++faults;
    }
    EXPECT_EQ(faults, 0);
    // Both answers were exercised.
    EXPECT_GT(accepted, 20);
    EXPECT_GT(dialogs.messages.size(), 100);
}

TEST_F(SettingFileMutation, HostilePhotosAreRefusedOrLoadedWithinTheLimit)
{
    // A PNG header claiming w x h pixels, followed by a little junk.
    const auto pngClaiming = [](quint32 w, quint32 h) {
        QByteArray b("\x89PNG\r\n\x1a\n", 8);
        b += QByteArray("\x00\x00\x00\x0dIHDR", 8);
        for (quint32 v : {w, h})
            for (int s = 24; s >= 0; s -= 8)
                b += char((v >> s) & 0xFF);
        b += QByteArray("\x08\x02\x00\x00\x00", 5);
        // The chunk's CRC over type and data, so the claim is believed.
        quint32 crc = 0xFFFFFFFFu;
        for (qsizetype i = 12; i < b.size(); ++i) {
            crc ^= quint8(b[i]);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        for (int s = 24; s >= 0; s -= 8)
            b += char((crc >> s) & 0xFF);
        b += QByteArray(64, '\x55');
        return b;
    };
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::green);
    const QString goodPath = PathIn(QStringLiteral("good.png"));
    ASSERT_TRUE(small.save(goodPath));
    QFile good(goodPath);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray goodPng = good.readAll();

    struct Case {
        const char* name;
        QByteArray bytes;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"text.jpg", QByteArray("これは写真ではありません\r\n"), false},
        {"empty.png", QByteArray(), false},
        {"cut.png", goodPng.left(goodPng.size() / 2), false},
        {"header.png", goodPng.left(33), false},
        {"huge.png", pngClaiming(100000, 100000), false},
        {"wide.png", pngClaiming(0x7FFFFFFF, 1), false},
        {"zero.png", pngClaiming(0, 0), false},
        {"png.jpg", goodPng, true},
        {"plain.png", goodPng, true},
    };
    PictureCanvas holder(3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathIn(QString::fromLatin1(c.name));
        Write(path, c.bytes);
        EXPECT_TRUE(IsPhotoFile(path));
        const QImage before = holder.Image();
        const bool loaded = LoadPhotoIntoHolder(holder, path);
        EXPECT_EQ(loaded, c.loads);
        if (loaded) {
            EXPECT_EQ(holder.Image().size(), QSize(40, 30));
        } else {
            EXPECT_EQ(holder.Image(), before);
        }
        holder.Resize(3, 2);
    }
    // A folder named like a photo, and a missing file, are no photos.
    ASSERT_TRUE(QDir(roots.dataRoot()).mkpath(QStringLiteral("folder.jpg")));
    EXPECT_FALSE(IsPhotoFile(PathIn(QStringLiteral("folder.jpg"))));
    EXPECT_FALSE(LoadPhotoIntoHolder(holder, PathIn(QStringLiteral("folder.jpg"))));
    EXPECT_FALSE(LoadPhotoIntoHolder(holder, PathIn(QStringLiteral("missing.png"))));
}
