#pragma once
// Small look and result-row helpers shared by the timed-test windows.
#include "vision/TrialFrame.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <array>

namespace kv::vision {

inline void SetBack(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

inline void SetFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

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
