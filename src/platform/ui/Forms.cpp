/*
 * Two function-local tables carry the work: factories by name, and loaded windows in load order.
 * Load returns the recorded window or runs the factory and records its widget; Show, Hide and
 * Unload go through the same lookup. Entries hold QPointers, so a window destroyed elsewhere turns
 * null and is dropped at the next lookup.
 */
#include "platform/ui/Forms.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <vector>

namespace kv::forms {

namespace {
struct Loaded {
    QString name;
    QPointer<QWidget> widget;
};

QHash<QString, Factory>& factories()
{
    static QHash<QString, Factory> f;
    return f;
}

std::vector<Loaded>& loaded()
{
    static std::vector<Loaded> l;
    return l;
}

void prune()
{
    auto& l = loaded();
    std::erase_if(l, [](const Loaded& e) { return e.widget.isNull(); });
}
}  // namespace

// Registering a name again replaces its factory; a window already loaded stays as it is.
void Register(const QString& name, Factory factory) { factories().insert(name, std::move(factory)); }
bool IsRegistered(const QString& name) { return factories().contains(name); }
void Unregister(const QString& name) { factories().remove(name); }

QWidget* Find(const QString& name)
{
    prune();
    for (const auto& e : loaded())
        if (e.name == name)
            return e.widget.data();
    return nullptr;
}

bool IsLoaded(const QString& name) { return Find(name) != nullptr; }

QWidget* Load(const QString& name)
{
    if (QWidget* w = Find(name))
        return w;
    auto it = factories().find(name);
    if (it == factories().end())
        return nullptr;
    QWidget* w = it.value()();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    // Recorded only once the factory has returned: while it runs, Find does not see this window.
    loaded().push_back({name, w});
    return w;
}

QWidget* Show(const QString& name)
{
    QWidget* w = Load(name);
    if (w) {
        w->show();
        w->raise();
    }
    return w;
}

void Hide(const QString& name)
{
    if (QWidget* w = Find(name))
        w->hide();
}

void Unload(const QString& name)
{
    QWidget* w = Find(name);
    if (!w)
        return;
    // Off the list before close(), so a close handler that looks up this name finds nothing and a
    // nested Unload returns at once.
    std::erase_if(loaded(), [&](const Loaded& e) { return e.widget == w; });
    w->close();
    delete w;
}

QStringList LoadedNames()
{
    prune();
    QStringList names;
    for (const auto& e : loaded())
        names << e.name;
    return names;
}

void PlaceTopLeft(QWidget* window)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // move() sets the frame's place; a client-area place (setGeometry) would
    // put the title bar above the screen's edge.
    window->move(screen ? screen->availableGeometry().topLeft() : QPoint(0, 0));
}

void ResetForTest()
{
    const QStringList names = LoadedNames();
    // Newest first, over a copy of the names, because Unload changes the list itself.
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        Unload(*it);
    factories().clear();
}

}  // namespace kv::forms
