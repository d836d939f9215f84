#pragma once
// A list window's scene grid and scene text boxes as the data-file import
// fills them. The data selection and the strategy-diagram list hand theirs
// over the same way.
#include "store/DataFileImport.h"

#include <array>
#include <initializer_list>
#include <vector>

class QLineEdit;
class QWidget;

namespace kv {

struct SceneTextBoxes {
    QLineEdit* scene = nullptr;  // txtScene
    QLineEdit* kadai = nullptr;  // txtKadai
    std::array<QLineEdit*, 5> exp{};
    std::array<QLineEdit*, 5> inf{};
};

class SceneTextImport : public DataFileListWindow {
public:
    // frames are made visible once a scene was read (fraScene, fraPitch).
    SceneTextImport(GridCells& grid, const SceneTextBoxes& boxes, std::initializer_list<QWidget*> frames);
    GridCells& SceneGrid() override { return m_grid; }
    void SetSceneText(const QString& text) override;
    void SetKadaiText(const QString& text) override;
    void SetExpText(int index, const QString& text) override;
    void SetInfText(int index, const QString& text) override;
    void ShowSceneFrames() override;

private:
    GridCells& m_grid;
    SceneTextBoxes m_boxes;
    std::vector<QWidget*> m_frames;
};

}  // namespace kv
