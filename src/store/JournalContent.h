#pragma once
// Whether a rollback journal was written for the content of a database
// file, judged by what the two files hold, wherever and whenever they were
// made.
//
// A journal holds the pages of its database as they were before a change,
// behind a header that gives the database's size before it (in pages), the
// page size and a nonce for the checksums of its page records. The first
// page of a database holds its header, with a counter the engine raises by
// one each time it writes that page in a change. So a journal belongs to a
// database file when:
// - its image of page 1 (a record whose checksum holds) shows the file's
//   header as the file holds it now (page 1 not yet written: the whole
//   header is the image's), or with the counter one
//   above the image's, the same page size and format, and the journal's
//   nonce in the header's field the program owns (offset 60, "user
//   version"), where the program's file layer puts it as a change writes
//   page 1 (page 1 written by the change; two databases a change apart from
//   one state are told apart by it). The file layer marks such a journal in
//   its first header's unused bytes (JournalMark). An unmarked journal,
//   with no note in the file nor in its image, was written by a program
//   that did not put it (an earlier version of this one): the counter is
//   all there is to go by;
//   Where page 1 is not yet written, no page of the change is (the
//   program's changes never spill pages into the file before their
//   commit, which writes page 1 first): every page the journal would write
//   back is the file's own, byte for byte;
// - without an image of page 1 (another program's change whose page cache
//   spilled into the file), the file's header still gives the size the
//   journal's header gives, with the same page size;
// - a journal of a database that was empty before the change belongs to an
//   empty file, or to the file its first change wrote (counter 1 and, the
//   journal marked, its nonce in the note).
// A journal whose file ends inside a record a header counts, or goes on
// past a segment's records without the next segment's whole header, was
// cut in a copy: it belongs to no file.
// A journal whose header is not finished (its first bytes still zero), an
// empty one, or a file without a journal's header, is none the engine rolls
// in: harmless, it is judged NotHot.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv {

enum class JournalFit {
    NotHot,   // nothing the engine would roll in (empty, unfinished, not there)
    Fits,     // written for the content of the database file as it is
    Other,    // written for another content, or cut short: rolling it in would mix two databases
    // No journal (its first byte is not zero, and no journal's header
    // follows): the engine would take it for one, find nothing to roll in
    // and delete it; it is someone's file
    NotAJournal,
    // One of the files could not be opened or read (readError, when a read
    // failed): nothing can be told of the two.
    Unknown,
};

struct JournalJudgement {
    JournalFit fit = JournalFit::Unknown;
    // The size of the database in pages before the journal's change, and
    // its change counter then (0 when the journal holds no image of page 1).
    std::uint32_t pagesBefore = 0;
    std::uint32_t counterBefore = 0;
    bool hasPageOneImage = false;
    // Judged Other because one of the two was copied only in part: the
    // journal holds fewer records than its headers count, or the database
    // fewer pages than it had before the journal's change.
    bool copiedInPart = false;
    // The journal fits, and the database file holds what its change wrote
    // (page 1 with the counter one above the image's and the change's note;
    // a database empty before the change holds its first commit): as at the
    // change's commit, and never after the journal was rolled back.
    bool changeWritten = false;
    // The journal's nonce (of its first header) and whether the file layer
    // marked it (its change notes the nonce in page 1).
    std::uint32_t nonce = 0;
    bool marked = false;
    // A read failed with this error (0: none did), in the database file
    // when databaseUnread, else in the journal.
    int readError = 0;
    bool databaseUnread = false;
};

JournalJudgement JudgeJournal(const QString& journal, const QString& database);

// The same, on open descriptors of the two files (read with pread only).
JournalJudgement JudgeJournalFds(int journalFd, int databaseFd);

// The mark the file layer puts into a journal's first header, after the
// fields the engine reads (they end at byte 28): the journal's change notes
// its nonce in page 1.
std::string_view JournalMark();
std::size_t JournalMarkOffset();

// Whether a file's first bytes are a journal's header the engine would roll
// in (its magic written).
bool JournalHeaderWritten(int journalFd);

}  // namespace kv
