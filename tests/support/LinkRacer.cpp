/*
 * Runs a thread that keeps putting symbolic links over names in a folder, and reports whether the
 * files they lead to changed. The constructor makes those files and records a checksum and mode
 * for each; Start hands the job to race(), and ChangesOutside compares the disk with the record.
 * The folder, the names and the flag are plain members read by the thread without a lock, so they
 * are written only after Stop has joined it. The stop flag and the swap count are atomic because
 * both threads use them at once.
 */
#include "support/LinkRacer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <chrono>
#include <set>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::test {

namespace {

// Bounds of one race: it never runs on for good, whatever the saves do.
constexpr long kMostSwaps = 2'000'000;
constexpr auto kLongest = std::chrono::seconds(60);
const char kOwnPrefix[] = ".racer-link-";

// A file that cannot be opened gives a text no hex digest can equal, so one that vanishes after
// the record counts as changed.
QByteArray sumOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("(unreadable)");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// lstat does not follow links, and st_mode holds the file type too, so a file replaced by a link
// shows up as a changed mode. A missing file gives 0.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

LinkRacer::LinkRacer(const QString& outsideFolder) : m_outside(outsideFolder)
{
    QDir().mkpath(m_outside);
    for (const QString& p : {OutsideFile(), ReadOnlyFile()}) {
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write("a file of the user's outside the program's folders\n" + p.toUtf8());
    }
    ::chmod(QFile::encodeName(OutsideFile()).constData(), 0640);
    ::chmod(QFile::encodeName(ReadOnlyFile()).constData(), 0444);
    // Recorded after the chmod calls; taken earlier, the modes set here would themselves count as
    // changes.
    m_outsideSum = sumOf(OutsideFile());
    m_readOnlySum = sumOf(ReadOnlyFile());
    m_outsideMode = modeOf(OutsideFile());
    m_readOnlyMode = modeOf(ReadOnlyFile());
}

// Destroying a std::thread that is still joinable ends the program, and the thread uses this
// object's members.
LinkRacer::~LinkRacer() { Stop(); }

QString LinkRacer::OutsideFile() const { return m_outside + QStringLiteral("/outside.csv"); }
QString LinkRacer::ReadOnlyFile() const { return m_outside + QStringLiteral("/read-only.csv"); }
QString LinkRacer::Nowhere() const { return m_outside + QStringLiteral("/nowhere.csv"); }

std::vector<LinkRacer::End> LinkRacer::Ends(const QString& folder) const
{
    QDir().mkpath(folder);
    return {
        {"to a file outside", OutsideFile()},
        {"to a read-only file outside", ReadOnlyFile()},
        {"leading nowhere", Nowhere()},
        {"to a folder", folder},
    };
}

void LinkRacer::Start(const QString& folder, const QStringList& names, bool newNames)
{
    // The old thread must be joined before its members change, and assigning to a joinable
    // std::thread would end the program. The stop flag is cleared only after that, or the new
    // thread would quit at once.
    Stop();
    m_folder = folder;
    m_names = names;
    m_newNames = newNames;
    m_stop = false;
    m_thread = std::thread([this] { race(); });
}

void LinkRacer::Stop()
{
    m_stop = true;
    // The check lets Stop be called before any Start and more than once.
    if (m_thread.joinable())
        m_thread.join();
}

void LinkRacer::race()
{
    const std::string folder = QFile::encodeName(m_folder).toStdString();
    const std::string targets[] = {QFile::encodeName(OutsideFile()).toStdString(),
                                   QFile::encodeName(ReadOnlyFile()).toStdString(),
                                   QFile::encodeName(Nowhere()).toStdString()};
    // Names found by this first scan are left out of the race for new names; "." and ".." are
    // among them.
    std::set<std::string> before;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            before.insert(e->d_name);
        ::closedir(d);
    }
    std::vector<std::string> fixed;
    for (const QString& n : std::as_const(m_names))
        fixed.push_back(QFile::encodeName(n).toStdString());
    const std::string own = folder + '/' + kOwnPrefix;
    const auto end = std::chrono::steady_clock::now() + kLongest;
    long turn = 0;
    auto swapIn = [&](const std::string& name) {
        // Made under a name of the racer's, then renamed over the name: the
        // name is never empty, as a program swapping it would leave it.
        const std::string link = own + std::to_string(turn % 4);
        ::unlink(link.c_str());
        // Link name and target come from the same turn: turn 0 makes link 0 to the outside file,
        // turn 3 makes link 3 to it again, turn 4 makes link 0 to the read-only file. A failed
        // turn still moves on but is not counted as a swap.
        if (::symlink(targets[turn++ % 3].c_str(), link.c_str()) == 0 && ::rename(link.c_str(), name.c_str()) == 0)
            ++m_swaps;
    };
    // The bounds are checked once a round, so the count can pass its limit by the names of one
    // round.
    while (!m_stop && m_swaps < kMostSwaps && std::chrono::steady_clock::now() < end) {
        for (const std::string& name : fixed)
            swapIn(name);
        if (!m_newNames)
            continue;
        DIR* d = ::opendir(folder.c_str());
        if (!d)
            continue;
        // Names are gathered first and swapped after closedir, since a swap changes the folder
        // being read. They are not added to the first scan's set, so a new name is raced again
        // each round.
        std::vector<std::string> fresh;
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (!before.count(n) && n.rfind(kOwnPrefix, 0) != 0)
                fresh.push_back(folder + '/' + n);
        }
        ::closedir(d);
        for (const std::string& name : fresh)
            swapIn(name);
    }
    // A link whose rename failed is still under its own name and is removed here.
    for (int i = 0; i < 4; ++i)
        ::unlink((own + std::to_string(i)).c_str());
}

QString LinkRacer::ChangesOutside() const
{
    QStringList changes;
    if (sumOf(OutsideFile()) != m_outsideSum)
        changes << QStringLiteral("the bytes of ") + OutsideFile();
    if (modeOf(OutsideFile()) != m_outsideMode)
        changes << QStringLiteral("the mode of ") + OutsideFile();
    if (sumOf(ReadOnlyFile()) != m_readOnlySum)
        changes << QStringLiteral("the bytes of ") + ReadOnlyFile();
    if (modeOf(ReadOnlyFile()) != m_readOnlyMode)
        changes << QStringLiteral("the mode of ") + ReadOnlyFile();
    struct stat st {};
    if (::lstat(QFile::encodeName(Nowhere()).constData(), &st) == 0)
        changes << QStringLiteral("something made at ") + Nowhere();
    // Exactly the two files made by the constructor may be here. A leftover temporary file makes
    // three entries and is reported with the whole listing, as is a lone file when the other is
    // gone.
    const QStringList there = QDir(m_outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (there.size() != 2)
        changes << QStringLiteral("the folder outside holds ") + there.join(u',');
    return changes.join(QStringLiteral("; "));
}

}  // namespace kv::test
