#pragma once
// Small look and result-row helpers shared by the timed-test windows.
#include "platform/ui/Looks.h"
#include "vision/TrialFrame.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <array>

namespace kv::vision {

inline QColor ForeOf(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

inline QFont PixelFont(int pixels, bool bold = false)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Writes the cells of a run into the result labels (marks may be absent).
inline void ShowRunCells(const TrialRun& run, const std::array<QLabel*, kResultCells>& times,
                         const std::array<QLabel*, kResultCells>* marks)
{
    for (int i = 0; i < kResultCells; ++i) {
        times[i]->setText(run.Times()[i]);
        if (marks)
            (*marks)[i]->setText(run.Marks()[i]);
    }
}

}  // namespace kv::vision
