/*
 * Passes the texts and the show request of the data-file import straight on to the window's own
 * widgets, which it points to but does not own.
 */
#include "store/ui/SceneTextImport.h"

#include <QLineEdit>
#include <QWidget>

namespace kv {

SceneTextImport::SceneTextImport(GridCells& grid, const SceneTextBoxes& boxes, std::initializer_list<QWidget*> frames)
    : m_grid(grid), m_boxes(boxes), m_frames(frames)
{
}

void SceneTextImport::SetSceneText(const QString& text) { m_boxes.scene->setText(text); }

void SceneTextImport::SetKadaiText(const QString& text) { m_boxes.kadai->setText(text); }

// The caller keeps index within 0..4, the five boxes of the array.
void SceneTextImport::SetExpText(int index, const QString& text) { m_boxes.exp[size_t(index)]->setText(text); }

void SceneTextImport::SetInfText(int index, const QString& text) { m_boxes.inf[size_t(index)]->setText(text); }

void SceneTextImport::ShowSceneFrames()
{
    for (QWidget* frame : m_frames)
        frame->setVisible(true);
}

}  // namespace kv
