// The words told for a failure, and which failure a road tells: only what
// was noted on that road, never what an earlier road or a road it took
// within it already told.
#include "platform/FileFailure.h"
#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace kv;

TEST(FileFailureWords, AskForTheActionAgainInPlainWords)
{
    struct Row {
        const char* action;
        const char* again;
    };
    const Row rows[] = {
        {"保存", "もう一度保存してください。"},
        {"書き出し", "もう一度書き出してください。"},
        {"削除", "もう一度削除してください。"},
    };
    for (const Row& row : rows) {
        for (const int error : {ENOSPC, EACCES, EIO, ENOENT}) {
            SCOPED_TRACE(std::string(row.action) + " " + std::to_string(error));
            FileFailure f;
            f.path = QStringLiteral("/data/earlier.csv");
            f.error = error;
            const QString words = FileFailureWords(f, QString::fromUtf8(row.action));
            EXPECT_TRUE(words.contains(QString::fromUtf8(row.again))) << words.toStdString();
            EXPECT_FALSE(words.contains(QStringLiteral("しして"))) << words.toStdString();
        }
    }
}

// A refusal of something found at a file's name (a folder, a link, a file
// with a second name, another program's file, a journal of another content)
// never advises deleting it: what lies there may hold the user's data. It
// advises moving it aside.
TEST(FileFailureWords, ARefusalAdvisesMovingAsideNeverDeleting)
{
    using Kind = FileFailure::Kind;
    for (const Kind kind : {Kind::NotAFile, Kind::SecondName, Kind::NotOurs, Kind::JournalOfAnotherFile,
                            Kind::CopiedInPart, Kind::OtherProgram}) {
        SCOPED_TRACE(static_cast<int>(kind));
        FileFailure f;
        f.kind = kind;
        f.path = QStringLiteral("/data/DataBase/PwData05.mdb-journal");
        const QString words = FileFailureWords(f, QStringLiteral("保存"));
        EXPECT_TRUE(words.contains(QStringLiteral("別の場所へ移"))) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("削除する"))) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("削除して"))) << words.toStdString();
    }
    for (const QString& words : {NotAFileMessage(QStringLiteral("/data/x")), NotAFolderMessage(QStringLiteral("/data/x")),
                                 TooLargeFileMessage(QStringLiteral("/data/x"), 1 << 20)}) {
        EXPECT_TRUE(words.contains(QStringLiteral("別の場所へ移"))) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("削除"))) << words.toStdString();
    }
}

TEST(FileFailureRoad, ARoadTellsWhatFailedOnItOnly)
{
    const auto notedPath = [] {
        const std::optional<FileFailure> f = FirstFileFailure();
        return f ? f->path : QStringLiteral("(none)");
    };
    // What an earlier road left noted is not this road's.
    NoteSystemFailure(QStringLiteral("/earlier"), ENOSPC);
    {
        const FileFailureRoad road;
        EXPECT_EQ(notedPath(), QStringLiteral("(none)"));
        NoteSystemFailure(QStringLiteral("/outer"), EIO);
        {
            // A road within it starts with none too, and leaves the outer
            // road's first failure noted when it ends.
            const FileFailureRoad inner;
            EXPECT_EQ(notedPath(), QStringLiteral("(none)"));
            NoteSystemFailure(QStringLiteral("/inner"), EIO);
            EXPECT_EQ(notedPath(), QStringLiteral("/inner"));
        }
        EXPECT_EQ(notedPath(), QStringLiteral("/outer"));
    }
    // What stood in the way of the outermost road stays for its caller.
    EXPECT_EQ(notedPath(), QStringLiteral("/outer"));
    {
        // The first failure of a road within, when the outer road had none,
        // is the outer road's to tell...
        const FileFailureRoad road;
        {
            const FileFailureRoad inner;
            NoteSystemFailure(QStringLiteral("/inner"), EIO);
        }
        EXPECT_EQ(notedPath(), QStringLiteral("/inner"));
    }
    {
        // ...unless the road within told it itself.
        const FileFailureRoad road;
        {
            const FileFailureRoad inner(FileFailureRoad::Tells::Itself);
            NoteSystemFailure(QStringLiteral("/told"), EIO);
        }
        EXPECT_EQ(notedPath(), QStringLiteral("(none)"));
    }
    NoteSystemFailure(QStringLiteral("/before"), EIO);
    {
        const FileFailureRoad told(FileFailureRoad::Tells::Itself);
        EXPECT_EQ(notedPath(), QStringLiteral("(none)"));
        NoteSystemFailure(QStringLiteral("/told"), EIO);
    }
    EXPECT_EQ(notedPath(), QStringLiteral("/before"));
}
