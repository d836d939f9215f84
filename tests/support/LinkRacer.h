#pragma once
// Another program racing the program's saves: in a tight loop it puts a
// symbolic link at given names in a folder (and, when asked, at every new
// name that appears there, as a save's stage does), swapping it in by a
// rename so that the name never stands empty. The links lead by turns to a
// file outside the roots, to a read-only file outside the roots and
// nowhere. The files outside are checked after: no byte and no mode of them
// may have changed, and nothing may have been made where the dangling link
// leads.
//
// Bounded both in swaps and in time; the verdict rests only on what the
// files hold afterwards, never on how many swaps a machine managed.
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>
#include <vector>

namespace kv::test {

class LinkRacer {
public:
    // The files outside are made in outsideFolder (made if need be).
    explicit LinkRacer(const QString& outsideFolder);
    ~LinkRacer();
    LinkRacer(const LinkRacer&) = delete;
    LinkRacer& operator=(const LinkRacer&) = delete;

    // Starts racing at names (full paths) in folder; with newNames also at
    // every name that appears in folder after the start and is not one of
    // the racer's own.
    void Start(const QString& folder, const QStringList& names, bool newNames);
    // Stops and waits for the racing thread.
    void Stop();

    // The three places the links lead to.
    QString OutsideFile() const;
    QString ReadOnlyFile() const;
    QString Nowhere() const;
    // Where a link put at a name before a save leads, for the tables: the
    // two files outside, nowhere, and a folder outside (made here, beside
    // the files, so that the check below does not count it).
    struct End {
        const char* name;
        QString to;
    };
    std::vector<End> Ends(const QString& folder) const;
    // Empty when every file outside is as it was; else what changed.
    QString ChangesOutside() const;
    // How many links were put in place.
    long Swaps() const { return m_swaps.load(); }

private:
    void race();
    QString m_outside;
    QString m_folder;
    QStringList m_names;
    bool m_newNames = false;
    QByteArray m_outsideSum, m_readOnlySum;
    unsigned m_outsideMode = 0, m_readOnlyMode = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_swaps{0};
    std::thread m_thread;
};

}  // namespace kv::test
