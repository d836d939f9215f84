#pragma once
// Conventions shared by every window: twips, the object names of controls
// and of control arrays ("name_index").
#include <QObject>
#include <QRect>
#include <QString>

namespace kv {

// Layouts and rules written in twips are converted at this one rate.
inline constexpr int gTwipsPerPixel = 15;

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {left / gTwipsPerPixel, top / gTwipsPerPixel, width / gTwipsPerPixel, height / gTwipsPerPixel};
}

// Object name of element index of a control array.
inline QString Indexed(const char* name, int index) { return QString::fromLatin1(name) + u'_' + QString::number(index); }

// Gives a control its object name and returns it.
template <class T>
T* Named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// Gives a new control its object name (when one is given) and its place.
template <class T>
T* Placed(T* control, const QString& name, const QRect& place)
{
    if (!name.isEmpty())
        control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

}  // namespace kv
