#pragma once
// A group box that paints its frame in horizontal bands.
//
// Qt's raster painter hands each fill of 96 rows or more to its thread pool
// and waits for it: the style's frame of a tall group box is such a fill,
// so every frame paint costs the GUI thread a few hand-overs and waits. Drawn
// in bands of fewer rows, each fill stays on the GUI thread. Every pixel is
// the one a single paint gives: each band draws the same frame with the same
// geometry, only clipped to its rows; the title and check box are drawn once,
// after the frame, as the style does.
#include <QGroupBox>

namespace kv {

class GroupFrame : public QGroupBox {
public:
    // Rows per band: below the painter's threshold for a shared fill.
    static constexpr int kBandRows = 64;

    explicit GroupFrame(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv
