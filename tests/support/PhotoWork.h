#pragma once
// A board's photo work as the user does it: a photo file of one colour, a
// click on a control, the eight clicks of a matching (photo place, then
// pitch place, four times), each sent to the widget under its point of the
// window with the window's events processed after each; and the text of a
// scene's saved digitise file.
#include "board/ui/BoardForm.h"
#include "platform/Text.h"
#include "render/PhotoState.h"
#include "render/ui/PictureBox.h"
#include "store/SceneLoad.h"
#include "support/WindowRoad.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace kv::test {

// A photo of width x height in one colour, saved as name in the folder.
inline QString OneColourPhoto(const QString& folder, const QString& name, const QColor& colour, int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(colour);
    const QString path = QDir(folder).filePath(name);
    photo.save(path);
    return path;
}

// The scene's saved digitise file; empty when there is none.
inline QString SavedDigitizeFile(const QString& sceneId)
{
    QFile f(DigitizeFilePathFor(Trim(sceneId)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

inline void ClickOn(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    WindowRoad::Settle();
}

inline void EightMatchingClicks(QWidget* form, BoardForm* board)
{
    const PicPlacement& shown = gPicPlacement;
    const QPoint photo[4] = {{60, shown.destY + 30}, {60, shown.destY + shown.destHeight - 30},
                             {950, shown.destY + shown.destHeight - 30}, {950, shown.destY + 30}};
    const QPoint pitch[4] = {{130, 60}, {130, 500}, {880, 500}, {880, 60}};
    for (int k = 0; k < 4; ++k) {
        for (const QPoint& p : {photo[k], pitch[k]}) {
            const QPoint at = board->Picture1->mapTo(form, p);
            QWidget* hit = form->childAt(at);
            if (!hit)
                hit = form;
            QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(form, at));
            WindowRoad::Settle();
        }
    }
}

}  // namespace kv::test
