#pragma once
// A board for the motion engine's tests: records what the engine asks of it
// and answers from plain members. Registers itself as the current board.
#include "scene/MotionBoard.h"
#include "scene/MotionState.h"

#include <QColor>
#include <array>
#include <vector>

namespace kv::test {

class FakeMotionBoard final : public MotionBoard {
public:
    FakeMotionBoard() { gMotionBoard = this; }
    ~FakeMotionBoard() override
    {
        if (gMotionBoard == this)
            gMotionBoard = nullptr;
    }

    // Answers.
    bool curveChecked = false;
    PieceSelection selection;
    float scale = 10.0f;  // pixels per metre of the fake pitch view
    PointXY origin{500.0f, 300.0f};

    // What the engine did.
    std::vector<short> comboFills;
    std::array<QColor, 101> markColors{};
    int markCalls = 0;
    std::array<int, 101> keyButtonVisible{};  // -1 hidden, 1 shown, 0 untouched
    std::array<int, 2> curveButtonEnabled{0, 0};  // -1 disabled, 1 enabled, 0 untouched

    void FillKeyPositionCombo(short point) override { comboFills.push_back(point); }
    void SetKeyMarkColor(int point, const QColor& color) override
    {
        markColors.at(point) = color;
        ++markCalls;
    }
    void SetKeyButtonVisible(int point, bool visible) override { keyButtonVisible.at(point) = visible ? 1 : -1; }
    bool CurveChecked() const override { return curveChecked; }
    void SetCurveButtonEnabled(int index, bool enabled) override { curveButtonEnabled.at(index) = enabled ? 1 : -1; }
    PieceSelection Selection() const override { return selection; }
    PointXY MetresToPixels(PointXY m) const override
    {
        return {origin.x + scale * m.x, origin.y - scale * m.y};
    }
};

}  // namespace kv::test
