/*
 * Fills a team's colour combo with nine entries; both public functions share one routine and
 * differ only in the team number that selects the words.
 */
#include "render/ui/ColorCombo.h"

#include "render/IconStore.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

namespace kv {

namespace {

void Fill(QComboBox* combo, const ImageList& icons, int team)
{
    combo->clear();
    combo->setIconSize(QSize(18, 18));
    for (int n = 1; n <= 9; ++n) {
        const QString key = QStringLiteral("imgPlay") + QString::number(n);
        const QImage* img = icons.Image(n);
        // A missing image still gives an entry, so positions and keys stay in step: n = 3 is at
        // combo index 2 with key "imgPlay3".
        if (img)
            combo->addItem(QIcon(QPixmap::fromImage(*img)), ColorChoiceWord(team, n), key);
        else
            combo->addItem(ColorChoiceWord(team, n), key);
    }
}

}  // namespace

void SetColorComboItems1(QComboBox* combo, const ImageList& icons) { Fill(combo, icons, 1); }
void SetColorComboItems2(QComboBox* combo, const ImageList& icons) { Fill(combo, icons, 2); }

}  // namespace kv
