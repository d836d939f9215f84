// The colours of the analysis overlays on the tactics viewer, read from the
// pixels: at rest, where the board's line and shape controls and the triangle
// drawing show them over the pitch picture, and in the first frame of play,
// which the frame composer draws itself. The overlays are switched on with
// the viewer's own panels; the expected colours are written out here, so a
// changed colour in either drawing path fails.
#include "board/ScenePlay.h"
#include "board/Triangles.h"
#include "board/ui/BoardControls.h"
#include "content/BuiltinContent.h"
#include "render/FrameState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "render/RenderState.h"
#include "store/BuiltinRegistry.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "board/PieceWork.h"
#include "app/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace kv;

namespace {

// Where an overlay lies on the picture: segments along its lines, or boxes
// whose inside it fills; the points of the lines within the boxes to skip
// are not looked at (another overlay lies there).
struct Place {
    std::vector<QLineF> lines;
    std::vector<QRect> boxes;
    std::vector<QRect> skip;
};

bool HasColourNear(const QImage& img, QPointF p, QRgb want)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = qRound(p.x()) + dx, y = qRound(p.y()) + dy;
            if (img.valid(x, y) && (img.pixel(x, y) | 0xff000000u) == want)
                return true;
        }
    }
    return false;
}

// Share of the points along the lines (every three pixels, but those to
// skip) with a pixel of the colour within two pixels, and of the pixels inside the boxes that have
// the colour; the smaller of the two where both are given.
double ShareOf(const QImage& img, const Place& place, const QColor& colour)
{
    const QRgb want = colour.rgb();
    double share = 1.0;
    if (!place.lines.empty()) {
        int points = 0, hits = 0;
        for (const QLineF& l : place.lines) {
            const int steps = std::max(4, int(l.length() / 3));
            for (int i = 0; i <= steps; ++i) {
                const QPointF p = l.pointAt(double(i) / steps);
                auto holds = [p](const QRect& r) { return r.contains(p.toPoint()); };
                if (std::any_of(place.skip.begin(), place.skip.end(), holds))
                    continue;
                ++points;
                hits += HasColourNear(img, p, want) ? 1 : 0;
            }
        }
        share = std::min(share, points ? double(hits) / points : 0.0);
    }
    if (!place.boxes.empty()) {
        long long pixels = 0, hits = 0;
        for (const QRect& r : place.boxes) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    if (!img.valid(x, y))
                        continue;
                    ++pixels;
                    hits += (img.pixel(x, y) | 0xff000000u) == want ? 1 : 0;
                }
            }
        }
        share = std::min(share, pixels ? double(hits) / double(pixels) : 0.0);
    }
    return share;
}

// The middle part of a line, clear of the pieces at its ends.
QLineF Middle(const LineControl* l, double from = 0.25, double to = 0.75)
{
    const QLineF whole(l->X1(), l->Y1(), l->X2(), l->Y2());
    return QLineF(whole.pointAt(from), whole.pointAt(to));
}

QLineF Whole(const LineControl* l) { return QLineF(l->X1(), l->Y1(), l->X2(), l->Y2()); }

std::vector<QLineF> Outline(const QRect& r)
{
    return {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
}

// The middle halves of a team's triangle lines.
std::vector<QLineF> TriangleLines(int team)
{
    std::vector<QPointF> points;
    if (team == 1)
        GetTeam1Points(points);
    else
        GetTeam2Points(points);
    std::vector<std::pair<int, int>> edges;
    TriangleEdges(points, edges);
    std::vector<QLineF> lines;
    for (const auto& [i, j] : edges) {
        const QLineF l(points.at(size_t(i)), points.at(size_t(j)));
        if (l.length() > 40)
            lines.emplace_back(l.pointAt(0.3), l.pointAt(0.7));
    }
    return lines;
}

void Press(QWidget* w)
{
    const QPointF at(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

class OverlayColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::StartViewerWorld(QStringLiteral("OverlayColours"));
    }
    void TearDown() override
    {
        test::EndViewerWorld();
        viewer.reset();
        test::ResetBoardTestState();
    }
    // The viewer's direct entry with its default lesson on a vertical pitch,
    // the thick lines chosen and the pitch one step larger, so that every
    // overlay line is wider than a pixel and drawn crisp in play too.
    frmAnimationPitch* Open()
    {
        viewer = test::OpenDirectViewer(1);
        viewer->cmbLine->setCurrentIndex(2);
        viewer->hsPitchSize->setValue(3);
        return viewer.get();
    }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmAnimationPitch> viewer;
};

TEST_F(OverlayColours, EachOverlayHasItsColoursAtRestAndInPlay)
{
    frmAnimationPitch* v = Open();
    ASSERT_EQ(gLineWidths.gOverlayLineWidth, 2);
    // A lesson that plays.
    for (int i = 0; i < v->cmbTheme->count(); ++i) {
        if (gSceneList[v->cmbTheme->itemData(i).toInt()].Scene_ID.trimmed() == QStringLiteral("System35201"))
            v->cmbTheme->setCurrentIndex(i);
    }
    ASSERT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System35201"));

    // Every overlay on, through the viewer's panels.
    v->btnLine[0]->click();
    v->chkShoot->click();
    v->chkOffSide[0]->click();
    v->chkOffSide[1]->click();
    v->chkTriangle[0]->click();
    v->chkTriangle[1]->click();
    // Defence lines on one player of team 2 (picked on the pitch), view lines
    // on one of team 1.
    emit v->imgPly2[6]->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit v->imgPly2[6]->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    Press(v->txtDefPlayer);
    emit v->imgPly1[9]->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit v->imgPly1[9]->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    Press(v->txtViewPlayer);
    v->btnLine[1]->click();
    ASSERT_TRUE(v->chkDefDsp->isChecked());
    ASSERT_TRUE(v->chkViewDsp->isChecked());
    // The block of team 1 hatched, its fixed area outlined.
    v->btnFraArea[0]->click();
    v->chkArea[0]->click();
    v->chkArea[2]->click();
    v->chkArea[1]->click();
    v->btnFraArea[1]->click();
    ASSERT_TRUE(v->chkRectangle->isChecked());
    for (LineControl* l : {v->linShoot[0], v->linShoot[1], v->linOffSide[0], v->linOffSide[1], v->linDefense[0],
                           v->linDefense[1], v->linView[0], v->linView[1]})
        ASSERT_TRUE(l->isVisible()) << l->objectName().toStdString();
    ASSERT_TRUE(v->shpCompact[0]->isVisible());
    ASSERT_TRUE(v->shpCompact[1]->isVisible());

    // Where each overlay lies, as the board placed it; the first frame of play
    // draws the same point.
    const QRect block = v->shpCompact[0]->geometry().adjusted(3, 3, -3, -3);
    const QRect fixedArea = v->shpCompact[1]->geometry().adjusted(1, 1, -1, -1);
    // Team 1's offside line runs along an edge of its compact areas: it is
    // looked at beside them.
    const std::vector<QRect> areas = {v->shpCompact[0]->geometry().adjusted(-4, -4, 4, 4),
                                      v->shpCompact[1]->geometry().adjusted(-4, -4, 4, 4)};
    struct Case {
        const char* overlay;
        Place place;
        QColor atRest;
        QColor inPlay;
    };
    const std::vector<Case> cases = {
        {"offside line, team 1", {{Whole(v->linOffSide[0])}, {}, areas}, QColor(0, 0, 0), QColor(50, 50, 50)},
        {"offside line, team 2", {{Whole(v->linOffSide[1])}, {}, areas}, QColor(0, 0, 0), QColor(50, 50, 50)},
        {"shot lines", {{Middle(v->linShoot[0]), Middle(v->linShoot[1])}, {}, {}}, QColor(255, 255, 0),
         QColor(255, 255, 0)},
        {"triangle lines, team 1", {TriangleLines(1), {}, {}}, QColor(0, 0, 255), QColor(0, 0, 255)},
        {"triangle lines, team 2", {TriangleLines(2), {}, {}}, QColor(255, 0, 0), QColor(255, 0, 0)},
        {"defence lines", {{Middle(v->linDefense[0], 0.5, 0.9), Middle(v->linDefense[1], 0.5, 0.9)}, {}, {}},
         QColor(255, 192, 192), QColor(192, 0, 0)},
        {"view lines", {{Middle(v->linView[0], 0.5, 0.9), Middle(v->linView[1], 0.5, 0.9)}, {}, {}},
         QColor(0, 255, 255), QColor(0, 255, 255)},
        {"team block hatch", {{}, {block}, {}}, QColor(64, 64, 64), QColor(50, 50, 50)},
        {"fixed area outline", {Outline(fixedArea), {}, {}}, QColor(0, 0, 0), QColor(50, 50, 50)},
    };
    // A hatch covers one row in eight; a line is found along most of its way.
    auto least = [](const Case& c) { return c.place.boxes.empty() ? 0.6 : 0.05; };

    const QImage atRest = v->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(atRest.size(), v->Picture1->size());
    for (const Case& c : cases) {
        ASSERT_FALSE(c.place.lines.empty() && c.place.boxes.empty()) << c.overlay;
        EXPECT_GE(ShareOf(atRest, c.place, c.atRest), least(c)) << c.overlay << " at rest";
    }

    // The first frame of play, drawn while the clock stands still.
    long long now = 1000;
    SetPlayClockForTest([&now] { return now; });
    v->btnPlay[0]->click();
    ASSERT_TRUE(v->picPitch->isVisible());
    const QImage inPlay = v->picPitch->Canvas().Image().convertToFormat(QImage::Format_RGB32);
    for (const Case& c : cases)
        EXPECT_GE(ShareOf(inPlay, c.place, c.inPlay), least(c)) << c.overlay << " in play";
    v->btnPlay[0]->click();
    EXPECT_FALSE(v->IsPlaying());
}

}  // namespace
