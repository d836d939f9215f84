#include "store/JournalContent.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kHeaderBytes = 100;
constexpr std::size_t kJournalHeaderBytes = 28;
constexpr std::uint32_t kMaxSector = 0x10000;
constexpr std::uint32_t kMaxPage = 65536;

std::uint32_t be32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

bool powerOfTwo(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Reads exactly n bytes at offset; false at the end of the file or on an
// error (errnoOut set, 0 at the end).
bool readAt(int fd, void* to, std::size_t n, off_t offset, int* errnoOut = nullptr)
{
    auto* p = static_cast<unsigned char*>(to);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, p + done, n - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (errnoOut)
                *errnoOut = got < 0 ? errno : 0;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The page size a database header gives (1 stands for 65536).
std::uint32_t pageSizeOf(const unsigned char* header)
{
    const std::uint32_t v = (std::uint32_t(header[16]) << 8) | header[17];
    return v == 1 ? kMaxPage : v;
}

// The journal's checksum of a page record: the nonce and every 200th byte
// counted down from the page's end.
std::uint32_t pageChecksum(std::uint32_t nonce, const std::vector<unsigned char>& page)
{
    std::uint32_t sum = nonce;
    for (std::size_t i = page.size() - 200; i > 0 && i < page.size(); i -= 200)
        sum += page[i];
    return sum;
}

struct Found {
    bool header = false;         // a journal header with its magic
    bool valid = true;           // its sizes are ones the engine accepts
    std::uint32_t pageSize = 0;
    std::uint32_t pagesBefore = 0;
    std::uint32_t nonce = 0;     // of the first header
    bool marked = false;         // the first header carries the file layer's mark
    bool pageOne = false;        // an image of page 1 whose checksum holds
    std::vector<unsigned char> image;
    // A header counts records the file does not hold: a copy cut short (the
    // engine syncs its records before it counts them in a header). Or the
    // file goes on past a segment's counted records without the whole next
    // segment's header there: a copy cut at a segment's end (the engine
    // writes a next segment's header in full, a sector long, before any of
    // its records; its rollback would take the missing rest for the end).
    bool cut = false;
    // The records the engine's rollback would write back (within the size
    // before the change): each page's number and where its bytes begin.
    std::vector<std::pair<std::uint32_t, off_t>> records;
    // The file ends right after a segment whose records a header counts:
    // where the engine synced its journal to write pages of a change that
    // spilled, it wrote the next segment's header at once; only the
    // commit's sync ends a journal (and the commit's change holds page 1).
    bool endsAfterCountedRecords = false;
    // A read of the journal failed with this error (not its end).
    int readError = 0;
};

// Walks the journal's segments as the engine's rollback does, up to the
// first record it would not apply, looking for the image of page 1 and
// whether the file holds every record its headers count. Every read is
// within the file's size.
Found readJournal(int fd, off_t size, std::uint32_t databasePageSize)
{
    Found found;
    unsigned char head[kJournalHeaderBytes];
    if (size < static_cast<off_t>(kJournalHeaderBytes))
        return found;
    if (int error = 0; !readAt(fd, head, sizeof head, 0, &error)) {
        found.readError = error;
        return found;
    }
    if (std::memcmp(head, kMagic, sizeof kMagic) != 0)
        return found;
    found.header = true;
    const std::uint32_t sector = be32(head + 20);
    std::uint32_t page = be32(head + 24);
    if (page == 0)
        page = databasePageSize;
    if (page < 512 || page > kMaxPage || !powerOfTwo(page) || sector < 32 || sector > kMaxSector
        || !powerOfTwo(sector)) {
        found.valid = false;
        return found;
    }
    found.pageSize = page;
    found.pagesBefore = be32(head + 16);
    found.nonce = be32(head + 12);
    char mark[8] = {};
    if (size >= static_cast<off_t>(JournalMarkOffset() + JournalMark().size())) {
        int error = 0;
        if (!readAt(fd, mark, JournalMark().size(), static_cast<off_t>(JournalMarkOffset()), &error)) {
            found.readError = error;
            return found;
        }
        found.marked = std::string_view(mark, JournalMark().size()) == JournalMark();
    }
    const off_t record = 4 + static_cast<off_t>(page) + 4;
    const auto failed = [&found](int error) {
        found.readError = error;
        return found;
    };
    off_t at = 0;
    bool first = true;
    std::vector<unsigned char> bytes(page);
    while (true) {
        unsigned char h[kJournalHeaderBytes];
        int error = 0;
        if (at + static_cast<off_t>(sector) > size)
            return found;
        if (!readAt(fd, h, sizeof h, at, &error))
            return error != 0 ? failed(error) : found;
        if (std::memcmp(h, kMagic, sizeof kMagic) != 0)
            return found;
        if (!first && be32(h + 16) != found.pagesBefore) {
            // Each segment repeats the size before the change; one that
            // does not is not of this journal.
            return found;
        }
        std::uint32_t records = be32(h + 8);
        const std::uint32_t nonce = be32(h + 12);
        off_t next = at + static_cast<off_t>(sector);
        const bool counted = records != 0xffffffffu;
        if (!counted)
            records = static_cast<std::uint32_t>((size - next) / record);
        for (std::uint32_t r = 0; r < records; ++r, next += record) {
            if (next + record > size) {
                found.cut = counted;
                return found;
            }
            unsigned char no[4];
            unsigned char sum[4];
            if (!readAt(fd, no, sizeof no, next, &error) || !readAt(fd, bytes.data(), bytes.size(), next + 4, &error)
                || !readAt(fd, sum, sizeof sum, next + 4 + page, &error))
                return error != 0 ? failed(error) : found;
            const std::uint32_t pgno = be32(no);
            if (pgno == 0)
                return found;
            // A torn record is where the engine's rollback stops.
            if (pageChecksum(nonce, bytes) != be32(sum))
                return found;
            if (pgno > found.pagesBefore)
                continue;
            found.records.emplace_back(pgno, next + 4);
            if (pgno != 1 || found.pageOne)
                continue;
            found.pageOne = true;
            found.image = bytes;
        }
        first = false;
        // The next segment begins at the next multiple of the sector size;
        // a file that goes on past these records holds it whole, or was
        // cut.
        at = (next + static_cast<off_t>(sector) - 1) / static_cast<off_t>(sector) * static_cast<off_t>(sector);
        if (counted && size > next && at + static_cast<off_t>(sector) > size) {
            found.cut = true;
            return found;
        }
        found.endsAfterCountedRecords = counted && size == next;
        if (at <= 0 || at >= size)
            return found;
    }
}

// Page 1 as the journal's change wrote it: with the journal's nonce in the
// field the program owns (offset 60). An unmarked journal whose image and
// file both hold no note there was written by a program that did not put
// it (an earlier version of this one): the counter one above the image's is
// all there is to go by.
bool pageOneOfTheChange(const unsigned char* header, const unsigned char* image, const Found& journal)
{
    const std::uint32_t noted = be32(header + 60);
    return noted == journal.nonce || (!journal.marked && noted == 0 && be32(image + 60) == 0);
}

int openForReading(const QString& path, int* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        *error = errno;
    return fd;
}

}  // namespace

std::string_view JournalMark() { return "KvNote1"; }

std::size_t JournalMarkOffset() { return 32; }

bool JournalHeaderWritten(int journalFd)
{
    unsigned char head[sizeof kMagic];
    return readAt(journalFd, head, sizeof head, 0) && std::memcmp(head, kMagic, sizeof kMagic) == 0;
}

JournalJudgement JudgeJournalFds(int journalFd, int databaseFd)
{
    JournalJudgement j;
    struct stat js {};
    struct stat ds {};
    // A read that fails leaves the two unjudged: the step stops there, told
    // as the read of that file that failed.
    const auto unreadable = [&j](int error, bool database) {
        j.fit = JournalFit::Unknown;
        j.readError = error;
        j.databaseUnread = database;
        return j;
    };
    if (::fstat(journalFd, &js) != 0)
        return unreadable(errno, false);
    if (::fstat(databaseFd, &ds) != 0)
        return unreadable(errno, true);
    if (!S_ISREG(js.st_mode) || !S_ISREG(ds.st_mode))
        return j;
    // The engine rolls in a journal whose first byte is not zero; one whose
    // magic is not written either holds no record it would apply.
    unsigned char firstByte = 0;
    int error = 0;
    if (js.st_size > 0 && !readAt(journalFd, &firstByte, 1, 0, &error) && error != 0)
        return unreadable(error, false);
    if (js.st_size == 0 || firstByte == 0) {
        j.fit = JournalFit::NotHot;
        return j;
    }
    unsigned char header[kHeaderBytes] = {};
    bool databaseHasHeader = false;
    if (ds.st_size >= static_cast<off_t>(kHeaderBytes)) {
        if (!readAt(databaseFd, header, sizeof header, 0, &error))
            return unreadable(error != 0 ? error : EIO, true);
        databaseHasHeader = std::memcmp(header, "SQLite format 3", 16) == 0;
    }
    const Found found = readJournal(journalFd, js.st_size, databaseHasHeader ? pageSizeOf(header) : 0);
    if (found.readError != 0)
        return unreadable(found.readError, false);
    if (!found.header) {
        // The engine's own journal begins with zeros until its header is
        // finished: these bytes are no journal of its.
        j.fit = JournalFit::NotAJournal;
        return j;
    }
    j.pagesBefore = found.pagesBefore;
    j.hasPageOneImage = found.pageOne;
    j.nonce = found.nonce;
    j.marked = found.marked;
    if (found.pageOne)
        j.counterBefore = be32(found.image.data() + 24);
    // A journal of a change that had written pages (it spilled) ends only
    // where a next segment follows, or holds page 1: one that ends after
    // its counted records without page 1 was cut at a segment's end.
    const bool cut = found.cut || (found.pagesBefore > 0 && !found.pageOne && found.endsAfterCountedRecords);
    if (!found.valid || cut) {
        j.fit = JournalFit::Other;
        j.copiedInPart = cut;
        return j;
    }
    // A journal of a database that was empty: its file is empty still, or
    // holds what the change's first commit wrote. Every file the engine
    // writes in one go (a compaction's copy, a backup) has its counter at 1
    // too: the first commit is known by the journal's nonce in page 1. A
    // journal without the mark (an earlier version's) has nothing to know
    // it by, and goes only with an empty file.
    if (found.pagesBefore == 0) {
        const bool written = databaseHasHeader && found.marked && be32(header + 24) == 1
                             && be32(header + 60) == found.nonce;
        const bool fits = ds.st_size == 0 || written;
        j.fit = fits ? JournalFit::Fits : JournalFit::Other;
        j.changeWritten = written;
        return j;
    }
    if (!databaseHasHeader || pageSizeOf(header) != found.pageSize) {
        j.fit = JournalFit::Other;
        return j;
    }
    const std::uint32_t counter = be32(header + 24);
    const bool sizeValid = be32(header + 92) == counter && be32(header + 28) != 0;
    // The file holds every page it had before the change, but where the
    // change made it smaller (its page 1 written, then the file cut to the
    // size that page gives): a copy cut short is not the file the journal
    // was written for, nor any whole database.
    const off_t pagesInFile = ds.st_size / static_cast<off_t>(found.pageSize);
    const auto holdsAtLeast = [pagesInFile](std::uint32_t pages) { return pagesInFile >= static_cast<off_t>(pages); };
    // Where the change had not yet written page 1, the program's changes
    // (their page cache never spilled into the file before the commit,
    // whose first write is page 1) had written no page at all: every page
    // the journal would write back is the file's own, byte for byte. A
    // journal whose records differ is another content's (a copy with the
    // same header, changed otherwise), and rolled in it would change bytes
    // its change never wrote.
    const auto recordsAreTheFiles = [&](bool* unread) {
        std::vector<unsigned char> kept(found.pageSize);
        std::vector<unsigned char> now(found.pageSize);
        for (const auto& [pgno, at] : found.records) {
            int e = 0;
            if (!readAt(journalFd, kept.data(), kept.size(), at, &e)) {
                *unread = e != 0;
                if (e != 0)
                    unreadable(e, false);
                return false;
            }
            const off_t inFile = static_cast<off_t>(pgno - 1) * static_cast<off_t>(found.pageSize);
            if (!readAt(databaseFd, now.data(), now.size(), inFile, &e)) {
                *unread = e != 0;
                if (e != 0)
                    unreadable(e, true);
                return false;
            }
            if (kept != now)
                return false;
        }
        return true;
    };
    if (found.pageOne) {
        const unsigned char* image = found.image.data();
        const std::uint32_t before = be32(image + 24);
        bool fits = false;
        bool whole = true;
        bool written = false;
        if (counter == before) {
            fits = std::memcmp(header, image, kHeaderBytes) == 0;
            whole = holdsAtLeast(found.pagesBefore);
            if (fits && whole) {
                bool unread = false;
                fits = recordsAreTheFiles(&unread);
                if (unread)
                    return j;
            }
        } else if (counter == before + 1) {
            fits = std::memcmp(header, image, 24) == 0 && pageOneOfTheChange(header, image, found);
            whole = holdsAtLeast(std::min(found.pagesBefore, sizeValid ? be32(header + 28) : found.pagesBefore));
            written = fits;
        }
        j.copiedInPart = fits && !whole;
        j.fit = fits && whole ? JournalFit::Fits : JournalFit::Other;
        j.changeWritten = written && whole;
        return j;
    }
    // Page 1 not in the journal: a change whose page cache spilled into the
    // file before its commit (another program's; the program's own never
    // spill), so pages of the change may be in the file already. The
    // file's header gives the size it had before the change (where the
    // header's size is valid), and the file is at least that long.
    const bool fits = !sizeValid || be32(header + 28) == found.pagesBefore;
    const bool whole = holdsAtLeast(found.pagesBefore);
    j.copiedInPart = fits && !whole;
    j.fit = fits && whole ? JournalFit::Fits : JournalFit::Other;
    return j;
}

JournalJudgement JudgeJournal(const QString& journal, const QString& database)
{
    int error = 0;
    const int jfd = openForReading(journal, &error);
    if (jfd < 0) {
        JournalJudgement j;
        j.fit = error == ENOENT ? JournalFit::NotHot : JournalFit::Unknown;
        if (error != ENOENT)
            j.readError = error;
        return j;
    }
    const int dfd = openForReading(database, &error);
    if (dfd < 0) {
        ::close(jfd);
        JournalJudgement j;
        j.readError = error;
        j.databaseUnread = true;
        return j;
    }
    const JournalJudgement j = JudgeJournalFds(jfd, dfd);
    ::close(jfd);
    ::close(dfd);
    return j;
}

}  // namespace kv
