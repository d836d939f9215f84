#include "shell/ui/FormCatalog.h"

#include "board/BoardState.h"
#include "board/DigitizeRows.h"
#include "scene/DigitizeTable.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "store/StoreHooks.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class FormCatalogTest : public testing::Test {
protected:
    void TearDown() override
    {
        forms::ResetForTest();
        kv::test::ResetProgramState();
    }
};

}  // namespace

// At start-up scene loads and saves reach the digitise file: a point's photo
// mapping written with the scene comes back when the scene is read.
TEST_F(FormCatalogTest, StartUpWiresTheDigitiseFile)
{
    test::TempRoots roots;
    forms::ResetForTest();
    RegisterForms();
    ASSERT_TRUE(gReadPitchImageFileHook && gWritePitchImageFileHook);

    DigitizeTableClear();
    gPicPath = QStringLiteral("/photos/key.jpg");
    DigitizeRowSave(12);
    EXPECT_EQ(gDigitizePicPath[12], gPicPath);

    const QString file = QDir(roots.base()).filePath(QStringLiteral("x.csv"));
    ASSERT_EQ(gWritePitchImageFileHook(file, 0), 1);
    DigitizeRowClear(12);
    EXPECT_TRUE(gDigitizePicPath[12].isEmpty());
    EXPECT_EQ(gDigitizeTbl[12][0], 0.0);
    ASSERT_EQ(gReadPitchImageFileHook(file), 1);
    EXPECT_EQ(gDigitizePicPath[12], gPicPath);
    EXPECT_EQ(gTimePoints[12].dt002, 1);
}
