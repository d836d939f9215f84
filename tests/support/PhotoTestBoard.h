#pragma once
// The test board with the photo work added: the photo panel, the
// correspondence help panel and handles, the picture management panel and
// the figure panel, wired as a board wires them to the shared operations.
#include "support/TestBoard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv::test {

class PhotoTestBoard : public TestBoard {
public:
    explicit PhotoTestBoard(const QString& formName = QStringLiteral("frmAnimationPitch"));

    // Controls of the panels that the board handles itself.
    QLabel* lblDigitizeCtrl = nullptr;
    QPushButton* Command1 = nullptr;            // "削除"
    ControlArray<QPushButton> btnSave;          // 3 "取消"
    ControlArray<QPushButton> btnGazoMove;      // preview position 0..3
    QCheckBox* chkZukei = nullptr;              // "図形中塗"
    QPushButton* btnPicClear = nullptr;         // "消去"
};

// Every state group the photo work touches back to its start value.
void ResetPhotoTestState();

// A photo test board on the board test scene, loaded as a board loads, with
// a scratch folder for the photo files; the state is reset around each test.
class PhotoBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhotoTestState();
        MakeBoardTestScene();
        ASSERT_TRUE(dir.isValid());
        board = std::make_unique<PhotoTestBoard>();
        board->StandardLoad();
    }
    void TearDown() override
    {
        board.reset();
        ResetPhotoTestState();
    }

    QTemporaryDir dir;
    std::unique_ptr<PhotoTestBoard> board;
};

}  // namespace kv::test
