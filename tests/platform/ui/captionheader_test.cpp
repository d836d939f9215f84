// The caption row that measures its captions in the font they are drawn in:
// the same row as Qt's header, and no bold face made to measure it.
#include "platform/ui/CaptionHeader.h"

#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QStringList>
#include <QStyleFactory>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace kv;

namespace {

// A grid like the data selection's: captions only, no rows.
std::unique_ptr<QTableWidget> grid(const QStringList& captions, int pixelSize, bool captionHeader)
{
    auto table = std::make_unique<QTableWidget>(3, int(captions.size()));
    if (captionHeader)
        table->setHorizontalHeader(new CaptionHeader(Qt::Horizontal, table.get()));
    else
        table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setVisible(false);
    QFont font = table->font();
    font.setPixelSize(pixelSize);
    table->setFont(font);
    table->horizontalHeader()->setFont(font);
    table->setHorizontalHeaderLabels(captions);
    table->resize(640, 200);
    return table;
}

QImage shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The font requests Qt's font matching reports while it is on: one message
// each, naming the requested weight.
QStringList gRequests;

void noteRequest(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category) == "qt.text.font.match" && message.contains(u"request:"))
        gRequests << message;
}

struct FontRequests {
    QtMessageHandler previous;
    FontRequests()
    {
        gRequests.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
        previous = qInstallMessageHandler(noteRequest);
    }
    ~FontRequests()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static bool anyBold() { return gRequests.join(u'\n').contains(u"weight: 700"); }
};

}  // namespace

TEST(CaptionHeader, KeepsTheCaptionRowOfQtsHeader)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Case {
        const char* name;
        int pixelSize;
        QStringList captions;
    };
    const Case cases[] = {
        {"Japanese captions", 12, {QStringLiteral("番号"), QStringLiteral("順番"), QStringLiteral("名称"), QStringLiteral("分析事項")}},
        {"Latin and digits", 12, {QStringLiteral("No."), QStringLiteral("ID"), QStringLiteral("Sample 2")}},
        {"larger font", 19, {QStringLiteral("テーマ"), QStringLiteral("Aj")}},
        {"empty captions", 12, {QString(), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto qt = grid(c.captions, c.pixelSize, false);
        auto ours = grid(c.captions, c.pixelSize, true);
        EXPECT_EQ(ours->horizontalHeader()->sizeHint().height(), qt->horizontalHeader()->sizeHint().height());
        EXPECT_EQ(shot(*ours), shot(*qt));
        EXPECT_TRUE(ours->horizontalHeader()->sectionsClickable());
        EXPECT_FALSE(ours->horizontalHeader()->highlightSections());
    }
}

TEST(CaptionHeader, MakesNoBoldFaceToMeasureItsCaptions)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList captions{QStringLiteral("番号"), QStringLiteral("名称"), QStringLiteral("Name")};
    // Sizes no other grid of this test uses, so no face of them exists yet.
    {
        auto ours = grid(captions, 23, true);
        const FontRequests requests;
        shot(*ours);
        EXPECT_FALSE(FontRequests::anyBold()) << gRequests.join(u'\n').toStdString();
    }
    {
        // Qt's own header at a size of its own does make them: the check sees them.
        auto qt = grid(captions, 25, false);
        const FontRequests requests;
        shot(*qt);
        EXPECT_TRUE(FontRequests::anyBold());
    }
}
