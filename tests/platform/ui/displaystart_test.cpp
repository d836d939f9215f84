// The start-up's display preparation: window surfaces in the program's own
// memory while the application object connects to the display, a setting
// that programs started later (the updater) never inherit, and a setting the
// user made is left as it is.
#include "platform/ui/DisplayStart.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <optional>

using namespace kv;

namespace {
const char kSetting[] = "QT_XCB_NO_MITSHM";

std::optional<QByteArray> Setting()
{
    if (!qEnvironmentVariableIsSet(kSetting))
        return std::nullopt;
    return qgetenv(kSetting);
}
}  // namespace

TEST(DisplayStart, TheSurfaceSettingHoldsOnlyWhileTheApplicationObjectIsMade)
{
    struct Case {
        std::optional<QByteArray> before;
        bool endByDestruction;  // ended without ApplicationMade (a start that failed early)
    };
    const Case cases[] = {{std::nullopt, false}, {std::nullopt, true}, {QByteArray("0"), false}, {QByteArray("1"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before->toStdString() : std::string("unset"));
        if (c.before)
            qputenv(kSetting, *c.before);
        else
            qunsetenv(kSetting);
        {
            DisplayStart display;
            EXPECT_EQ(Setting(), c.before ? c.before : std::optional<QByteArray>(QByteArray("1")));
            if (!c.endByDestruction) {
                display.ApplicationMade();
                EXPECT_EQ(Setting(), c.before);
            }
        }
        EXPECT_EQ(Setting(), c.before);
    }
    qunsetenv(kSetting);
}
