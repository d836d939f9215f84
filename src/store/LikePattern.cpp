/*
 * Builds LIKE patterns by escaping outside text first and adding % afterwards, so that only the
 * added % act as wildcards.
 */
#include "store/LikePattern.h"

#include <QStringList>

namespace kv {

QString LikeEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString LikeFromWildcard(const QString& pattern)
{
    // Split before escaping: "a*b_" gives "a" and "b_", joined as "a%b\_".
    QStringList pieces = pattern.split(u'*');
    for (QString& piece : pieces)
        piece = LikeEscaped(piece);
    return pieces.join(u'%');
}

QString LikeContaining(const QString& word) { return u'%' + LikeEscaped(word) + u'%'; }

}  // namespace kv
